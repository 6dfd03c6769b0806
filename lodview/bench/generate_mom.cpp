// Writes a generated ".mom" mesh on standard output:
//   lodview_generate sphere <levels>      (1 to 6 levels)
//   lodview_generate grid <rows> <columns>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "MeshText.h"

int main(int argc, char** argv) {
  try {
    std::string text;
    if (argc == 3 && std::strcmp(argv[1], "sphere") == 0) {
      text = sphereMomText(std::atoi(argv[2]));
    } else if (argc == 4 && std::strcmp(argv[1], "grid") == 0) {
      text = gridMomText(std::atoi(argv[2]), std::atoi(argv[3]));
    } else {
      std::fprintf(stderr, "usage: lodview_generate sphere <levels> | grid <rows> <columns>\n");
      return 2;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "lodview_generate: %s\n", error.what());
    return 2;
  }
}
