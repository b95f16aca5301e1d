/*
 * Lets data spell enumeration values as names, driven by a table of value and name pairs. The
 * macro at the end stores such a table in a FieldCodec specialization, whose Read and Write pass
 * it to the templates here. It must come before the first use of that enumeration's codec.
 */
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/core/fields.h"

namespace host {

template <class E>
struct EnumName {
    E value;
    const char* name;
};

// Enumerations that data writes by name ("cone", "world"); a plain number is read too.
template <class E>
bool ParseEnumName(std::span<const EnumName<E>> names, std::string_view text, E& value) {
    // The match is exact, case included, and `value` is left untouched when no name fits.
    for (const EnumName<E>& n : names) {
        if (text == n.name) {
            value = n.value;
            return true;
        }
    }
    return false;
}

template <class E>
void ReadEnumName(std::span<const EnumName<E>> names, const Json& json, E& value) {
    // The number is cast without a look-up in `names`, so a value that has no name loads too.
    if (json.is_number_integer()) {
        value = static_cast<E>(json.get<int>());
        return;
    }
    const std::string text = json.get<std::string>();
    if (ParseEnumName(names, text, value)) return;
    std::string known;
    for (const EnumName<E>& n : names) known += (known.empty() ? "" : ", ") + std::string(n.name);
    throw std::invalid_argument("\"" + text + "\" is none of " + known);
}

// The first entry with the value gives the name, if several share it. A value without an entry is
// written as its number, which ReadEnumName takes back.
template <class E>
Json WriteEnumName(std::span<const EnumName<E>> names, E value) {
    for (const EnumName<E>& n : names) {
        if (n.value == value) return n.name;
    }
    return static_cast<int>(value);
}

}  // namespace host

// At global scope, after the enumeration: the names its authored fields are written with.
#define HOST_ENUM_NAMES(Enum, ...)                                        \
    template <>                                                           \
    struct host::FieldCodec<Enum> {                                       \
        static constexpr ::host::EnumName<Enum> kNames[] = {__VA_ARGS__}; \
        static void Read(const Json& json, Enum& value, LoadContext&) {   \
            ::host::ReadEnumName<Enum>(kNames, json, value);              \
        }                                                                 \
        static Json Write(const Enum& value) {                            \
            return ::host::WriteEnumName<Enum>(kNames, value);            \
        }                                                                 \
    };
