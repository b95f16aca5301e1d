#include "host/platform/event_log.h"

#include "host/core/engine.h"

namespace host {

EventLog& GetEventLog(Engine& engine) {
    return engine.Service<EventLog>();
}

EventLog& GetEventLog() {
    return GetEventLog(Engine::Current());
}

void EmitEvent(std::string_view event, std::initializer_list<EventField> fields) {
    // FindService, not Service: an engine nobody listens to never gets a log made for it.
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    if (const EventLog* log = engine->FindService<EventLog>()) {
        log->Emit(event, std::span<const EventField>(fields.begin(), fields.size()));
    }
}

}  // namespace host
