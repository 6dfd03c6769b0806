// A tiny client of the installed libraries: builds through the CMake package and
// through pkg-config alike, and prints one result of each library it calls.
#include <cstdio>
#include <map>
#include <string>

#include "shade.h"
#include "tavix/MessageHeaders.h"
#include "tavix/UUID.h"
#include "tavix/performOperationOnItems.h"

int main() {
  const Tavi::UUID nil("not a uuid");
  std::printf("%s\n", nil.toString().c_str());

  const auto sorted = Tavi::performOperationOnItems({"/nonexistent"}, {}, Tavi::ItemOperationType::Sort).get();
  std::printf("%s\n", sorted.at(0).message.c_str());

  std::map<std::string, std::string> initial = {{"Content-Type", "text/plain"}};
  Tavi::MessageHeaders headers(initial);
  std::printf("%s\n", headers.getHeader("Content-Type").c_str());

  // Without a widget there is nothing to read: libshade says so on standard
  // error and answers pixel 0, which is enough to show it is reached.
  std::printf("pixel %lu\n", getColorResource(nullptr, "background", "Background"));
  return 0;
}
