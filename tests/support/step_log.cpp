/*
 * Registers the three probe types by name; EarlyProbe's order of -100 puts its steps first.
 */
#include "tests/support/step_log.h"

#include "host/core/fields.h"

namespace testing_support {
HOST_DEFINE_TYPE(Probe, "Probe", [](auto& t) { t.Field("tag", &Probe::tag); })
HOST_DEFINE_TYPE(QuietProbe, "QuietProbe", host::NoFields)
HOST_DEFINE_TYPE(EarlyProbe, "EarlyProbe", [](auto& t) { t.Order(-100); })
}  // namespace testing_support
