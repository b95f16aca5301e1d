/*
 * Compares each message with the last one logged and passes on only changes.
 */
#include "save/util/repeated_error_log.h"

#include "host/core/log.h"

namespace EntitySaveSystem::Util {

void RepeatedErrorLog::Error(const std::string& message) {
    if (message == last_) return;
    host::Log::Error(message);
    last_ = message;
}

}  // namespace EntitySaveSystem::Util
