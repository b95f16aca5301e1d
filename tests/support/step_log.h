#pragma once

#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/scene_object.h"
#include "host/core/type_info.h"

namespace testing_support {

// Every lifecycle step of every Probe, in the order the engine ran them ("A.create").
inline std::vector<std::string>& Steps() {
    static std::vector<std::string> steps;
    return steps;
}

// A component that records its steps under its object's name.
class Probe : public host::Component {
    HOST_TYPE(Probe, host::Component)
  public:
    std::string tag;  // defaults to the object's name

    void OnCreate() override { Record("create"); }
    void OnEnable() override { Record("enable"); }
    void OnStart() override { Record("start"); }
    void OnUpdate() override { Record("update"); }
    void OnDisable() override { Record("disable"); }
    void OnRemove() override { Record("remove"); }

  protected:
    void Record(const char* step) {
        Steps().push_back((tag.empty() ? Owner().Name() : tag) + "." + step);
    }
};

// Records only creation, enable and start: for tests that run many frames.
class QuietProbe : public Probe {
    HOST_TYPE(QuietProbe, Probe)
  public:
    void OnUpdate() override {}
};

// Runs first among creation and per-frame steps.
class EarlyProbe : public Probe {
    HOST_TYPE(EarlyProbe, Probe)
};

}  // namespace testing_support
