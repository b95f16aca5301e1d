#pragma once

namespace host {
class Engine;
}

namespace render_testing {

// A small scene that uses every layer the renderer draws: a lit ground with shadows, a
// character and flying objects of the procedural shapes, one alpha and one additive particle
// effect, and a HUD canvas (scaled from 1080x1920) with a panel, labels, a ring reticle, a
// radial fill, a rounded button, a clipped list and a faded group.
void BuildShowcaseScene(host::Engine& engine);

}  // namespace render_testing
