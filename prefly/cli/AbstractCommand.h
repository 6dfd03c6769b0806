#pragma once
// The base of the commands: the per-item loop over the request's names or UUIDs,
// and the shared lookups from a name or UUID to its index record, from the record
// to a built instrument and the user's stored value, and the resolver that follows
// "@name" references. Every lookup opens the index, searches and closes it again.
// A failure is logged where it is found and handed on as an empty result.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/CLIContext.h"
#include "cli/ICLICommand.h"
#include "cli/commands/CLIUserPreference.h"
#include "commons/ErrorInfo.h"
#include "instruments/Instrument.h"

namespace prefly {

class AbstractCommand : public ICLICommand {
 public:
  // The context belongs to the run and outlives the command.
  explicit AbstractCommand(const CLIContext& context) : context(context) {}

  // Each item in order, stopping at the first that fails; "-----" between the
  // outputs of two items in the expanded form.
  bool runCommand() override;

  // The name hash folder: the hash folder of the whole name lower-cased by
  // English rules.
  static std::string nameHashFolder(std::string_view name);

 protected:
  // The text after the last "." (the search name), never lower-cased.
  std::optional<std::string> getSchema(std::string_view name);
  std::optional<std::string> fetchRecordByHashAndName(const std::string& hash, const std::string& searchName);
  std::optional<std::string> fetchRecordByUUID(const std::string& uuid);
  static std::string getHashFromChunk(std::string_view record);
  // The file name of a record, trimmed. Empty, too, when the record's hash field
  // or file name could not name a place inside the tree, so no path is ever built
  // from a damaged record.
  static std::string getSchemaFromChunk(std::string_view record);
  // Where an instrument's files are, as its index record names them.
  struct Location {
    std::string hash;
    std::string fileName;
  };
  // From a name to its record, then its location. The lookups log their own
  // failures; a record that names no place logs the caller's unreadable record.
  std::optional<Location> locateByName(const std::string& name, const ErrorInfo& unreadable);
  // From a UUID: a record not found logs notFound, one that names no place unreadable.
  std::optional<Location> locateByUUID(const std::string& uuid, const ErrorInfo& notFound,
                                       const ErrorInfo& unreadable);
  std::unique_ptr<Instrument> fetchInstrument(const std::string& hash, const std::string& fileName);
  // The instrument and the user's stored pair, never resolved.
  std::optional<CLIUserPreference> fetchPreference(const std::string& hash, const std::string& fileName);
  // fetchPreference, resolved when the request asks for it.
  std::optional<CLIUserPreference> doFetch(const std::string& hash, const std::string& fileName);
  // Follows "@name" values of Chars, Command and Choice instruments to the end of
  // the chain; gives the preference reached. A chain that comes back to an
  // instrument already on it stops there. Its length costs no stack.
  CLIUserPreference resolver(CLIUserPreference preference);

  const CLIContext& context;
};

}  // namespace prefly
