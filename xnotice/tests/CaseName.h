#pragma once

#include <cctype>
#include <string>

// A test name made from a case's description: every character that a test
// name may not hold becomes '_', so "no line end" is no_line_end.
inline std::string caseName(std::string description)
{
    for (char &c : description)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return description;
}
