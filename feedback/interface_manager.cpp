/*
 * Holds a set of flag names and one saved copy of it, answers queries against the current set and
 * tells listeners about edits.
 */
#include "feedback/interface_manager.h"

HOST_DEFINE_TYPE(InterfaceManager, "InterfaceManager", host::NoFields)

bool InterfaceManager::Can(std::string_view flag) const {
    if (flag.empty() || flag == NONE) return true;
    return _flags.contains(std::string(flag));
}

void InterfaceManager::SetFlags(const std::string& flag, bool isOn) {
    if (isOn) {
        _flags.insert(flag);
    } else {
        _flags.erase(flag);
    }
    RaiseUpdateState();
}

void InterfaceManager::ReplaceFlags(const FlagSet& flags) {
    // The set's own contents would be lost otherwise, as clearing it would empty the source too.
    if (&flags == &_flags) return;
    _flags.clear();
    _flags.insert(flags.begin(), flags.end());
    RaiseUpdateState();
}

void InterfaceManager::SaveFlags() {
    _savedFlags = _flags;
}

void InterfaceManager::RestoreFlags() {
    // The saved copy stays for another restore; without an earlier SaveFlags it is empty, and this
    // clears every flag.
    _flags = _savedFlags;
}

void InterfaceManager::RaiseUpdateState() {
    if (OnUpdateState.HasHandlers()) OnUpdateState.Raise(this, host::EventArgs::Empty);
}
