#pragma once

namespace kelvos {

// Observers in descending priority, which may come and go while the list is walked: nobody is skipped
// or called twice, and a newcomer waits for the next walk. Walks may nest, and allocate nothing.
template <class T>
class ObserverList {
public:
    // Ignores null and an observer that is listed already; tells whether it was added.
    bool Add(T* observer, int32_t priority = 0) {
        if (!observer || Contains(observer)) {
            return false;
        }
        const auto place = std::ranges::find_if(entries, [&](const Entry& entry) { return entry.priority < priority; });
        const ptrdiff_t index = place - entries.begin();
        entries.insert(place, Entry{observer, priority, ++additions});
        for (Walk* walk = walks; walk; walk = walk->outer) {
            walk->next += index < walk->next ? 1 : 0;
        }
        return true;
    }

    bool Remove(const T* observer) {
        const auto found = Locate(observer);
        if (found == entries.end()) {
            return false;
        }
        const ptrdiff_t index = found - entries.cbegin();
        entries.erase(found);
        for (Walk* walk = walks; walk; walk = walk->outer) {
            walk->next -= index < walk->next ? 1 : 0;
        }
        return true;
    }

    // Also ends every running walk.
    void Clear() { entries.clear(); }

    bool Contains(const T* observer) const { return Locate(observer) != entries.end(); }
    bool Empty() const { return entries.empty(); }

    // Calls visit(T*) for each observer. A visit that returns a bool ends the walk with false.
    template <class Visit>
    void ForEach(Visit visit) {
        Walk walk{.next = 0, .outer = walks};
        const ScopedValue running(walks, &walk);
        const uint64_t lastAddition = additions;
        while (walk.next < std::ssize(entries)) {
            const Entry& entry = entries[walk.next++];
            T* observer = entry.observer;
            if (entry.addition > lastAddition || !observer) {
                continue;
            }
            if constexpr (std::is_void_v<decltype(visit(observer))>) {
                visit(observer);
            } else if (!visit(observer)) {
                return;
            }
        }
    }

private:
    struct Entry {
        Ref<T> observer;
        int32_t priority;
        uint64_t addition;
    };
    struct Walk {
        ptrdiff_t next;
        Walk* outer;
    };

    auto Locate(const T* observer) const {
        return std::ranges::find_if(entries, [&](const Entry& entry) { return entry.observer.Get() == observer; });
    }

    std::vector<Entry> entries;
    Walk* walks = nullptr;
    uint64_t additions = 0;
};

}  // namespace kelvos
