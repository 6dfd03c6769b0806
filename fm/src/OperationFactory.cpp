/*
 * Maps each operation type to a newly made object that the caller owns.
 */
#include <stdexcept>

#include "tavix/ItemOperations.h"

namespace Tavi {

std::unique_ptr<ItemOperationInterface> OperationFactory::create(ItemOperationType type) {
  switch (type) {
    case ItemOperationType::List: return std::make_unique<ListItemOperation>();
    case ItemOperationType::Move: return std::make_unique<MoveItemOperation>();
    case ItemOperationType::Delete: return std::make_unique<DeleteItemOperation>();
    case ItemOperationType::Rename: return std::make_unique<RenameItemOperation>();
    case ItemOperationType::Duplicate: return std::make_unique<DuplicateItemOperation>();
    case ItemOperationType::Sort: return std::make_unique<SortItemOperation>();
  }
  // Reached when no case matches: the enum has a fixed underlying type, so a cast can give it a
  // value such as 6.
  throw std::invalid_argument("Unsupported operation type");
}

}  // namespace Tavi
