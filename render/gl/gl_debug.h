#pragma once

namespace render {

// Routes the driver's KHR_debug messages to the log (errors as errors, the rest as warnings)
// where the context offers them; does nothing otherwise.
void EnableGlDebugOutput();

// The first pending glGetError, or 0; the renderer checks it once per frame in debug builds.
unsigned CheckGlError(const char* where);

}  // namespace render
