#pragma once

#include "host/core/component.h"

namespace host {

// Fades a UI subtree as one: its alpha multiplies the alpha of everything drawn below it, and
// it can make the subtree ignore input (not interactable) or let raycasts pass through it.
// Nested groups combine unless a group ignores its parents.
class FadeGroup : public Component {
    HOST_TYPE(FadeGroup, Component)
  public:
    float Alpha() const { return alpha; }
    // Clamped to [0, 1].
    void SetAlpha(float value);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups = value; }

    // What the renderer and the raycasts see for an object: the combined alpha, interactable
    // and blocks-raycasts of the enabled groups on it and its ancestors (1, true, true when
    // there are none).
    static float EffectiveAlpha(const SceneObject& object);
    static bool EffectiveInteractable(const SceneObject& object);
    static bool EffectiveBlocksRaycasts(const SceneObject& object);

    // Its canvas keeps the groups of its tree, for the draw list.
    void OnEnable() override;
    void OnDisable() override;

    // Authored.
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace host
