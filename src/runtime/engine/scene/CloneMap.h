#pragma once

namespace kelvos::engine {

// Tells a cloned component which copy stands for which object of the source tree.
class CloneMap {
public:
    void Add(const Object* source, Object* copy) { copies[source] = copy; }

    // The copy of `source`, or `source` itself when it lies outside the cloned tree.
    template <class T>
    T* CopyOf(T* source) const {
        const auto found = copies.find(source);
        return found == copies.end() ? source : static_cast<T*>(found->second);
    }

    template <class T>
    void Remap(Ref<T>& handle) const {
        handle = CopyOf(handle.Get());
    }
    template <class T>
    void Remap(Weak<T>& handle) const {
        handle = CopyOf(handle.Get());
    }
    template <class Handle>
    void Remap(std::vector<Handle>& handles) const {
        for (Handle& handle : handles) {
            Remap(handle);
        }
    }

private:
    std::unordered_map<const Object*, Object*> copies;
};

}  // namespace kelvos::engine
