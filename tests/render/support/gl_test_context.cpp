#include "tests/render/support/gl_test_context.h"

#include <cstdlib>

namespace render_testing {

render::GlWindow* TestWindow(std::string* whyNot) {
    static std::string error;
    // Kept to the end of the process: closing it would unload the GL driver before the leak
    // check, which could then no longer tell the driver's own blocks from this program's.
    static render::GlWindow* const window = [] {
        // The same pictures on every machine: Mesa's software rasteriser, off screen.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        return render::GlWindow::Open({.title = "render tests", .visible = false, .vsync = false},
                                      error)
            .release();
    }();
    if (whyNot != nullptr) *whyNot = error;
    return window;
}

}  // namespace render_testing

// Under LeakSanitizer: the GL driver keeps some of what it allocates until the process ends
// (compiled shaders, the software rasteriser's threads); those are not this program's leaks.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libLLVM\nleak:libgallium\nleak:swrast_dri\nleak:libEGL\nleak:libGLX\n"
           "leak:libglapi\nleak:libdrm\nleak:dri2\nleak:libX11\nleak:libSDL2\n";
}
