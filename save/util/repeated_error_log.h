#pragma once

#include <string>

namespace EntitySaveSystem::Util {

// Logs an error unless it repeats the last one logged, so that a failure retried every frame
// gives one line, and a different failure gives a line again.
class RepeatedErrorLog {
  public:
    void Error(const std::string& message);
    // After a success the next error is logged even if it repeats the last one.
    void Clear() { last_.clear(); }

  private:
    std::string last_;
};

}  // namespace EntitySaveSystem::Util
