#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace EntitySaveSystem::Util {

// A dictionary keyed by exact (ordinal) strings that keeps insertion order: a new key is
// appended, replacing the value of a key keeps its place. Iteration runs in that order.
// Small maps (a record's few keys) are searched linearly; larger ones (the document's
// records) get a hash index so that lookups by id stay cheap for thousands of entries. Below
// the index, a lookup reads one contiguous array: a save collects every record once every
// few seconds, when the caches hold little of it, and hashing plus the index's scattered
// nodes cost it more than comparing a dozen keys.
template <class V>
class OrderedMap {
  public:
    using Entry = std::pair<std::string, V>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    void reserve(size_t count) { entries_.reserve(count); }
    void clear() {
        entries_.clear();
        index_.clear();
        nextSet_ = 0;
    }

    bool Contains(std::string_view key) const { return IndexOf(key) != kMissing; }

    V* Find(std::string_view key) {
        size_t at = IndexOf(key);
        return at == kMissing ? nullptr : &entries_[at].second;
    }
    const V* Find(std::string_view key) const {
        size_t at = IndexOf(key);
        return at == kMissing ? nullptr : &entries_[at].second;
    }

    // Replaces the value in place when the key exists, else appends the pair. The entry after
    // the one set last is tried first, and the first entry once the last was set: a record is
    // collected in the same key order every time, so each value finds its place at the first
    // comparison, the first value of a collection too.
    V& Set(std::string_view key, V value) {
        const size_t next = NextIndex();
        size_t at = next < entries_.size() && entries_[next].first == key ? next : IndexOf(key);
        if (at == kMissing) {
            at = entries_.size();
            Append(std::string(key), std::move(value));
        } else {
            entries_[at].second = std::move(value);
        }
        nextSet_ = at + 1;
        return entries_[at].second;
    }

    // The value that Set(key, ...) would replace when it finds it at the first comparison, else
    // null. Writing a value through it is that Set.
    V* NextToSet(std::string_view key) {
        const size_t next = NextIndex();
        if (next >= entries_.size() || entries_[next].first != key) return nullptr;
        nextSet_ = next + 1;
        return &entries_[next].second;
    }

    // The value under the key, appending a default-constructed one when it is missing.
    V& operator[](std::string_view key) {
        size_t at = IndexOf(key);
        return at != kMissing ? entries_[at].second : Append(std::string(key), V{});
    }

  private:
    static constexpr size_t kMissing = static_cast<size_t>(-1);
    static constexpr size_t kIndexFrom = 16;

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    // Where Set looks first.
    size_t NextIndex() const { return nextSet_ < entries_.size() ? nextSet_ : 0; }

    size_t IndexOf(std::string_view key) const {
        if (!index_.empty()) {
            auto found = index_.find(key);
            return found == index_.end() ? kMissing : found->second;
        }
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].first == key) return i;
        }
        return kMissing;
    }

    V& Append(std::string key, V value) {
        if (!index_.empty()) {
            index_.emplace(key, entries_.size());
        } else if (entries_.size() + 1 == kIndexFrom) {
            index_.reserve(kIndexFrom * 2);
            for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
            index_.emplace(key, entries_.size());
        }
        entries_.emplace_back(std::move(key), std::move(value));
        return entries_.back().second;
    }

    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t, Hash, std::equal_to<>> index_;
    size_t nextSet_ = 0;  // where the next Set looks first
};

}  // namespace EntitySaveSystem::Util
