/*
 * Runs one operation object over all sources in turn and returns the collected records, one per
 * source, through a future.
 */
#include "tavix/performOperationOnItems.h"

#include <exception>
#include <filesystem>

namespace Tavi {

std::future<std::vector<OperationResult>> performOperationOnItems(const std::vector<std::string>& sources,
                                                                  const std::vector<std::string>& targets,
                                                                  ItemOperationType type) {
  std::vector<OperationResult> results;
  {
    // Made outside the try below, so an unsupported type throws to the caller instead of becoming
    // a record.
    const std::unique_ptr<ItemOperationInterface> operation = OperationFactory::create(type);
    results.reserve(sources.size());
    for (size_t index = 0; index < sources.size(); ++index) {
      const std::filesystem::path source = sources[index];
      const std::filesystem::path target = index < targets.size() ? std::filesystem::path(targets[index])
                                                                  : std::filesystem::path();
      // The operations turn only filesystem_error into records; another standard exception, such
      // as bad_alloc from building a path, is recorded here and the later items still run.
      try {
        results.push_back(operation->execute(source, target));
      } catch (const std::exception& error) {
        results.push_back({false, "Operation failed", error.what(), 3});
      }
    }
  }
  // The delivering thread only hands the list over; releasing the future
  // waits for it.
  return std::async(std::launch::async, [finished = std::move(results)]() { return finished; });
}

}  // namespace Tavi
