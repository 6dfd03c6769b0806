/*
 * Abstract interface for opening, querying, extending and creating the instrument index, so that
 * callers need not depend on how it is stored; a search without a result is expressed as an empty
 * optional.
 */
#pragma once
// What the commands need of the index of installed instruments.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/IndexEntry.h"

namespace prefly {

class IDatabase {
 public:
  // Virtual, so that deleting through this interface runs the implementation's own destructor.
  virtual ~IDatabase() = default;

  virtual bool open() = 0;
  virtual bool isOpen() = 0;
  virtual void closeDB() = 0;
  virtual int count() = 0;
  virtual std::vector<IndexEntry> fetchAll() = 0;
  virtual bool lookup(std::string_view hashDirAndFileName) = 0;
  virtual std::optional<std::string> findByUUID(std::string_view uuid) = 0;
  virtual std::optional<std::string> findByHashFilename(std::string_view hashDirAndName) = 0;
  virtual bool put(const IndexEntry& entry) = 0;
  virtual bool createDB(bool force) = 0;
};

}  // namespace prefly
