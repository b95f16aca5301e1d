#include "save/util/repeated_error_log.h"

#include <regex>

#include "host/core/log.h"

namespace EntitySaveSystem::Util {

void RepeatedErrorLog::Error(const std::string& message) {
    // host::files names its temporary files "<.name>.tmp-<pid>-<random>".
    static const std::regex temporary(R"(\.tmp-[0-9]+-[0-9a-f]+)");
    std::string key = std::regex_replace(message, temporary, ".tmp");
    if (key == last_) return;
    host::Log::Error(message);
    last_ = std::move(key);
}

}  // namespace EntitySaveSystem::Util
