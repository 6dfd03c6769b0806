#include "cli/commands/InitializeDatabase.h"

#include "commons/Logger.h"
#include "database/Database.h"
#include "utils/FileSystemHelper.h"

namespace prefly {

bool InitializeDatabase::runCommand() {
  if (!context.isAdminMode()) {
    Logger::setSilentMode(false);
    Logger::warning("Database Creation not allowed in Standard mode.");
    return false;
  }
  Database& database = Database::getInstance();
  Logger::info("Initializing Database and Metadata...");
  const bool force = context.isForce();
  const bool created = database.createDB(force);
  // An index that force could not delete still lists every instrument: the
  // tree stays as it is, to go with it.
  if (force && !created && database.indexPathTaken()) return false;
  // Without force an index that is already there is kept, and that is success.
  bool ready = created || (!force && database.indexExists());
  ready = FileSystemHelper::createDirectory(database.baseFolder() + "/Instruments") && ready;
  ready = FileSystemHelper::createDirectory(database.baseFolder() + "/FileTypes") && ready;
  return ready;
}

bool InitializeDatabase::doInstrumentByName(const std::string&) { return false; }

bool InitializeDatabase::doInstrumentByUUID(const std::string&) { return false; }

}  // namespace prefly
