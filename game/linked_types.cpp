// The scene names types of libraries whose code the game never calls itself (the economy's
// views). Naming their type information here keeps the linker from dropping those libraries,
// so that their types are registered whenever the game is loaded.
#include "economy/views/money_view.h"
#include "economy/views/upgrade_button_controller.h"

namespace {
[[maybe_unused]] const bool viewsLinked =
    (MoneyView::StaticType(), UpgradeButtonController::StaticType(), true);
}  // namespace
