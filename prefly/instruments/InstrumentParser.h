#pragma once
// Reads one definition (or catalogue) file into a converted, validated attribute
// map: construct with the path, parse, then hand getAttributes() itself (not a
// copy) to an InstrumentBuilder. A second parse reads the file again and empties
// the shared map first.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "attributes/AttributeMap.h"
#include "utils/FileSystemHelper.h"
#include "utils/KeyValuePair.h"

namespace prefly {

class InstrumentParser {
 public:
  // Keeps the path as given; reads nothing. No path: parse converts an empty list.
  // A file the user named is read as FileSystemHelper::Origin::Named says.
  explicit InstrumentParser(std::optional<std::string> filename,
                            FileSystemHelper::Origin origin = FileSystemHelper::Origin::Found);

  // The file's pairs; a missing or unreadable file still gives true with no
  // pairs (after the file-read ERROR record), so the conversion fails next.
  bool load();
  // load, convert, normalizeAttributes; stops at the first failure.
  bool parse();

  // Null until the first parse.
  const AttributeMapPtr& getAttributes() const { return attributes_; }
  const std::vector<KeyValuePair>& getPairs() const { return pairs_; }

  // Whether a definition text, once written to a file, reads back: it is
  // within the readers' bound, and its lines are split and converted and the
  // map validated the way parse does. False, with the records that say why,
  // for a text a later read would refuse.
  static bool isReadableDefinition(std::string_view text);

 private:
  const std::optional<std::string> filename_;
  const FileSystemHelper::Origin origin_;
  std::vector<KeyValuePair> pairs_;
  AttributeMapPtr attributes_;
};

}  // namespace prefly
