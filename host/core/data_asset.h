#pragma once

#include <memory>
#include <string>

#include "host/core/object.h"
#include "host/core/type_info.h"

namespace host {

// A data asset: authored values that live outside any scene (settings, economy data).
// Loaded by name through Resources, or made at run time.
class DataAsset : public Object {
  public:
    using HostBase = void;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

  private:
    std::string name_;
};

}  // namespace host
