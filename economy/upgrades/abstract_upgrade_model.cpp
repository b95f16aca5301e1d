/*
 * Registers the abstract price curve asset type, which declares no fields.
 */
#include "economy/upgrades/abstract_upgrade_model.h"

namespace IdleFramework {

HOST_DEFINE_TYPE(AbstractUpgradeModel, "AbstractUpgradeModel", host::NoFields)

}  // namespace IdleFramework
