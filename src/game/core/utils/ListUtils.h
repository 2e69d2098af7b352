#pragma once

namespace kelvos::ListUtils {

// The order of a dictionary: letters compare without their case first.
bool ReadsBefore(std::string_view a, std::string_view b);

template <class T>
void SortListBasedOnToString(std::vector<T>& list) {
    std::ranges::stable_sort(list, [](const T& a, const T& b) { return ReadsBefore(Concat(a), Concat(b)); });
}

}  // namespace kelvos::ListUtils
