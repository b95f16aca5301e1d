/*
 * Builds the DataAsset type description once, on first use, and shares it.
 */
#include "host/core/data_asset.h"

namespace host {

const TypeInfo& DataAsset::StaticType() {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = "DataAsset";
        return t;
    }();
    return info;
}

}  // namespace host
