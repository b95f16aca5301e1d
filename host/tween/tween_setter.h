#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "host/core/inplace_function.h"
#include "host/core/object.h"
#include "host/tween/tween_value.h"

namespace host::tween_detail {

// A playing row's state, and what this frame's time pass did with it: nothing, or moved its
// clock on. A running row has a plain value to write (once its target, if any, is found alive)
// or more to check; a finished row's last update is left to its slot. A row whose clock has
// moved and that turns slow or ends before it is written is marked so.
enum class RowMode : uint8_t { Ended, Slow, Fast };
enum class RowStep : uint8_t { Skip, Write, WriteIfTargetAlive, Running, Done, Unlisted };

// A small setter's callable by value, or a pointer to a larger one.
struct SetterCapture {
    alignas(8) std::byte bytes[16];
};

struct PlainRun;
// Writes the plain rows of one setter kind from `row` on; returns the row after the last one.
using WriteRun = uint32_t (*)(PlainRun& run, uint32_t row);

// What a run of plain writes reads of the playing list: straight blends of floats, written by
// setters kept in the list itself. A setter may change the list (which bumps its epoch and may
// move its columns); the run stops after that setter.
struct PlainRun {
    const RowStep* step;
    const float* eased;
    const float* first;         // the value's first lane, blended
    const glm::vec3* fromRest;  // its other lanes, to blend
    const glm::vec3* toRest;
    const ObjectId* target;
    const WriteRun* writer;
    const SetterCapture* capture;
    uint32_t end;
    const uint32_t* epoch;
    uint32_t startEpoch;
    uint32_t* writing;  // the row whose setter runs

    bool Plain(uint32_t row) const {
        return step[row] == RowStep::Write ||
               (step[row] == RowStep::WriteIfTargetAlive && objects::IsAlive(target[row]));
    }
    // The next row belongs to the same run.
    bool Continues(uint32_t row, WriteRun kind) const {
        return row < end && *epoch == startEpoch && writer[row] == kind && Plain(row);
    }
    // Written so that eased = 0 gives `from` and eased = 1 gives `to` exactly, lane by lane as
    // a tween's slot blends them.
    template <int Lanes>
    glm::vec4 Value(uint32_t row) const {
        if constexpr (Lanes == 1) {
            return glm::vec4(first[row], 0.0f, 0.0f, 0.0f);
        } else {
            const float e = eased[row];
            return glm::vec4(first[row], fromRest[row] * (1.0f - e) + toRest[row] * e);
        }
    }
};

// A setter that is small, copied freely and does not change itself is kept in the playing
// list beside its values, and a run of rows of the same setter type calls it inline.
template <class Traits, class F>
inline constexpr bool kSetterKeptInRows =
    Traits::kBlend == TweenBlend::Linear && sizeof(F) <= sizeof(SetterCapture) &&
    alignof(F) <= alignof(SetterCapture) &&
    std::is_trivially_copyable_v<F>&& std::is_trivially_destructible_v<F>&& std::is_invocable_v<
        const F&, decltype(Traits::Unpack(glm::vec4()))>;

// The setter a capture holds by value (its bytes, which is all a trivially copyable type is).
template <class F>
F CapturedSetter(const SetterCapture& capture) {
    std::array<std::byte, sizeof(F)> bytes;
    std::memcpy(bytes.data(), capture.bytes, sizeof(F));
    return std::bit_cast<F>(bytes);
}

template <class Traits, class F>
uint32_t WriteRunOf(PlainRun& run, uint32_t row) {
    constexpr WriteRun kind = &WriteRunOf<Traits, F>;
    // Kept in registers: nothing the setters write can reach them.
    const PlainRun columns = run;
    do {
        const auto value = Traits::Unpack(columns.Value<Traits::kLanes>(row));
        // A copy: the setter may move the list's columns while it runs.
        const F write = CapturedSetter<F>(columns.capture[row]);
        *columns.writing = row;
        write(value);
        ++row;
    } while (columns.Continues(row, kind));
    return row;
}

using SetterFunction = InplaceFunction<void(const glm::vec4&), 48>;

// Any other setter stays in its slot's pool; the list keeps a pointer to it.
inline uint32_t WriteRunThroughPool(PlainRun& run, uint32_t row) {
    const PlainRun columns = run;
    do {
        SetterFunction* write = nullptr;
        std::memcpy(&write, columns.capture[row].bytes, sizeof write);
        *columns.writing = row;
        (*write)(columns.Value<4>(row));
        ++row;
    } while (columns.Continues(row, &WriteRunThroughPool));
    return row;
}

// A tween's setter in its slot's pool (which never moves): the callable for the slot's own
// updates, and how the playing list writes it.
class TweenSetter {
  public:
    template <class Traits, class Set>
    void Emplace(Set&& set) {
        using F = std::decay_t<Set>;
        if constexpr (kSetterKeptInRows<Traits, F>) {
            const F copy(set);
            std::memcpy(capture_.bytes, &copy, sizeof copy);
            writer_ = &WriteRunOf<Traits, F>;
        } else {
            SetterFunction* self = &call_;
            std::memcpy(capture_.bytes, &self, sizeof self);
            writer_ = &WriteRunThroughPool;
        }
        call_.Emplace([write = std::forward<Set>(set)](const glm::vec4& value) mutable {
            write(Traits::Unpack(value));
        });
    }
    void Reset() {
        call_.Reset();
        writer_ = nullptr;
    }
    void operator()(const glm::vec4& value) { call_(value); }

    WriteRun Writer() const { return writer_; }
    const SetterCapture& Capture() const { return capture_; }

  private:
    SetterFunction call_;
    WriteRun writer_ = nullptr;
    SetterCapture capture_{};
};

}  // namespace host::tween_detail
