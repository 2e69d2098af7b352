#pragma once

namespace kelvos::engine {

// The components of one kind that are running, in order of creation. They enter in OnEnable and
// leave in OnDisable.
template <class T>
class Roster {
public:
    void Add(T* member) { members[member->InstanceId()] = member; }
    void Remove(const T* member) { members.erase(member->InstanceId()); }

    // A copy, so members may come and go during a walk.
    std::vector<T*> All() {
        std::vector<T*> all;
        all.reserve(members.size());
        for (auto entry = members.begin(); entry != members.end();) {
            if (T* member = entry->second.Get()) {
                all.push_back(member);
                ++entry;
            } else {
                entry = members.erase(entry);
            }
        }
        return all;
    }

private:
    std::map<int32_t, Weak<T>> members;
};

}  // namespace kelvos::engine
