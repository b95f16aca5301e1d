#pragma once

#include "host/core/scene_event.h"

namespace IdleFramework {
class ProductController;
class UpgradeController;
}  // namespace IdleFramework

// The idle manager's level state is to be re-read.
using InvalidateEvent = host::SceneEvent<>;

namespace IdleFramework {

// The experience of a level has been reached.
using LevelUpEvent = host::SceneEvent<>;
// A product was sold; the argument is valid for the call only.
using SaleEvent = host::SceneEvent<ProductController*>;
// An upgrade was bought; the argument is valid for the call only.
using UpgradeEvent = host::SceneEvent<UpgradeController*>;

}  // namespace IdleFramework
