/*
 * Forwards both log switches to process-wide Logger state; the silent one arrives inverted.
 */
#include "cli/CLIContext.h"

#include "commons/Logger.h"

namespace prefly {

void CLIContext::setDebugMode(bool debugMode) { Logger::debugMode = debugMode; }

void CLIContext::setSilentModeOff(bool silentModeOff) { Logger::setSilentMode(!silentModeOff); }

}  // namespace prefly
