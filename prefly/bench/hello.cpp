// The start-up baseline: a dynamically linked C++ hello world.
#include <iostream>

int main() {
  std::cout << "Hello, world!" << std::endl;
  return 0;
}
