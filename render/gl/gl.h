#pragma once

// Every GL call of the renderer goes through libepoxy, which resolves desktop GL and GLES alike.
#include <epoxy/gl.h>
