#pragma once
// Generators of ".mom" text, for the sample file, the tests and the benchmark.

#include <string>

// A unit sphere: an octahedron (the coarsest level) subdivided once per finer
// level. Each face lives in exactly one level. At most 6 levels fit the
// format's 16-bit level records.
std::string sphereMomText(int levels);

// A latitude-longitude sphere of 2 x rows x columns faces in two levels: the
// finest draws the first 32767 faces (the most a 16-bit face limit allows),
// the coarsest 500 faces near vertex 16000. Meant for load timing.
std::string gridMomText(int rows, int columns);
