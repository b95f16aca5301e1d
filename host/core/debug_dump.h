#pragma once

#include <functional>
#include <string>

#include "host/core/type_info.h"

namespace host::DebugDump {

// A service adds a section to the dump (the haptics record, the tween pool, ...), by name.
void AddSection(const std::string& name, std::function<Json()> section);
void RemoveSection(const std::string& name);

// The whole engine at this moment: clocks, the object count, every section, and both scenes'
// objects with their authored fields.
Json Capture();

}  // namespace host::DebugDump
