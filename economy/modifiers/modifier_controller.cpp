/*
 * Registers the common modifier base, which has no fields of its own.
 */
#include "economy/modifiers/modifier_controller.h"

namespace IdleFramework {

HOST_DEFINE_TYPE(ModifierController, "ModifierController", host::NoFields)

}  // namespace IdleFramework
