#pragma once

#include <tsl/ordered_map.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace kelvos {

// A hash map that is walked in insertion order. A walk gives constant pairs: change a value through
// map[key] or Find. Inserting invalidates references, and erasing takes linear time.
template <class Key, class Value>
using OrderedMap = tsl::ordered_map<Key, Value, std::hash<Key>, std::equal_to<Key>,
                                    std::allocator<std::pair<Key, Value>>, std::vector<std::pair<Key, Value>>>;

// A pointer to the value under this key in any kind of map, or null.
template <class Map>
auto* Find(Map& map, const typename Map::key_type& key) {
    auto found = map.find(key);
    if constexpr (requires { found.value(); }) {
        return found == map.end() ? nullptr : &found.value();
    } else {
        return found == map.end() ? nullptr : &found->second;
    }
}

template <class Map>
const typename Map::mapped_type* Find(const Map& map, const typename Map::key_type& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

// A copy of the value under this key, or the fallback (0, an empty text, an empty Ref).
template <class Map>
typename Map::mapped_type GetOr(const Map& map, const typename Map::key_type& key,
                                typename Map::mapped_type fallback = {}) {
    const auto found = map.find(key);
    return found == map.end() ? fallback : found->second;
}

// A copy of the keys, for a walk that changes the map.
template <class Map>
std::vector<typename Map::key_type> KeysOf(const Map& map) {
    std::vector<typename Map::key_type> keys;
    keys.reserve(map.size());
    for (const auto& entry : map) {
        keys.push_back(entry.first);
    }
    return keys;
}

// The size as a signed number, for index loops and arithmetic.
template <class Container>
constexpr int32_t CountOf(const Container& container) {
    return static_cast<int32_t>(std::size(container));
}

// The index of the first equal item, or -1.
template <class List, class Item>
int32_t IndexOf(const List& list, const Item& item) {
    const auto found = std::find(std::begin(list), std::end(list), item);
    return found == std::end(list) ? -1 : static_cast<int32_t>(std::distance(std::begin(list), found));
}

template <class List, class Item>
bool Contains(const List& list, const Item& item) {
    return std::find(std::begin(list), std::end(list), item) != std::end(list);
}

// Removes the first equal item and tells whether there was one.
template <class List, class Item>
bool RemoveFirst(List& list, const Item& item) {
    const auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end()) {
        return false;
    }
    list.erase(found);
    return true;
}

template <class List, class Range>
void Append(List& list, const Range& items) {
    list.insert(list.end(), std::begin(items), std::end(items));
}

}  // namespace kelvos
