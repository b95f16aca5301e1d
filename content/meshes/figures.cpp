#include "content/meshes/figures.h"

#include <array>

#include <glm/vec2.hpp>

#include "content/meshes/mesh_parts.h"
#include "host/view/mesh.h"
#include "host/view/mesh_builders.h"

namespace content::Meshes {
namespace {

namespace mb = host::MeshBuilders;
using glm::vec2;
using glm::vec3;
using glm::vec4;

std::unique_ptr<host::Mesh> Empty() {
    return std::make_unique<host::Mesh>();
}

// Colours of the cast.
constexpr vec4 kNinja{0.14f, 0.16f, 0.28f, 1.f};
constexpr vec4 kSkin{0.96f, 0.8f, 0.66f, 1.f};
constexpr vec4 kBand{0.85f, 0.12f, 0.14f, 1.f};
constexpr vec4 kSteel{0.86f, 0.89f, 0.94f, 1.f};
constexpr vec4 kGold{0.93f, 0.74f, 0.22f, 1.f};
constexpr vec4 kWood{0.45f, 0.28f, 0.14f, 1.f};
constexpr vec4 kTunic{0.36f, 0.5f, 0.24f, 1.f};
constexpr vec4 kTrousers{0.42f, 0.32f, 0.22f, 1.f};
constexpr vec4 kStraw{0.9f, 0.78f, 0.42f, 1.f};

// A limb: a capsule centred at `at`, its top leaning `lean` degrees about z (towards -x when
// negative).
void AppendLimb(host::Mesh& m, float radius, float length, vec3 at, float lean, vec4 color) {
    AppendPart(m, *mb::Capsule(radius, length), Pose(at, {0.f, 0.f, lean}), color);
}

// Two legs, the left one first, centred `at.x` to each side of the middle at height `at.y`.
void AppendLegs(host::Mesh& m, float radius, float length, vec2 at, vec4 color) {
    for (const float side : {-1.f, 1.f})
        AppendLimb(m, radius, length, {side * at.x, at.y, 0.f}, 0.f, color);
}

// The player: legs, a torso, a head with a red band; the sword arm is its own mesh so that the
// attack clips can swing it about the right shoulder (0.36, 1.42, 0).
std::unique_ptr<host::Mesh> PlayerBody() {
    auto m = Empty();
    AppendLegs(*m, 0.12f, 0.8f, {0.14f, 0.4f}, kNinja);
    AppendPart(*m, *mb::Capsule(0.29f, 0.85f), Pose({0.f, 1.15f, 0.f}, {}, {1.f, 1.f, 0.75f}),
               kNinja);
    AppendPart(*m, *mb::Cylinder(0.28f, 0.08f), Pose({0.f, 0.92f, 0.f}, {}, {1.f, 1.f, 0.78f}),
               kBand);
    AppendLimb(*m, 0.1f, 0.55f, {-0.36f, 1.2f, 0.f}, -12.f, kNinja);
    AppendPart(*m, *mb::Sphere(0.22f), Pose({0.f, 1.76f, 0.f}), kSkin);
    AppendPart(*m, *mb::Cylinder(0.228f, 0.07f), Pose({0.f, 1.82f, 0.f}), kBand);
    AppendPart(*m, *mb::Box({0.3f, 0.06f, 0.02f}), Pose({0.f, 1.74f, 0.21f}), kNinja);
    return m;
}

// An arm hanging from its shoulder at the origin, the hand at (0, -0.62, 0).
std::unique_ptr<host::Mesh> Arm(vec4 sleeve, vec4 hand) {
    auto m = Empty();
    AppendLimb(*m, 0.1f, 0.6f, {0.f, -0.28f, 0.f}, 0.f, sleeve);
    AppendPart(*m, *mb::Sphere(0.09f), Pose({0.f, -0.62f, 0.f}), hand);
    return m;
}
std::unique_ptr<host::Mesh> PlayerArm() {
    return Arm(kNinja, kSkin);
}

// A sword held at the origin: the grip below, the guard at the origin, the blade up +y.
std::unique_ptr<host::Mesh> Sword() {
    auto m = Empty();
    AppendPart(*m, *mb::Cylinder(0.035f, 0.22f), Pose({0.f, -0.11f, 0.f}), kWood);
    AppendPart(*m, *mb::Box({0.24f, 0.04f, 0.08f}), Pose({0.f, 0.f, 0.f}), kGold);
    AppendPart(*m, *mb::Blade(1.05f, 0.11f, 0.03f), Pose({0.f, 0.02f, 0.f}), kSteel);
    return m;
}

// A thrower: stockier, in a tunic and a straw hat; its throwing arm hangs from (0.4, 1.35, 0).
std::unique_ptr<host::Mesh> ThrowerBody() {
    auto m = Empty();
    AppendLegs(*m, 0.14f, 0.75f, {0.16f, 0.38f}, kTrousers);
    AppendPart(*m, *mb::Capsule(0.34f, 0.85f), Pose({0.f, 1.1f, 0.f}, {}, {1.f, 1.f, 0.8f}),
               kTunic);
    AppendLimb(*m, 0.11f, 0.55f, {-0.4f, 1.1f, 0.f}, -10.f, kTunic);
    AppendPart(*m, *mb::Sphere(0.22f), Pose({0.f, 1.7f, 0.f}), kSkin);
    AppendPart(*m, *mb::Cylinder(0.4f, 0.03f), Pose({0.f, 1.84f, 0.f}), kStraw);
    AppendPart(*m, *mb::Cone(0.22f, 0.22f), Pose({0.f, 1.95f, 0.f}), kStraw);
    return m;
}
std::unique_ptr<host::Mesh> ThrowerArm() {
    return Arm(kTunic, kSkin);
}

// The arena: a grass disc with a stone circle where the player stands; its top at y = 0.
std::unique_ptr<host::Mesh> Ground() {
    auto m = Empty();
    AppendPart(*m, *mb::Cylinder(14.f, 0.2f, 48), Pose({0.f, -0.1f, 0.f}),
               {0.38f, 0.62f, 0.3f, 1.f});
    AppendPart(*m, *mb::Cylinder(2.4f, 0.04f, 40), Pose({0.f, 0.f, 0.f}),
               {0.62f, 0.6f, 0.56f, 1.f});
    AppendPart(*m, *mb::Cylinder(1.6f, 0.06f, 40), Pose({0.f, 0.f, 0.f}),
               {0.7f, 0.68f, 0.63f, 1.f});
    return m;
}

// The throwables: four that differ in size, shape and colour, each with a piece made by the
// cut (two of each piece make the whole). Their flesh colours match their juice effects.
constexpr vec4 kRind{0.16f, 0.5f, 0.2f, 1.f};
constexpr vec4 kMelon{0.94f, 0.28f, 0.33f, 1.f};
constexpr vec4 kApple{0.82f, 0.08f, 0.1f, 1.f};
constexpr vec4 kAppleFlesh{0.98f, 0.93f, 0.76f, 1.f};
constexpr vec4 kOrange{1.f, 0.55f, 0.08f, 1.f};
constexpr vec4 kOrangeFlesh{1.f, 0.74f, 0.32f, 1.f};
constexpr vec4 kBanana{0.98f, 0.86f, 0.22f, 1.f};
constexpr vec4 kBananaFlesh{0.98f, 0.95f, 0.8f, 1.f};

// A watermelon, 0.9 long (x) and 0.7 round.
std::unique_ptr<host::Mesh> Watermelon() {
    auto m = Empty();
    AppendPart(*m, *mb::Sphere(0.5f), Pose({}, {}, {0.9f, 0.7f, 0.7f}), kRind);
    return m;
}
// Half a watermelon, cut across its length: the cut face at x = 0 facing -x.
std::unique_ptr<host::Mesh> WatermelonHalf() {
    auto m = Empty();
    AppendPart(*m, *HalfSphere(0.5f, kRind, kMelon),
               Pose({}, {0.f, 0.f, -90.f}, {0.7f, 0.9f, 0.7f}), vec4(1.f));
    return m;
}

// An apple, 0.5 across, with a stem and a leaf.
std::unique_ptr<host::Mesh> Apple() {
    auto m = Empty();
    AppendPart(*m, *mb::Sphere(0.25f), Pose({}, {}, {1.f, 0.92f, 1.f}), kApple);
    AppendPart(*m, *mb::Cylinder(0.025f, 0.16f), Pose({0.f, 0.28f, 0.f}, {0.f, 0.f, 12.f}), kWood);
    AppendPart(*m, *mb::Sphere(0.06f), Pose({0.06f, 0.3f, 0.f}, {}, {1.4f, 0.3f, 0.7f}), kRind);
    return m;
}
std::unique_ptr<host::Mesh> AppleHalf() {
    auto m = Empty();
    AppendPart(*m, *HalfSphere(0.25f, kApple, kAppleFlesh),
               Pose({}, {0.f, 0.f, -90.f}, {0.92f, 1.f, 1.f}), vec4(1.f));
    return m;
}

// An orange, 0.64 across.
std::unique_ptr<host::Mesh> Orange() {
    auto m = Empty();
    AppendPart(*m, *mb::Sphere(0.32f), Pose({}), kOrange);
    AppendPart(*m, *mb::Sphere(0.04f), Pose({0.f, 0.31f, 0.f}), kRind);
    return m;
}
std::unique_ptr<host::Mesh> OrangeHalf() {
    auto m = Empty();
    AppendPart(*m, *HalfSphere(0.32f, kOrange, kOrangeFlesh), Pose({}, {0.f, 0.f, -90.f}),
               vec4(1.f));
    return m;
}

// A banana, 1.0 long along x and 0.28 thick, bent into three segments.
std::unique_ptr<host::Mesh> Banana() {
    auto m = Empty();
    AppendPart(*m, *mb::Capsule(0.14f, 0.5f), Pose({-0.3f, 0.06f, 0.f}, {0.f, 0.f, 70.f}), kBanana);
    AppendPart(*m, *mb::Capsule(0.14f, 0.45f), Pose({0.f, -0.02f, 0.f}, {0.f, 0.f, 90.f}), kBanana);
    AppendPart(*m, *mb::Capsule(0.14f, 0.5f), Pose({0.3f, 0.06f, 0.f}, {0.f, 0.f, 110.f}), kBanana);
    AppendPart(*m, *mb::Cylinder(0.04f, 0.1f), Pose({0.52f, 0.16f, 0.f}, {0.f, 0.f, 110.f}), kWood);
    return m;
}
// Half a banana, cut in the middle: the cut face at x = 0 facing -x, the half along +x.
std::unique_ptr<host::Mesh> BananaHalf() {
    auto m = Empty();
    AppendPart(*m, *mb::Capsule(0.14f, 0.5f), Pose({0.28f, 0.06f, 0.f}, {0.f, 0.f, 110.f}),
               kBanana);
    AppendPart(*m, *mb::Cylinder(0.14f, 0.2f), Pose({0.1f, -0.02f, 0.f}, {0.f, 0.f, 90.f}),
               kBanana);
    AppendPart(*m, *Disc(0.14f, false), Pose({0.f, -0.02f, 0.f}, {0.f, 0.f, -90.f}), kBananaFlesh);
    return m;
}

constexpr std::array kMeshes{
    NamedMesh{"meshes/PlayerBody", PlayerBody}, NamedMesh{"meshes/PlayerArm", PlayerArm},
    NamedMesh{"meshes/Sword", Sword},           NamedMesh{"meshes/ThrowerBody", ThrowerBody},
    NamedMesh{"meshes/ThrowerArm", ThrowerArm}, NamedMesh{"meshes/Ground", Ground},
    NamedMesh{"meshes/Watermelon", Watermelon}, NamedMesh{"meshes/WatermelonHalf", WatermelonHalf},
    NamedMesh{"meshes/Apple", Apple},           NamedMesh{"meshes/AppleHalf", AppleHalf},
    NamedMesh{"meshes/Orange", Orange},         NamedMesh{"meshes/OrangeHalf", OrangeHalf},
    NamedMesh{"meshes/Banana", Banana},         NamedMesh{"meshes/BananaHalf", BananaHalf},
};

[[maybe_unused]] const bool registered = (Register(), true);

}  // namespace

std::span<const NamedMesh> All() {
    return kMeshes;
}

void Register() {
    for (const NamedMesh& mesh : kMeshes) {
        host::Resources::AddBuilder(
            mesh.name,
            [build = mesh.build]() -> std::unique_ptr<host::DataAsset> { return build(); });
    }
}

}  // namespace content::Meshes
