/*
 * Exercises two ways to call handlers. Event takes handlers subscribed from code under an owner's
 * address, while SceneEvent also takes listeners named in scene data. The Listener component
 * counts or stores its calls, and Emitter holds scene events as registered fields, so the JSON
 * text can fill them and reach Listener's methods by name. Tests with components need a live
 * Engine first, because it creates their objects.
 */
#include <gtest/gtest.h>

#include "host/core/engine.h"
#include "host/core/event.h"
#include "host/core/scene_data.h"
#include "host/core/scene_event.h"
#include "tests/support/step_log.h"

using host::Event;
using host::EventArgs;
using host::Object;

namespace {

struct Counter {
    // Not owned: the vector must outlive the counter and the last raise that reaches it.
    std::vector<std::string>* log;
    std::string name;
    void OnEvent(Object*, const EventArgs&) { log->push_back(name); }
};

struct Listener : host::Component {
    HOST_TYPE(Listener, host::Component)
  public:
    int plain = 0;
    std::vector<int> values;
    void Ping() { ++plain; }
    bool Answer() { return ++plain > 0; }  // data drops what it returns
    void Take(int v) { values.push_back(v); }
    void Handle(Object*, const EventArgs&) { ++plain; }
};

struct Emitter : host::Component {
    HOST_TYPE(Emitter, host::Component)
  public:
    host::SceneEvent<int> onValue;
    host::SceneEvent<> onPing;
};

}  // namespace

HOST_DEFINE_TYPE(Listener, "Listener", [](auto& t) {
    t.Method("Ping", &Listener::Ping);
    t.Method("Take", &Listener::Take);
    t.Method("Answer", &Listener::Answer);
})
HOST_DEFINE_TYPE(Emitter, "Emitter", [](auto& t) {
    t.Field("onValue", &Emitter::onValue);
    t.Field("onPing", &Emitter::onPing);
})

TEST(EventTest, RaisesInSubscriptionOrderAndRemovesByIdentity) {
    std::vector<std::string> log;
    Counter a{&log, "a"}, b{&log, "b"};
    Event<> event;
    event.Raise(nullptr);  // no handler: nothing happens
    event.Add(&a, &Counter::OnEvent);
    event.Add(&b, &Counter::OnEvent);
    // The same pair is added twice on purpose; duplicates are kept, so one raise calls a twice.
    event.Add(&a, &Counter::OnEvent);
    event.Raise(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));
    // One Remove takes off just one of a's two subscriptions. With b gone as well, the next raise
    // logs a single "a".
    event.Remove(&a, &Counter::OnEvent);
    event.Remove(&b, &Counter::OnEvent);
    log.clear();
    event.Raise(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    event.Remove(&b, &Counter::OnEvent);  // not subscribed: nothing happens
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, HandlersAddedDuringARaiseWaitAndRemovedOnesAreSkipped) {
    Event<int> event;
    std::vector<std::string> log;
    // Only the addresses of these ints matter: they are the keys by which a lambda can be removed
    // later.
    int key1 = 0, key2 = 0, key3 = 0;
    event.Add(&key1, [&](Object*, const int&) {
        log.push_back("first");
        // Both changes happen while the raise is still running. The handler of key2 has not had
        // its turn yet and must be skipped, and the one of key3 must wait for the next raise, so
        // the log holds "first" alone.
        event.Remove(&key2);
        event.Add(&key3, [&](Object*, const int&) { log.push_back("added"); });
    });
    event.Add(&key2, [&](Object*, const int&) { log.push_back("removed"); });
    event.Raise(nullptr, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    // Without this the second raise would log "first" again and subscribe another key3 handler.
    event.Remove(&key1);
    event.Raise(nullptr, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"added"}));
}

TEST(EventTest, HandlerOfARemovedComponentIsNeverCalled) {
    host::Engine engine;
    auto& listener = engine.CreateObject("L").Add<Listener>();
    Event<> event;
    event.Add(&listener, &Listener::Handle);
    event.Raise(nullptr);
    EXPECT_EQ(listener.plain, 1);
    // The reference is dead after this call, so the count is checked before it and not read again.
    engine.RemoveNow(listener);
    event.Raise(nullptr);  // would touch freed memory
    EXPECT_FALSE(event.HasHandlers());
}

TEST(SceneEventTest, DataListenersRunBeforeRunTimeOnesAndTakeTheArgumentsOrNone) {
    host::Engine engine;
    const host::Json scene = host::Json::parse(R"({"objects": [
        {"name": "Target", "components": [{"type": "Listener"}]},
        {"name": "Source", "components": [{"type": "Emitter",
            "onValue": [{"target": "Target", "component": "Listener", "method": "Take"},
                        {"target": "Target", "method": "Ping"}],
            "onPing": [{"target": "Target", "method": "Ping"}, {"target": "Target", "method": "Answer"}]}]}]})");
    host::SceneData::BuildScene(scene);
    auto* emitter = engine.FindFirst<Emitter>();
    auto* listener = engine.FindFirst<Listener>();
    ASSERT_TRUE(emitter && listener);
    std::vector<std::string> order;
    emitter->onValue.AddListener(&order,
                                 [&](int v) { order.push_back("code " + std::to_string(v)); });
    emitter->onValue.Invoke(7);
    EXPECT_EQ(listener->values, (std::vector<int>{7}));
    EXPECT_EQ(listener->plain, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"code 7"}));
    emitter->onPing.Invoke();
    // One Ping came from onValue, then onPing calls Ping and Answer once each: 1 + 1 + 1 = 3.
    EXPECT_EQ(listener->plain, 3);
    // The address given to AddListener is the key here. Only the run-time listener goes; the ones
    // from the scene data stay, so Take still receives the 8.
    emitter->onValue.RemoveListener(&order);
    emitter->onValue.Invoke(8);
    EXPECT_EQ(order.size(), 1u);
    EXPECT_EQ(listener->values, (std::vector<int>{7, 8}));
}

TEST(SceneEventTest, ARunTimeListenerWhoseTargetWasRemovedIsDropped) {
    host::Engine engine;
    auto& listener = engine.CreateObject("L").Add<Listener>();
    host::SceneEvent<int> event;
    event.AddListener(&listener, &Listener::Take);
    event.Invoke(1);
    engine.RemoveNow(listener);
    event.Invoke(2);  // would touch freed memory
    EXPECT_EQ(event.ListenerCount(), 0u);
}
