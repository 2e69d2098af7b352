#pragma once

namespace kelvos {

// An index over a list whose owner reports each removal, so that a pass skips and repeats nothing:
//     for (miter.Init(CountOf(list)); miter.Active(); miter.Next()) { ...list[miter.Index()]... }
//     miter.Reset();
// For a list of observers, ObserverList does all of this by itself.
class MutableIterator {
public:
    void Init(int32_t newCount) {
        index = 0;
        count = newCount;
    }
    void Reset() { Init(0); }

    bool Active() const { return index < count; }
    void Next() { ++index; }
    int32_t Index() const { return index; }
    int32_t Count() const { return count; }
    // Begins the pass further in; without effect once the pass has moved.
    void SetIndex(int32_t start);

    void OnRemove(int32_t removedIndex);

private:
    int32_t index = 0;
    int32_t count = 0;
};

}  // namespace kelvos
