// The app reaches the game only through scene data, so it names one type of each library the
// scene needs: the linker then keeps those libraries, and their types register at start.
#include "feedback/message_controller.h"
#include "game/game_manager.h"

namespace {
[[maybe_unused]] const bool gameLinked =
    (GameManager::StaticType(), MessageController::StaticType(), true);
}  // namespace
