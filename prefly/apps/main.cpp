#include <string>
#include <vector>

#include "apps/Prefly.h"

int main(int argc, char** argv) {
  // The program's own name is not among the arguments.
  prefly::Prefly::main(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}
