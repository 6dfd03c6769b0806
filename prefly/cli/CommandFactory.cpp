#include "cli/CommandFactory.h"

namespace prefly {

// Add each command here as it arrives: make it, set its context, return it.
std::unique_ptr<ICLICommand> CommandFactory::createCommand(CLICommand command, const CLIContext& context) {
  switch (command) {
    case CLICommand::INIT:
    case CLICommand::CREATE:
    case CLICommand::LIST:
    case CLICommand::GET:
    case CLICommand::SET:
    case CLICommand::RESET:
    case CLICommand::UPDATE:
    case CLICommand::HASH:
    case CLICommand::UNKNOWN:
      break;
  }
  (void)context;
  return nullptr;
}

}  // namespace prefly
