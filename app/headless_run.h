#pragma once

#include "app/options.h"

// Plays the scene from content/ on fixed frames of 1/60 s as fast as the machine goes, driven
// by the autoplay when asked, and prints the summary line. Returns the process exit code.
int RunHeadless(const Options& options);
