/*
 * Fills an engine with a fixed scene for the rendering tests: a small 3D world with lights and two
 * particle effects, then a HUD over it. The single entry point loads a scene whose callback builds
 * the world first and the HUD second. Small helpers create a mesh object, a placed rectangle and a
 * label, and hand back a reference that the builders go on to adjust. Sizes, places and colours
 * are constants, so the layout is the same on every call.
 */
#include "tests/render/support/showcase_scene.h"

#include <string>

#include "host/anim/particle_effect.h"
#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/core/transform.h"
#include "host/ui/canvas.h"
#include "host/ui/canvas_scaler.h"
#include "host/ui/clip_rect.h"
#include "host/ui/fade_group.h"
#include "host/ui/image.h"
#include "host/ui/label.h"
#include "host/ui/layout_rect.h"
#include "host/ui/ui_object.h"
#include "host/ui/vector_shape.h"
#include "host/view/camera.h"
#include "host/view/light.h"
#include "host/view/mesh.h"
#include "host/view/mesh_component.h"

namespace render_testing {

namespace {

// Callers use the returned component to go on with what the parameters leave out, such as the turn
// of the blade or the emissive colour of the cone.
host::MeshComponent& Shape(host::Engine& engine, const std::string& name, host::MeshShape shape,
                           glm::vec3 size, glm::vec3 position, glm::vec4 color) {
    host::SceneObject& object = engine.CreateObject(name);
    object.GetTransform().SetPosition(position);
    auto& mesh = object.Add<host::MeshComponent>();
    mesh.SetShape(shape, size);
    mesh.material.baseColor = color;
    return mesh;
}

// A rectangle anchored at its parent's bottom left, in canvas units.
host::LayoutRect& Box(const std::string& name, host::LayoutRect* parent, glm::vec2 at,
                      glm::vec2 size) {
    // With pivot and anchors at zero, the offset says where the lower left corner lands, not the
    // centre: the top bar at y 1700 with height 220 ends at 1920, the top of the canvas.
    host::LayoutRect& rect = *host::RectOf(host::CreateUiObject(name, parent));
    rect.SetPivot({0.f, 0.f});
    rect.SetPlacement({0.f, 0.f}, {0.f, 0.f}, at, size);
    return rect;
}

// The label goes on the object that owns the box, so the given size is the area in which the text
// is aligned.
host::Label& Text(const std::string& name, host::LayoutRect* parent, glm::vec2 at, glm::vec2 size,
                  const std::string& text, float fontSize, glm::vec4 color) {
    auto& label = Box(name, parent, at, size).Owner().Add<host::Label>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    return label;
}

void BuildWorld(host::Engine& engine) {
    host::SceneObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.GetTransform().SetPosition({0.f, 6.f, -10.f});
    // The position is set before LookAt because the direction depends on it: from (0, 6, -10) to
    // (0, 1, 0) the camera looks down by about 27 degrees.
    cameraObject.GetTransform().LookAt({0.f, 1.f, 0.f});
    auto& camera = cameraObject.Add<host::Camera>();
    camera.fieldOfView = 50.f;
    camera.backgroundColor = {0.42f, 0.62f, 0.86f, 1.f};

    host::SceneObject& sun = engine.CreateObject("Sun");
    sun.GetTransform().SetPosition({5.f, 10.f, -4.f});
    // Only the direction matters for this light: from (5, 10, -4) to the origin it runs along (-5,
    // -10, 4), so objects cast slanted shadows on the ground.
    sun.GetTransform().LookAt({0.f, 0.f, 0.f});
    auto& light = sun.Add<host::DirectionalLight>();
    light.color = {1.f, 0.95f, 0.85f};
    light.intensity = 1.1f;
    auto& ambient = engine.CreateObject("Ambient").Add<host::AmbientLight>();
    ambient.color = {0.35f, 0.38f, 0.45f};

    // The slab is 0.2 thick and centred at -0.1, which puts its top at y = 0. Standing shapes are
    // then placed at half their height: the character is 2 high at y 1, a thrower 1.6 high at y
    // 0.8.
    Shape(engine, "Ground", host::MeshShape::Box, {16.f, 0.2f, 16.f}, {0.f, -0.1f, 0.f},
          {0.45f, 0.7f, 0.4f, 1.f});
    Shape(engine, "Character", host::MeshShape::Capsule, {0.9f, 2.f, 0.9f}, {0.f, 1.f, 0.f},
          {0.2f, 0.25f, 0.35f, 1.f});
    auto& blade = Shape(engine, "Blade", host::MeshShape::Blade, {0.2f, 1.4f, 0.05f},
                        {0.7f, 1.3f, -0.2f}, {0.9f, 0.9f, 0.95f, 1.f});
    blade.GetTransform().SetLocalEulerAngles({0.f, 0.f, -40.f});
    Shape(engine, "Thrower", host::MeshShape::Cylinder, {0.8f, 1.6f, 0.8f}, {-4.f, 0.8f, 3.f},
          {0.8f, 0.35f, 0.25f, 1.f});
    // Shape and size repeat those of the first thrower, so the two can share a draw. The renderer
    // test counts on this, and on eight meshes in total: adding, removing or resizing a shape here
    // can break it.
    Shape(engine, "Thrower 2", host::MeshShape::Cylinder, {0.8f, 1.6f, 0.8f}, {4.f, 0.8f, 3.f},
          {0.8f, 0.35f, 0.25f, 1.f});
    Shape(engine, "Melon", host::MeshShape::Sphere, {0.8f, 0.8f, 0.8f}, {-1.8f, 2.4f, 1.f},
          {0.3f, 0.75f, 0.3f, 1.f});
    Shape(engine, "Crate", host::MeshShape::Box, {0.6f, 0.6f, 0.6f}, {1.9f, 2.8f, 1.2f},
          {0.75f, 0.55f, 0.3f, 1.f})
        .GetTransform()
        .SetLocalEulerAngles({20.f, 30.f, 10.f});
    auto& glow = Shape(engine, "Cone", host::MeshShape::Cone, {0.6f, 0.8f, 0.6f},
                       {2.6f, 0.4f, -1.5f}, {1.f, 0.8f, 0.2f, 1.f});
    // The other shapes leave emissive at its default; this one covers a material that adds light
    // of its own.
    glow.material.emissive = {0.3f, 0.2f, 0.f};

    host::SceneObject& sparks = engine.CreateObject("Sparks");
    sparks.GetTransform().SetPosition({-0.8f, 1.6f, -0.5f});
    auto& effect = sparks.Add<host::ParticleEffect>();
    effect.blend = host::ParticleBlend::Additive;
    // The renderer test draws after 20 frames of 1/60 s, a third of a second. By then about 20
    // sparks and 8 dust puffs have been emitted, and none has reached its shortest lifetime of 0.6
    // s, so the count is well over the 10 expected there.
    effect.rateOverTime = 60.f;
    effect.startLifetime = {0.6f, 0.9f};
    effect.startSpeed = {1.5f, 2.5f};
    effect.startSize = {0.12f, 0.25f};
    effect.startColor = {{1.f, 0.8f, 0.3f, 1.f}, {1.f, 0.5f, 0.1f, 1.f}};
    // The keys stay white and only alpha falls, from 1 at the start of a particle's life to 0 at
    // its end, so particles fade out instead of vanishing at once.
    effect.colorOverLifetime.keys = {{0.f, glm::vec4(1.f)}, {1.f, glm::vec4(1.f, 1.f, 1.f, 0.f)}};
    effect.shape.type = host::ParticleShapeType::Sphere;
    effect.shape.radius = 0.2f;

    host::SceneObject& dust = engine.CreateObject("Dust");
    dust.GetTransform().SetPosition({1.2f, 0.2f, -1.f});
    // The blend is left at its default here, so the two effects need different blend states and
    // the renderer has to draw them separately.
    auto& puff = dust.Add<host::ParticleEffect>();
    puff.rateOverTime = 25.f;
    puff.startLifetime = {1.f, 1.5f};
    puff.startSpeed = {0.3f, 0.6f};
    puff.startSize = {0.3f, 0.5f};
    puff.startColor = {{0.95f, 0.95f, 0.9f, 0.7f}, {0.85f, 0.85f, 0.8f, 0.7f}};
    puff.sizeOverLifetime.keys = {{0.f, 0.5f}, {1.f, 1.5f}};
    puff.colorOverLifetime.keys = {{0.f, glm::vec4(1.f)}, {1.f, glm::vec4(1.f, 1.f, 1.f, 0.f)}};
    puff.shape.type = host::ParticleShapeType::Hemisphere;
    puff.shape.radius = 0.3f;
}

// No engine is passed in, and neither is one given to CreateUiObject. Call this only from the
// scene callback, as below.
void BuildHud() {
    host::SceneObject& canvasObject = host::CreateUiObject("HUD");
    canvasObject.Add<host::Canvas>();
    canvasObject.Add<host::CanvasScaler>();
    host::LayoutRect* root = host::RectOf(canvasObject);

    auto& bar = Box("Top Bar", root, {0.f, 1700.f}, {1080.f, 220.f}).Owner().Add<host::Image>();
    bar.SetColor({0.08f, 0.1f, 0.16f, 0.75f});
    // Child offsets count from the corner of the parent: (40, 50) inside the bar is (40, 1750) on
    // the canvas. The icon is 120 high in a bar of 220, which leaves 50 above and below.
    auto& coin = Box("Coin Icon", host::RectOf(bar.Owner()), {40.f, 50.f}, {120.f, 120.f})
                     .Owner()
                     .Add<host::VectorShape>();
    coin.SetFillColor({1.f, 0.82f, 0.2f, 1.f});
    Text("Money", host::RectOf(bar.Owner()), {190.f, 40.f}, {560.f, 140.f}, "1.25K", 96.f,
         {1.f, 1.f, 1.f, 1.f})
        .SetAlignment(host::TextAlignment::Left);

    auto& fever =
        Box("Fever Bar", root, {140.f, 1560.f}, {800.f, 60.f}).Owner().Add<host::VectorShape>();
    fever.SetKind(host::ShapeKind::RoundedRect);
    // Half the height of 60, so the ends are full half circles; the fill does the same with 20 of
    // 40.
    fever.SetCornerRadius(30.f);
    fever.SetFillColor({0.f, 0.f, 0.f, 0.45f});
    // A sibling of the bar, not a child, so its place is in canvas units: 10 in from the left and
    // the bottom. Its 480 of the 780 units inside that margin show the bar about 62% full.
    auto& fill =
        Box("Fever Fill", root, {150.f, 1570.f}, {480.f, 40.f}).Owner().Add<host::VectorShape>();
    fill.SetKind(host::ShapeKind::RoundedRect);
    fill.SetCornerRadius(20.f);
    fill.SetFillColor({1.f, 0.35f, 0.6f, 1.f});

    Text("Message", root, {90.f, 1250.f}, {900.f, 180.f}, "Tap to slice!", 120.f,
         {1.f, 0.95f, 0.6f, 1.f});

    auto& reticle =
        Box("Reticle", root, {170.f, 980.f}, {170.f, 170.f}).Owner().Add<host::VectorShape>();
    reticle.SetKind(host::ShapeKind::Ring);
    reticle.SetThickness(14.f);
    reticle.SetFillColor({1.f, 0.25f, 0.2f, 0.95f});
    auto& timer = Box("Timer", root, {780.f, 1000.f}, {150.f, 150.f}).Owner().Add<host::Image>();
    timer.SetColor({0.3f, 0.9f, 1.f, 0.9f});
    timer.SetImageType(host::Image::ImageType::Filled);
    timer.fillMethod = host::Image::FillMethod::Radial360;
    // A partial sweep, 0.7 of 360 degrees or 252, so that the radial cut is visible in the
    // picture.
    timer.SetFillAmount(0.7f);

    // A list whose rows run past its frame: the clip keeps them inside.
    auto& frame = Box("List", root, {60.f, 120.f}, {460.f, 300.f}).Owner();
    frame.Add<host::ClipRect>();
    frame.Add<host::Image>().SetColor({0.f, 0.f, 0.f, 0.35f});
    // The rows start at y 220, 110, 0 and -110 in a frame 300 high. The first reaches 310 and is
    // cut at the top, the last ends at -20 and is wholly outside, and all run to x 580, past the
    // width of 460.
    for (int row = 0; row < 4; ++row) {
        auto& item = Box("Row " + std::to_string(row), host::RectOf(frame),
                         {20.f, 220.f - static_cast<float>(row) * 110.f}, {560.f, 90.f})
                         .Owner()
                         .Add<host::VectorShape>();
        item.SetKind(host::ShapeKind::RoundedRect);
        item.SetCornerRadius(16.f);
        item.SetFillColor({0.95f, 0.95f, 1.f, 0.85f});
    }

    auto& button = Box("Upgrades", root, {580.f, 140.f}, {440.f, 160.f}).Owner();
    auto& face = button.Add<host::VectorShape>();
    face.SetKind(host::ShapeKind::RoundedRect);
    face.SetCornerRadius(40.f);
    face.SetFillColor({0.2f, 0.75f, 0.35f, 1.f});
    // The group sits on the button itself, so its alpha covers both the face and the label added
    // below as a child, though their own colours are opaque.
    button.Add<host::FadeGroup>().SetAlpha(0.8f);
    Text("Label", host::RectOf(button), {0.f, 0.f}, {440.f, 160.f}, "Upgrades", 64.f,
         {1.f, 1.f, 1.f, 1.f});
}

}  // namespace

void BuildShowcaseScene(host::Engine& engine) {
    engine.LoadScene("Showcase", [&] {
        BuildWorld(engine);
        BuildHud();
    });
}

}  // namespace render_testing
