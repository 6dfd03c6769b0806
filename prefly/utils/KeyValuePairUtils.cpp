/*
 * Builds lists of pairs from file lines or from one comma-separated text, and cuts a single item
 * into its key or value. Both list calls hand their items to KeyValuePair::buildForLine, which
 * logs one without "="; the loop then goes on, so an empty list can mean no items or only bad
 * ones. The extract calls share findEquals and build no pair.
 */
#include "utils/KeyValuePairUtils.h"

#include "commons/Logger.h"
#include "commons/Text.h"

namespace prefly {

namespace {

// Left to right, without overlap: "///" becomes "//" and "////" becomes "//".
std::string collapseDoubleSlashes(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    out += line[i];
    if (line[i] == '/' && i + 1 < line.size() && line[i + 1] == '/') ++i;
  }
  return out;
}

std::optional<std::size_t> findEquals(std::string_view item) {
  const std::size_t equals = item.find('=');
  if (equals != std::string_view::npos) return equals;
  Logger::warning("Bad key/value format.");
  return std::nullopt;
}

}  // namespace

std::vector<KeyValuePair> KeyValuePairUtils::processKeyValuePairs(const std::vector<std::string>& lines) {
  std::vector<KeyValuePair> pairs;
  for (const std::string& line : lines) {
    const std::string trimmed = text::trim(line);
    if (trimmed.empty()) continue;
    // The collapse runs before the split, so it changes key and value alike.
    if (auto pair = KeyValuePair::buildForLine(collapseDoubleSlashes(trimmed))) pairs.push_back(std::move(*pair));
  }
  return pairs;
}

std::vector<KeyValuePair> KeyValuePairUtils::processKeyValuePairs(std::string_view text) {
  std::vector<KeyValuePair> pairs;
  const std::string trimmed = text::trim(text);
  // rest and item point into trimmed, which must outlive the loop.
  std::string_view rest = trimmed;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    // Without a comma, substr takes all that is left. "a=1,,b=2," gives two pairs; "a=1,2" gives
    // a=1 and logs "2", since a value cannot hold a comma.
    const std::string_view item = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    if (item.empty()) continue;
    if (auto pair = KeyValuePair::buildForLine(item)) pairs.push_back(std::move(*pair));
  }
  return pairs;
}

std::optional<std::string> KeyValuePairUtils::extractKey(std::string_view item) {
  const auto equals = findEquals(item);
  if (!equals) return std::nullopt;
  return std::string(item.substr(0, *equals));
}

std::optional<std::string> KeyValuePairUtils::extractValue(std::string_view item) {
  const auto equals = findEquals(item);
  if (!equals) return std::nullopt;
  // "a=" gives an empty string, not an empty optional.
  return std::string(item.substr(*equals + 1));
}

}  // namespace prefly
