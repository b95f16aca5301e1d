#pragma once

#include <memory>

#include "save/document/saved_entity_data.h"
#include "save/util/ordered_map.h"

namespace EntitySaveSystem {

// The whole saved state: one record per saved entity, by entity id, in insertion order.
// A null record stands for the literal null in a stored document. Records are shared so that
// a saved entity's reference stays valid when the document it came from is replaced, and a
// copy of a SaveData shares its records with the original.
class SaveData {
  public:
    Util::OrderedMap<std::shared_ptr<SavedEntityData>> entities;
};

}  // namespace EntitySaveSystem
