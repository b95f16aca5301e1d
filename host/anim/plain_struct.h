/*
 * Lets a plain struct be read and written as a JSON object from a single list of its members.
 * PlainStruct<S>::Fields() supplies a tuple of name and member pointer pairs, and FieldCodec<S>
 * walks it in both directions, handing each value to the codec of its own type, so structs can
 * nest.
 */
#pragma once

#include <string>
#include <tuple>

#include "host/core/fields.h"

namespace host {

template <class S, class M>
struct StructField {
    const char* name;
    M S::*member;
};

// A plain struct that data writes as an object of its members. Specialise with
//   static constexpr auto Fields() { return std::tuple{StructField{"time", &Burst::time}, ...}; }
// Members missing from the data keep their defaults.
template <class S>
struct PlainStruct;

// Selects the codec below only for types whose PlainStruct specialisation offers Fields().
template <class S>
concept PlainStructType = requires {
    PlainStruct<S>::Fields();
};

template <PlainStructType S>
struct FieldCodec<S> {
    static void Read(const Json& json, S& value, LoadContext& context) {
        // Walks the data's keys rather than the fields, so an absent member is never touched and
        // an unlisted key can be reported.
        for (const auto& [key, item] : json.items()) {
            bool known = false;
            std::apply(
                [&](const auto&... field) {
                    (ReadOne(field, key, item, value, context, known), ...);
                },
                PlainStruct<S>::Fields());
            if (!known) context.Problem("unknown member \"" + key + "\"");
        }
    }
    static Json Write(const S& value) {
        Json out = Json::object();
        // Writes every listed member, defaults included. The member's type is stripped of const
        // and reference because codecs are specialised on the bare type.
        std::apply(
            [&](const auto&... field) {
                ((out[field.name] =
                      FieldCodec<std::remove_cvref_t<decltype(value.*field.member)>>::Write(
                          value.*field.member)),
                 ...);
            },
            PlainStruct<S>::Fields());
        return out;
    }

  private:
    template <class M>
    static void ReadOne(const StructField<S, M>& field, const std::string& key, const Json& item,
                        S& value, LoadContext& context, bool& known) {
        if (key != field.name) return;
        known = true;
        FieldCodec<M>::Read(item, value.*field.member, context);
    }
};

}  // namespace host
