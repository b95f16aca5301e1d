/*
 * Answers questions about a type by walking from it to its bases, and keeps the registry that
 * finds a type by name.
 */
#include "host/core/type_info.h"

#include <unordered_map>

namespace host {

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        if (t == &other) return true;
    }
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const FieldInfo& f : t->fields) {
            if (f.name == field) return &f;
        }
    }
    return nullptr;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& visit) const {
    if (base) base->ForEachField(visit);
    for (const FieldInfo& f : fields) visit(f);
}

namespace types {
namespace {
std::unordered_map<std::string, const TypeInfo*>& Names() {
    static std::unordered_map<std::string, const TypeInfo*> names;
    return names;
}
}  // namespace

void Register(const TypeInfo& type) {
    // Only the address is kept, so the type must outlive its lookups. A repeated name replaces the
    // earlier entry.
    Names()[type.name] = &type;
}

const TypeInfo* Find(std::string_view name) {
    auto it = Names().find(std::string(name));
    return it == Names().end() ? nullptr : it->second;
}

}  // namespace types
}  // namespace host
