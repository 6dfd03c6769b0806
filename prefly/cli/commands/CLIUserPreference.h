#pragma once
// One fetched preference: the built instrument, the pair read from the user's
// preference file, and where both live (hash folder and file name). Made whole
// by AbstractCommand::doFetch and never changed; moving it hands the instrument on.
#include <memory>
#include <string>

#include "instruments/Instrument.h"
#include "utils/KeyValuePair.h"

namespace prefly {

class CLIUserPreference {
 public:
  CLIUserPreference(std::unique_ptr<Instrument> instrument, KeyValuePair preference, std::string hashDir,
                    std::string fileName)
      : instrument_(std::move(instrument)),
        preference_(std::move(preference)),
        hashDir_(std::move(hashDir)),
        fileName_(std::move(fileName)) {}

  const Instrument& instrument() const { return *instrument_; }
  const KeyValuePair& preference() const { return preference_; }
  const std::string& hashDir() const { return hashDir_; }
  const std::string& fileName() const { return fileName_; }

 private:
  std::unique_ptr<Instrument> instrument_;
  KeyValuePair preference_;
  std::string hashDir_;
  std::string fileName_;
};

}  // namespace prefly
