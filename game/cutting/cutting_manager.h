#pragma once

#include <vector>

#include "game/cutting/throwable_event_args.h"
#include "host/core/singleton.h"
#include "host/core/template.h"
#include "host/core/template_pool.h"
#include "host/core/transform.h"

namespace host {
class LayoutRect;
}
class TargetingController;
class ThrowableController;

// Keeps the live throwables in registration order and cuts the cuttable ones at once.
class CuttingManager : public host::SceneSingleton<CuttingManager> {
    HOST_TYPE(CuttingManager, host::SceneSingleton<CuttingManager>)
  public:
    // Authored.
    host::Template<TargetingController> targetingTemplate;
    host::Ref<host::LayoutRect> targetingTransform;  // the UI parent of every reticle
    host::Ref<host::Transform> targetingTarget;      // where the attack hits

    host::Event<ThrowableEventArgs> OnCut;
    host::Event<ThrowableEventArgs> OnAddThrowable;
    host::Event<ThrowableEventArgs> OnRemoveThrowable;

    bool HasCuttables() const;
    void AddThrowable(ThrowableController& throwable);
    void RemoveThrowable(ThrowableController& throwable);
    void AddTargeting(ThrowableController& throwable);
    void CutAll();

    // A throwable of `from` under `parent`: one parked after an earlier throw when one is
    // ready, else a new one. Either way its enable step registers it. Without a cutting
    // manager in the scene, a new one that is not kept.
    static ThrowableController* SpawnThrowable(const host::Template<ThrowableController>& from,
                                               host::Transform* parent = nullptr);
    // Parks a spawned throwable at the end of the frame (removes any other).
    void ParkThrowable(ThrowableController& throwable);

    const std::vector<host::Ref<ThrowableController>>& Throwables() const { return throwables; }

  private:
    std::vector<host::Ref<ThrowableController>> throwables;
    // Reused by CutAll, so a cut allocates nothing once warmed up.
    std::vector<host::Ref<ThrowableController>> scratch;
    // Built throwables and reticles kept between throws; reticles wait in their layer.
    host::TemplatePool<ThrowableController> throwablePool;
    host::TemplatePool<TargetingController> reticlePool{host::ParkPlace::InPlace};
};
