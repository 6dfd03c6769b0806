/*
 * Supplies the destructor and fixed class-name string of the base class.
 */
#include "tavix/Core.h"

namespace Tavi {

Core::~Core() = default;

std::string Core::className() { return "Core"; }

}  // namespace Tavi
