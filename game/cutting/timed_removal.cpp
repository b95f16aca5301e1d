#include "game/cutting/timed_removal.h"

#include "host/core/engine.h"
#include "host/core/time.h"

HOST_DEFINE_TYPE(TimedRemoval, "TimedRemoval",
                 [](auto& t) { t.Field("seconds", &TimedRemoval::seconds); })

void TimedRemoval::OnUpdate() {
    Component::OnUpdate();
    seconds -= host::Time::DeltaTime();
    if (seconds <= 0.f) host::Engine::Current().Remove(Owner());
}
