#pragma once
// A typed key/value store whose accessors are placeholders in this version:
// adders store nothing, getters answer 0 and every key list is empty.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tavi {

class TypeContainers {
 public:
  TypeContainers();
  virtual ~TypeContainers();

  int32_t addNumber(std::string_view key, uint64_t value);
  int32_t addDecimal(std::string_view key, float value);
  int32_t addString(std::string_view key, std::string value);
  int32_t addLogical(std::string_view key, bool value);

  uint64_t getNumber(std::string_view key);
  float getDecimal(std::string_view key);
  bool getLogical(std::string_view key);
  // Throws std::logic_error: a text built from no characters.
  std::string getString(std::string_view key);

  std::vector<std::string_view> getAllNumberKeys();
  std::vector<std::string_view> getAllDecimalKeys();
  std::vector<std::string_view> getLogicalKeys();
  std::vector<std::string_view> getAllStringKeys();
  std::vector<std::string_view> getAllKeys();

 private:
  std::unique_ptr<std::map<std::string_view, uint64_t>> numbers;
  std::unique_ptr<std::map<std::string_view, float>> decimals;
  std::unique_ptr<std::map<std::string_view, std::string>> strings;
  std::unique_ptr<std::map<std::string_view, bool>> logicals;
  [[maybe_unused]] int32_t numberCount = 0;
  [[maybe_unused]] int32_t decimalCount = 0;
  [[maybe_unused]] int32_t stringCount = 0;
  [[maybe_unused]] int32_t logicalCount = 0;
};

}  // namespace Tavi
