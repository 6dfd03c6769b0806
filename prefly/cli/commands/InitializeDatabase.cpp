/*
 * Sets up the index and the two folders under the database's base folder, and reports success only
 * when all three steps succeed. A failed step does not stop the ones after it.
 */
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
  // Without force an index that is already there is kept, and that is success.
  bool ready = database.createDB(force) || (!force && database.indexExists());
  // The call stands left of && on purpose: with "ready && createDirectory(...)" a failed index
  // would skip creating the folder.
  ready = FileSystemHelper::createDirectory(database.baseFolder() + "/Instruments") && ready;
  ready = FileSystemHelper::createDirectory(database.baseFolder() + "/FileTypes") && ready;
  return ready;
}

bool InitializeDatabase::doInstrumentByName(const std::string&) { return false; }

bool InitializeDatabase::doInstrumentByUUID(const std::string&) { return false; }

}  // namespace prefly
