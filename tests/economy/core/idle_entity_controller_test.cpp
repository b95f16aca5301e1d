/*
 * Tests when entities and their data assets recompute and tell their listeners. Gauge counts its
 * own validations while the fixture counts OnInvalidate, so a test can tell a recomputation from
 * an announcement. GaugeData copies a gauge's values and announces only if one of them differed.
 * The last test asks each kind of controller for its type name and default id.
 */
#include "economy/core/idle_entity_controller.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "economy/core/base_data.h"
#include "economy/currency/currency_controller.h"
#include "economy/manager/idle_manager.h"
#include "economy/modifiers/level_modifier_controller.h"
#include "economy/modifiers/static_modifier_controller.h"
#include "economy/modifiers/upgrade_modifier_controller.h"
#include "economy/products/product_controller.h"
#include "economy/upgrades/upgrade_controller.h"
#include "host/core/engine.h"

using namespace IdleFramework;

namespace {

// An entity whose properties of each kind go through SetProperty, counting its recomputations.
class Gauge : public IdleEntityController {
    HOST_TYPE(Gauge, IdleEntityController)
  public:
    int validations = 0;
    bool flag = false;
    int count = 0;
    float value = 0.f;
    host::Ref<Gauge> other;

    // Counts first and then calls the base, so the entity still goes through its normal
    // validation.
    void Validate() override {
        ++validations;
        IdleEntityController::Validate();
    }
};

class GaugeData : public BaseData<Gauge> {
    HOST_TYPE(GaugeData, BaseData<Gauge>)
  public:
    int count = 0;
    float value = 0.f;

    // Both copies come before the Validate without arguments, so two changed values lead to one
    // announcement. This override would hide that overload, which is why the using declaration
    // below brings it back.
    void Validate(Gauge& gauge) override {
        TrySetProperty(count, gauge.count);
        TrySetProperty(value, gauge.value);
        Validate();
    }
    using BaseData::Validate;
};

HOST_DEFINE_TYPE(Gauge, "Gauge", host::NoFields)
HOST_DEFINE_TYPE(GaugeData, "GaugeData", host::NoFields)

struct IdleEntityTest : ::testing::Test {
    IdleEntityTest() {
        gauge = &engine.CreateObject("Gauge").Add<Gauge>();
        // Each raise must come from this gauge and pass the shared Empty instance itself, which is
        // why the arguments are compared by address.
        gauge->OnInvalidate.Add(this, [this](host::Object* sender, const host::EventArgs& args) {
            EXPECT_EQ(sender, gauge);
            EXPECT_EQ(&args, &host::EventArgs::Empty);
            ++raises;
        });
    }
    host::Engine engine;
    Gauge* gauge = nullptr;
    int raises = 0;
};

}  // namespace

TEST_F(IdleEntityTest, ValidatesAtEnableAndFirstFrameAndOnEveryChange) {
    EXPECT_EQ(gauge->validations, 1);  // enable step
    engine.Frame();
    EXPECT_EQ(gauge->validations, 2);  // first-frame step
    gauge->SetDirty();
    EXPECT_EQ(gauge->validations, 3);
    EXPECT_EQ(raises, 2);  // the enable step ran before anyone listened
    gauge->Owner().SetActive(false);
    gauge->Owner().SetActive(true);
    // Enabling again adds one validation, from 3 to 4; the first-frame step is not repeated.
    EXPECT_EQ(gauge->validations, 4);
}

TEST_F(IdleEntityTest, SetPropertyRecomputesOnceForANewValueAndNeverForTheSame) {
    Gauge& other = engine.CreateObject("Other").Add<Gauge>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int before = gauge->validations;
    // These four writes repeat the fields' initial values, so none may recompute or raise.
    gauge->SetProperty(gauge->flag, false);
    gauge->SetProperty(gauge->count, 0);
    gauge->SetProperty(gauge->value, 0.f);
    gauge->SetProperty(gauge->other, host::Ref<Gauge>());
    EXPECT_EQ(gauge->validations, before);
    EXPECT_EQ(raises, 0);

    gauge->SetProperty(gauge->flag, true);
    gauge->SetProperty(gauge->count, 3);
    // An ordinary float comparison finds NaN different from itself, so with it the repeated write
    // further down would recompute again.
    gauge->SetProperty(gauge->value, nan);
    gauge->SetProperty(gauge->other, host::Ref<Gauge>(&other));
    // One recomputation for each of the four properties, as SetProperty does not gather changes.
    EXPECT_EQ(gauge->validations, before + 4);
    EXPECT_EQ(raises, 4);
    EXPECT_TRUE(gauge->flag);
    EXPECT_EQ(gauge->count, 3);
    EXPECT_TRUE(gauge->other == &other);

    // NaN equals NaN; the same target equals itself.
    gauge->SetProperty(gauge->value, nan);
    gauge->SetProperty(gauge->other, host::Ref<Gauge>(&other));
    EXPECT_EQ(raises, 4);
}

TEST(BaseData, AnnouncesOnceAfterChangesAndNotAtAllWithout) {
    host::Engine engine;
    Gauge& gauge = engine.CreateObject("Gauge").Add<Gauge>();
    GaugeData data;
    int raises = 0;
    data.OnInvalidate.Add(&raises, [&](host::Object* sender, const host::EventArgs&) {
        EXPECT_EQ(sender, &data);
        ++raises;
    });
    gauge.count = 2;
    gauge.value = 1.5f;
    data.Validate(gauge);
    // Count went from 0 to 2 and value from 0 to 1.5, yet the listener heard once.
    EXPECT_EQ(raises, 1);
    EXPECT_FALSE(data.isDirty);
    // The data is no longer dirty, so this call announces nothing, and the next finds equal values
    // and stays quiet too.
    data.Validate();
    data.Validate(gauge);
    EXPECT_EQ(raises, 1);
    // The result tells whether the value changed: 2 is already held, while 5 is new and leaves the
    // data dirty for a later Validate.
    EXPECT_FALSE(data.TrySetProperty(data.count, 2));
    EXPECT_TRUE(data.TrySetProperty(data.count, 5));
    EXPECT_TRUE(data.isDirty);
}

TEST(IdleEntity, NamesItsKind) {
    host::Engine engine;
    host::SceneObject& o = engine.CreateObject("Kinds");
    o.SetActive(false);  // no creation steps: only the names are asked for
    // Gauge declares no kind of its own and still answers "Entity"; the controllers answer with
    // their own names.
    const std::pair<IdleEntityController*, const char*> kinds[] = {
        {&o.Add<Gauge>(), "Entity"},
        {&o.Add<CurrencyController>(), "Currency"},
        {&o.Add<StaticModifierController>(), "StaticModifier"},
        {&o.Add<LevelModifierController>(), "LevelModifier"},
        {&o.Add<UpgradeModifierController>(), "UpgradeModifier"},
        {&o.Add<UpgradeController>(), "Upgrade"},
        {&o.Add<ProductController>(), "Product"},
    };
    for (const auto& [entity, name] : kinds) {
        EXPECT_EQ(entity->EntityType(), name);
        EXPECT_EQ(entity->Id(), "default");
    }
}
