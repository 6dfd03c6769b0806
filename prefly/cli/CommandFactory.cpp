/*
 * Turns a command constant into the object that carries it out, owned by the caller and seen only
 * through ICLICommand. Each call makes a new command that shares the caller's context.
 */
#include "cli/CommandFactory.h"

#include "cli/commands/CreateInstrument.h"
#include "cli/commands/GetUserPreference.h"
#include "cli/commands/InitializeDatabase.h"
#include "cli/commands/ListInstrument.h"
#include "cli/commands/ResetUserPreference.h"
#include "cli/commands/SetUserPreference.h"

namespace prefly {

std::unique_ptr<ICLICommand> CommandFactory::createCommand(CLICommand command, const CLIContext& context) {
  // Without a default label, compilers can warn when a new CLICommand constant is not handled
  // here.
  switch (command) {
    case CLICommand::INIT: return std::make_unique<InitializeDatabase>(context);
    case CLICommand::CREATE: return std::make_unique<CreateInstrument>(context);
    case CLICommand::LIST: return std::make_unique<ListInstrument>(context);
    case CLICommand::GET: return std::make_unique<GetUserPreference>(context);
    case CLICommand::SET: return std::make_unique<SetUserPreference>(context);
    case CLICommand::RESET: return std::make_unique<ResetUserPreference>(context);
    // HASH is the run's own utility and UPDATE is not built; neither has a command.
    case CLICommand::UPDATE:
    case CLICommand::HASH:
    case CLICommand::UNKNOWN: break;
  }
  // Callers have to test for null before running the command.
  return nullptr;
}

}  // namespace prefly
