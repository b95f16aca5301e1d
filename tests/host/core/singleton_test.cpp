/*
 * Checks the two kinds of singleton component. Singleton looks for an instance in the scene,
 * creates a kept one if there is none, and after a removal returns null until a new engine run;
 * SceneSingleton only finds what is there. Each test builds its own Engine, since what Instance
 * remembers is tied to the engine's run. The log texts are compared word for word, so changing a
 * message means changing it here too.
 */
#include <gtest/gtest.h>

#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/core/singleton.h"

using host::Engine;
using host::LogCapture;
using host::LogLevel;
using Strings = std::vector<std::string>;

namespace {

struct Service : host::Singleton<Service> {
    HOST_TYPE(Service, host::Singleton<Service>)
};
struct OtherService : host::Singleton<OtherService> {
    HOST_TYPE(OtherService, host::Singleton<OtherService>)
};
struct Director : host::SceneSingleton<Director> {
    HOST_TYPE(Director, host::SceneSingleton<Director>)
};

}  // namespace

// No fields are listed because the tests depend only on the types being told apart.
HOST_DEFINE_TYPE(Service, "Service", host::NoFields)
HOST_DEFINE_TYPE(OtherService, "OtherService", host::NoFields)
HOST_DEFINE_TYPE(Director, "Director", host::NoFields)

TEST(SingletonTest, CreatesOneKeptInstanceWhenTheSceneHasNoneAndLogsOnlyTheFirstTime) {
    Engine engine;
    LogCapture log;
    Service* first = Service::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Owner().Name(), "(singleton) Service");
    EXPECT_EQ(
        log.Texts(LogLevel::Info),
        Strings{
            "[Singleton] An instance of Service is needed in the scene, so '(singleton) Service "
            "(SceneObject)' was created with KeepAcrossSceneLoads."});
    EXPECT_EQ(Service::Instance(), first);
    // The second call returned the known instance without logging again.
    EXPECT_EQ(log.Lines().size(), 1u);
    engine.LoadScene("Next", [] {});
    // The created object survives the load of an empty scene.
    EXPECT_EQ(Service::Instance(), first);
}

TEST(SingletonTest, UsesTheOneInTheScene) {
    Engine engine;
    auto& placed = engine.CreateObject("Services").Add<Service>();
    LogCapture log;
    EXPECT_EQ(Service::Instance(), &placed);
    EXPECT_EQ(log.Texts(LogLevel::Info),
              Strings{"[Singleton] Using instance already created: Services"});
}

TEST(SingletonTest, TwoInTheSceneIsAnErrorAndNoThirdIsMade) {
    Engine engine;
    auto& a = engine.CreateObject("A").Add<Service>();
    auto& b = engine.CreateObject("B").Add<Service>();
    LogCapture log;
    Service* found = Service::Instance();
    // Which of the two is returned is left open; only the error and the unchanged number of
    // instances are fixed.
    EXPECT_TRUE(found == &a || found == &b);
    EXPECT_EQ(log.Texts(LogLevel::Error), Strings{"[Singleton] Something went really wrong  - "
                                                  "there should never be more than 1 singleton! "
                                                  "Reopening the scene might fix it."});
    EXPECT_EQ(engine.FindAll<Service>().size(), 2u);
}

TEST(SingletonTest, AfterRemovalItNeverCreatesAgainAndOtherTypesAreUnaffected) {
    Engine engine;
    Service* first = Service::Instance();
    engine.RemoveNow(first->Owner());
    LogCapture log;
    EXPECT_EQ(Service::Instance(), nullptr);
    EXPECT_EQ(Service::Instance(), nullptr);
    // Each of the two calls logs the warning; the parentheses build a list of two equal strings.
    EXPECT_EQ(
        log.Texts(LogLevel::Warning),
        Strings(
            2,
            "[Singleton] Instance 'Service' already destroyed on application quit. Won't create "
            "again - returning null."));
    // Even an instance placed by hand is not picked up after the removal, while OtherService keeps
    // its own state.
    engine.CreateObject("Again").Add<Service>();
    EXPECT_EQ(Service::Instance(), nullptr);
    EXPECT_NE(OtherService::Instance(), nullptr);
}

TEST(SingletonTest, ANewEngineRunStartsAfresh) {
    {
        Engine engine;
        engine.RemoveNow(Service::Instance()->Owner());
    }
    Engine engine;
    EXPECT_NE(Service::Instance(), nullptr);
}

TEST(SceneSingletonTest, FindsTheActiveInstanceForgetsItOnRemovalAndNeverCreates) {
    Engine engine;
    LogCapture log;
    EXPECT_EQ(Director::Instance(), nullptr);
    auto& first = engine.CreateObject("First").Add<Director>();
    auto& second = engine.CreateObject("Second").Add<Director>();
    EXPECT_EQ(Director::Instance(), &first);
    engine.RemoveNow(first.Owner());
    // The remembered instance was removed, so a new search finds the one left.
    EXPECT_EQ(Director::Instance(), &second);
    second.Owner().SetActive(false);
    engine.RemoveNow(second);
    EXPECT_EQ(Director::Instance(), nullptr);
    // Neither the misses nor the successful lookups log anything, unlike those of Singleton.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(engine.FindAll<Director>(true).size(), 0u);
}
