#pragma once

#include <string>

namespace host::Display {

// The name of the loaded head-mounted display device; empty when there is none (always, on the
// desktop and headless).
inline std::string HeadMountedDeviceName() {
    return {};
}

}  // namespace host::Display
