/*
 * Answers haptic requests by counting them, driving an installed rumble function and emitting an
 * event, in that order. All state goes through TheDevice, whose single static holds the flag, the
 * record and the rumble, and which renews the first two when the engine's run id changes. The
 * tables of pulses and names are indexed by the numeric value of the feedback kind. The statics
 * have no lock, so calls must come from one thread.
 */
#include "host/platform/haptics_device.h"

#include <utility>

#include "host/core/debug_dump.h"
#include "host/core/engine.h"
#include "host/platform/event_log.h"

namespace host {

namespace {

struct Pulse {
    float low;
    float high;
    uint32_t milliseconds;
};

// How each kind feels on a controller: impacts by weight, notifications as firmer taps.
constexpr std::array<Pulse, kHapticFeedbackCount> kPulses = {{
    {0.0f, 0.25f, 20},  // Selection
    {0.3f, 0.6f, 80},   // Success
    {0.5f, 0.5f, 120},  // Warning
    {0.8f, 0.4f, 160},  // Failure
    {0.0f, 0.35f, 30},  // LightImpact
    {0.4f, 0.6f, 50},   // MediumImpact
    {0.9f, 0.9f, 80},   // HeavyImpact
}};
constexpr Pulse kDefaultVibration{0.6f, 0.6f, 400};
constexpr Pulse kVibration{0.6f, 0.6f, 400};

// In the numeric order of HapticFeedback, like kPulses; a new kind needs an entry in both at the
// same index.
constexpr std::array<std::string_view, kHapticFeedbackCount> kNames = {
    "Selection", "Success", "Warning", "Failure", "LightImpact", "MediumImpact", "HeavyImpact"};

struct Device {
    bool active = true;
    HapticsDevice::Record record;
    HapticsDevice::Rumble rumble;
};

// A new engine run is a new start of the program: the device starts afresh with it.
Device& TheDevice() {
    static Device device;
    static uint64_t run = 0;
    const Engine* engine = Engine::CurrentOrNull();
    const uint64_t current = engine ? engine->RunId() : 0;
    // Having no engine counts as run 0, so going from a run to no engine also renews the device.
    if (current != run) {
        // The rumble is moved out and back because it comes from the app and outlives a run; only
        // the flag and the record start over.
        HapticsDevice::Rumble rumble = std::move(device.rumble);
        device = Device{};
        device.rumble = std::move(rumble);
        run = current;
    }
    return device;
}

// The comma expression registers the section while the program's statics are initialized; the
// value true only gives the constant something to hold.
[[maybe_unused]] const bool kInDebugDump =
    (DebugDump::AddSection("haptics", [] { return HapticsDevice::Dump(); }), true);

void Play(const Pulse& pulse) {
    // Calling an empty std::function would throw, and it is empty until SetRumble installs one.
    if (TheDevice().rumble) TheDevice().rumble(pulse.low, pulse.high, pulse.milliseconds);
}

}  // namespace

std::string_view HapticFeedbackName(HapticFeedback kind) {
    auto index = static_cast<size_t>(kind);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

namespace HapticsDevice {

bool Active() {
    return TheDevice().active;
}

void SetActive(bool active) {
    TheDevice().active = active;
}

void Feedback(HapticFeedback kind) {
    auto index = static_cast<size_t>(kind);
    // With the flag off or a number past the table, nothing is counted, played or emitted.
    if (!TheDevice().active || index >= kPulses.size()) return;
    ++TheDevice().record.feedback[index];
    Play(kPulses[index]);
    EmitEvent("haptic", {{"kind", HapticFeedbackName(kind)}});
}

void DefaultVibration() {
    if (!TheDevice().active) return;
    ++TheDevice().record.defaultVibrations;
    Play(kDefaultVibration);
    EmitEvent("haptic", {{"kind", "default_vibration"}});
}

void Vibrate() {
    if (!TheDevice().active) return;
    ++TheDevice().record.vibrations;
    Play(kVibration);
    EmitEvent("haptic", {{"kind", "vibration"}});
}

uint32_t Record::Total() const {
    uint32_t total = defaultVibrations + vibrations;
    for (uint32_t count : feedback) total += count;
    return total;
}

const Record& GetRecord() {
    return TheDevice().record;
}

nlohmann::ordered_json Dump() {
    nlohmann::ordered_json dump;
    dump["active"] = TheDevice().active;
    nlohmann::ordered_json counts = nlohmann::ordered_json::object();
    for (int i = 0; i < kHapticFeedbackCount; ++i) {
        counts[std::string(kNames[static_cast<size_t>(i)])] =
            TheDevice().record.feedback[static_cast<size_t>(i)];
    }
    // The two vibrations stand beside the seven kinds in the same object, and zero counts are
    // written too.
    counts["DefaultVibration"] = TheDevice().record.defaultVibrations;
    counts["Vibrate"] = TheDevice().record.vibrations;
    dump["feedback"] = std::move(counts);
    return dump;
}

void Reset() {
    TheDevice().active = true;
    // The rumble stays installed.
    TheDevice().record = Record{};
}

void SetRumble(Rumble rumble) {
    // An empty function removes the motor; requests are then only counted and emitted.
    TheDevice().rumble = std::move(rumble);
}

}  // namespace HapticsDevice
}  // namespace host
