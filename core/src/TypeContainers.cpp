#include "tavix/TypeContainers.h"

#include <stdexcept>

namespace Tavi {

TypeContainers::TypeContainers()
    : numbers(std::make_unique<std::map<std::string_view, uint64_t>>()),
      decimals(std::make_unique<std::map<std::string_view, float>>()),
      strings(std::make_unique<std::map<std::string_view, std::string>>()),
      logicals(std::make_unique<std::map<std::string_view, bool>>()) {}

TypeContainers::~TypeContainers() = default;

int32_t TypeContainers::addNumber(std::string_view, uint64_t) { return 0; }
int32_t TypeContainers::addDecimal(std::string_view, float) { return 0; }
int32_t TypeContainers::addString(std::string_view, std::string) { return 0; }
int32_t TypeContainers::addLogical(std::string_view, bool) { return 0; }

uint64_t TypeContainers::getNumber(std::string_view) { return 0; }
float TypeContainers::getDecimal(std::string_view) { return 0; }
bool TypeContainers::getLogical(std::string_view) { return false; }

// Throws for whatever key is asked, so a caller that treats it like the other getters must be
// ready to catch std::logic_error.
std::string TypeContainers::getString(std::string_view) {
  // The placeholder answers as a text built from no characters would.
  throw std::logic_error("basic_string: construction from null is not valid");
}

std::vector<std::string_view> TypeContainers::getAllNumberKeys() { return {}; }
std::vector<std::string_view> TypeContainers::getAllDecimalKeys() { return {}; }
std::vector<std::string_view> TypeContainers::getLogicalKeys() { return {}; }
std::vector<std::string_view> TypeContainers::getAllStringKeys() { return {}; }
std::vector<std::string_view> TypeContainers::getAllKeys() { return {}; }

}  // namespace Tavi
