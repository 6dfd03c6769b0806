#pragma once

// The protocol's constant name of a core request ("X_CreateWindow" for 1), an
// empty text for the core opcodes without a request, and null for extension
// requests (128 and up), which have no name here.
const char* requestName(unsigned int majorOpcode);
