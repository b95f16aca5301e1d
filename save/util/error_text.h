#pragma once

#include <exception>
#include <string>

namespace EntitySaveSystem::Util {

// What the error being handled says; call it inside a catch block. Game code may throw values
// that are not std::exceptions, and saving must recover from those too.
inline std::string CurrentErrorText() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an unknown error";
    }
}

}  // namespace EntitySaveSystem::Util
