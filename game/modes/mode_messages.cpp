#include "game/modes/mode_messages.h"

#include "feedback/animation_manager.h"

host::Promise ModeMessages::Show(const char* text) {
    AnimationManager* animation = AnimationManager::Instance();
    // Without a manager (the scene is going away) the chain just goes on.
    if (!animation) return host::Promise::Resolved();
    return animation->ShowMessage(text, DURATION);
}
