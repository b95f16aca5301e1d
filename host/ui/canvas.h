#pragma once

#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/ui/draw/draw_list.h"
#include "host/ui/layout/driven_properties.h"

namespace host {

class Camera;
class ClipRect;
class FadeGroup;
class Graphic;
class SceneObject;

// The root of a UI tree: how it is drawn (over the screen, or as a flat object in the world
// seen by a camera) and in which order among the other canvases (higher is drawn later, on
// top). A root canvas over the screen follows the screen: its rectangle is the screen's size
// divided by the scale factor (see CanvasScaler), so world x and y below it are pixels.
//
// It keeps the graphics that draw on it in drawing order (depth first, parents before their
// children, siblings in order); the list is rebuilt only after something changed (a graphic
// enabled or disabled, an object moved, added, removed or reordered below it).
class Canvas : public Component {
    HOST_TYPE(Canvas, Component)
  public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    RenderMode GetRenderMode() const { return renderMode; }
    void SetRenderMode(RenderMode mode);
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }
    // The camera a world-space canvas is seen through; the main camera when none is set.
    Camera* WorldCamera() const;
    void SetWorldCamera(Camera* camera);
    // The camera that raycasts and hit tests use: none for an overlay.
    const Camera* EventCamera() const;

    // The canvas's units per screen pixel (its scaler's, else 1).
    float ScaleFactor() const;
    // A canvas with no live canvas above it.
    bool IsRootCanvas() const;

    // The graphics drawn on this canvas, back to front; nested canvases keep their own.
    const std::vector<Graphic*>& Graphics();
    // The live fade groups and clip rectangles of its tree as Graphics() last found them,
    // parents before children, each with the index of the nearest one around it (-1: none).
    // A graphic knows the index of its own (Graphic::FadeGroupIndex, ClipIndex).
    template <class T>
    struct Enclosing {
        T* component;
        int outer;
    };
    const std::vector<Enclosing<FadeGroup>>& FadeGroups() const { return fadeGroups_; }
    const std::vector<Enclosing<ClipRect>>& ClipRects() const { return clipRects_; }
    void MarkGraphicsChanged() { graphicsChanged_ = true; }
    // A graphic that drew here no longer does. The others keep their order, so it leaves the
    // list without a new walk of the tree (thrown things' reticles go all the time).
    void GraphicLeft(const Graphic& graphic);
    // A graphic now draws here. When the list is next read it takes its place among the
    // others from its neighbours in the tree, without a new walk of the whole tree (a
    // reticle's rings show as its target comes near), unless a fade group or clip rectangle
    // is above it.
    void GraphicJoined(Graphic& graphic);

    // What it drew in the last UI stage, back to front.
    const DrawList& Drawn() const { return drawList_; }

    // The nearest live canvas on the object or above it; nullptr when there is none.
    static Canvas* Of(const SceneObject& object);
    // Something below `object` may now draw on another canvas (it moved, or a canvas came
    // or went): the graphics there find theirs again.
    static void ObjectMoved(SceneObject& object);

    // A root overlay canvas takes the screen's size (the UI stage calls it every frame).
    void FollowScreen();

    void OnEnable() override;
    void OnDisable() override;

    // Authored.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    Ref<Camera> worldCamera;

  private:
    friend class UiSystem;
    void CollectGraphics(SceneObject& object, int fadeGroup, int clip);
    ClipRect* ClipAt(int index) const;
    // Puts the graphics that joined since the list was made in their places; false when the
    // tree must be walked again instead.
    bool PlaceJoined();
    bool Listed(const Graphic& graphic) const;
    bool OutsideGroupsAndClips(const SceneObject& object) const;
    const Graphic* ListedBefore(const Graphic& graphic) const;
    const Graphic* LastListedOn(const SceneObject& object, size_t componentsBefore) const;
    const Graphic* LastListedBelow(const SceneObject& object) const;

    std::vector<Graphic*> graphics_;
    std::vector<Enclosing<FadeGroup>> fadeGroups_;
    std::vector<Enclosing<ClipRect>> clipRects_;
    DrawList drawList_;
    bool graphicsChanged_ = true;
    size_t departed_ = 0;           // graphics that left since the list was made, nulls in it
    std::vector<Graphic*> joined_;  // since the list was made, not in it yet
    uint64_t serial_ = 0;
    DrivenPropertiesTracker tracker_;
};

}  // namespace host
