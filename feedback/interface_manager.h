#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "host/core/event.h"
#include "host/core/singleton.h"

// The named interface flags: which interface elements and activities are allowed right now.
// Interface code asks Can(flag) before it offers an element and listens to OnUpdateState.
class InterfaceManager : public host::Singleton<InterfaceManager> {
    HOST_TYPE(InterfaceManager, host::Singleton<InterfaceManager>)
  public:
    using FlagSet = std::unordered_set<std::string>;

    static constexpr const char* NONE = "None";
    static constexpr const char* MAIN = "MAIN";
    static constexpr const char* CANVAS_MAIN = "CANVAS_MAIN";
    static constexpr const char* ACTIVITY_BATH = "ACTIVITY_BATH";
    static constexpr const char* ACTIVITY_FEED = "ACTIVITY_FEED";
    static constexpr const char* ACTIVITY_PLAY = "ACTIVITY_PLAY";
    static constexpr const char* ACTIVITY_SLEEP = "ACTIVITY_SLEEP";
    static constexpr const char* STAT_ENERGY = "STAT_ENERGY";
    static constexpr const char* STAT_HAPPINESS = "STAT_HAPPINESS";
    static constexpr const char* STAT_HYGIENE = "STAT_HYGIENE";
    static constexpr const char* STAT_NUTRITION = "STAT_NUTRITION";

    // Raised after SetFlags or ReplaceFlags changed the set (SetFlags raises it even when the
    // set stayed the same).
    host::Event<> OnUpdateState;

    // True for "None" and the empty (or null) name; otherwise whether the flag is on. Exact
    // comparison.
    bool Can(std::string_view flag) const;
    // A null name counts as empty.
    bool Can(const char* flag) const { return !flag || Can(std::string_view(flag)); }
    void SetFlags(const std::string& flag, bool isOn);
    // Replaces every flag with the given ones; passing the manager's own set does nothing.
    void ReplaceFlags(const FlagSet& flags);
    // Put the set aside, and bring it back; neither raises OnUpdateState.
    void SaveFlags();
    void RestoreFlags();

    const FlagSet& Flags() const { return _flags; }

  private:
    void RaiseUpdateState();

    FlagSet _flags;
    FlagSet _savedFlags;
};

// Marks an authored text field as holding an interface flag name; no behaviour at run time.
struct InterfaceFlagAttribute {};
