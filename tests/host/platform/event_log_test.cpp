/*
 * Follows events from EmitEvent through the log of the current engine to the sink set on it. The
 * sink turns each event into a line of text, so order, names and field types can be compared in
 * one go. The other test covers emitting with no engine and with an engine that has no sink.
 */
#include "host/platform/event_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/engine.h"

namespace {

// Returns an owned string, so what a sink stores does not depend on the views it was handed.
std::string Describe(std::string_view event, std::span<const host::EventField> fields) {
    std::string text(event);
    for (const host::EventField& field : fields) {
        text += " " + std::string(field.key) + "=";
        std::visit(
            [&](const auto& value) {
                using V = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<V, std::string_view>) {
                    text += value;
                } else if constexpr (std::is_same_v<V, bool>) {
                    // Needs its own branch: std::to_string would promote a bool to int and give
                    // "1" for true.
                    text += value ? "true" : "false";
                } else {
                    text += std::to_string(value);
                }
            },
            field.value);
    }
    return text;
}

TEST(EventLogTest, SinkSeesEveryEventOfItsEngineInOrderWithTypedFields) {
    host::Engine engine;
    std::vector<std::string> seen;
    host::GetEventLog().SetSink(
        [&](std::string_view event, std::span<const host::EventField> fields) {
            seen.push_back(Describe(event, fields));
        });
    const std::string text = "Go!";
    host::EmitEvent("message_show", {{"text", text}});
    host::EmitEvent("coin_paid", {{"amount", 3}, {"money", 12.5}});
    host::EmitEvent("pause", {{"paused", true}});
    host::EmitEvent("spawn");
    // The number formats show the type: an integer 3 prints as 3, while the double 12.5 prints
    // with six decimals.
    EXPECT_EQ(seen, (std::vector<std::string>{"message_show text=Go!",
                                              "coin_paid amount=3 money=12.500000",
                                              "pause paused=true", "spawn"}));

    // A null sink stops delivery, so "cut" must leave the count at four.
    host::GetEventLog().SetSink(nullptr);
    host::EmitEvent("cut");
    EXPECT_EQ(seen.size(), 4u);
}

TEST(EventLogTest, WithoutSinkOrEngineNothingHappens) {
    host::EmitEvent("tap", {{"x", 1.0}});  // no engine at all
    host::Engine engine;
    // Now there is an engine but still no sink; the lookup below must find no log made by this
    // call.
    host::EmitEvent("tap", {{"x", 1.0}});
    // Nobody asked for the log, so emitting did not make one.
    EXPECT_EQ(engine.FindService<host::EventLog>(), nullptr);
}

}  // namespace
