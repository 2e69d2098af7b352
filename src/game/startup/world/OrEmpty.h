#pragma once

namespace kelvos {

// Battle data tells an absent collection from an empty one, because its JSON does. Preloading does not care.
template <class T>
T OrEmpty(const std::optional<T>& collection) {
    return collection.value_or(T());
}

template <class T>
T OrEmpty(const std::shared_ptr<T>& collection) {
    return collection ? *collection : T();
}

}  // namespace kelvos
