#pragma once

namespace kelvos {

template <class T>
struct ElementPriorityPair {
    T Element{};
    int32_t Priority = 0;
};

// Elements in descending priority, equal ones in the order of adding. T is a value or a Ref.
template <class T>
class PriorityList {
public:
    // Gives the position, or -1 for an empty Ref and for an element met on the way to its place.
    // An element that stands behind that place is therefore listed a second time.
    int32_t Add(const T& element, int32_t priority) {
        if constexpr (requires { element.Get(); }) {
            if (!element) {
                return -1;
            }
        }
        int32_t position = 0;
        for (; position < Count(); ++position) {
            if (list[position].Element == element) {
                return -1;
            }
            if (list[position].Priority < priority) {
                break;
            }
        }
        list.insert(list.begin() + position, {element, priority});
        return position;
    }

    // As Add for each pair in turn, for elements that are neither listed yet nor given twice; a
    // stable sort instead of a search for every one.
    void AddDistinct(std::vector<ElementPriorityPair<T>> pairs) {
        if constexpr (requires { pairs.front().Element.Get(); }) {
            std::erase_if(pairs, [](const auto& pair) { return !pair.Element; });
        }
        std::ranges::move(pairs, std::back_inserter(list));
        std::ranges::stable_sort(list, [](const auto& a, const auto& b) { return b.Priority < a.Priority; });
    }

    int32_t IndexOf(const T& element) const {
        const auto found = std::ranges::find_if(list, [&](const auto& pair) { return pair.Element == element; });
        return found == list.end() ? -1 : static_cast<int32_t>(found - list.begin());
    }

    void RemoveAt(int32_t i) { list.erase(list.begin() + i); }
    void Clear() { list.clear(); }

    int32_t Count() const { return CountOf(list); }
    const ElementPriorityPair<T>& Get(int32_t i) const { return list[i]; }
    const T& GetElement(int32_t i) const { return list[i].Element; }
    int32_t GetPriority(int32_t i) const { return list[i].Priority; }
    auto begin() const { return list.begin(); }
    auto end() const { return list.end(); }

private:
    std::vector<ElementPriorityPair<T>> list;
};

class SmartEntity;

using Int32PriorityList = PriorityList<int32_t>;
using SmartEntityPriorityList = PriorityList<Ref<SmartEntity>>;

}  // namespace kelvos
