#pragma once

#include <memory>
#include <string>

#include "render/gl_window.h"

namespace render_testing {

// One hidden window with a GL context for the whole test program (off screen without a
// display); nullptr, with the reason, where none can be made.
render::GlWindow* TestWindow(std::string* whyNot = nullptr);

}  // namespace render_testing

// Skips the test, saying why, where this machine cannot make a GL context at all.
#define SKIP_WITHOUT_GL()                                                            \
    do {                                                                             \
        std::string whyNot;                                                          \
        if (render_testing::TestWindow(&whyNot) == nullptr) {                        \
            GTEST_SKIP() << "No OpenGL context can be made here (" << whyNot << ")"; \
        }                                                                            \
    } while (false)
