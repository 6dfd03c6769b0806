#pragma once
// The batch runner. All file work happens on the caller's thread, in item
// order, before the call returns; one thread then hands the finished list to
// the future. Source i pairs with target i, or with the empty path when there
// are fewer targets. Throws std::invalid_argument for an unsupported type
// before touching any file.

#include <future>
#include <string>
#include <vector>

#include "tavix/ItemOperations.h"

namespace Tavi {

std::future<std::vector<OperationResult>> performOperationOnItems(const std::vector<std::string>& sources,
                                                                  const std::vector<std::string>& targets,
                                                                  ItemOperationType type);

}  // namespace Tavi
