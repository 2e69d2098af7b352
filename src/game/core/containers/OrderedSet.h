#pragma once

namespace kelvos {

void ReportNullOrderedSetItem();

// A set of objects that is walked in the order of adding, with constant-time adding and removal.
template <class T>
class OrderedSet {
public:
    OrderedSet() = default;
    OrderedSet(const OrderedSet&) = delete;
    OrderedSet& operator=(const OrderedSet&) = delete;

    bool Add(T* item) {
        if (Contains(item)) {
            return false;
        }
        dictionary[item] = linkedList.insert(linkedList.end(), item);
        return true;
    }

    bool Remove(const T* item) {
        if (!item) {
            ReportNullOrderedSetItem();
            return true;
        }
        const auto entry = dictionary.extract(item);
        if (entry) {
            linkedList.erase(entry.mapped());
        }
        return !entry.empty();
    }

    void Clear() {
        dictionary.clear();
        linkedList.clear();
    }

    bool Contains(const T* item) const { return dictionary.contains(item); }
    int32_t Count() const { return CountOf(linkedList); }
    T* First() const { return linkedList.empty() ? nullptr : linkedList.front().Get(); }
    T* Last() const { return linkedList.empty() ? nullptr : linkedList.back().Get(); }
    // A copy, for a walk that changes the set.
    std::vector<T*> ToList() const { return {begin(), end()}; }
    auto begin() const { return linkedList.begin(); }
    auto end() const { return linkedList.end(); }

private:
    std::list<Ref<T>> linkedList;
    std::unordered_map<const T*, typename std::list<Ref<T>>::iterator> dictionary;
};

}  // namespace kelvos
