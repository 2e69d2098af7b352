#include "game/core/containers/MutableIterator.h"

namespace kelvos {

void MutableIterator::SetIndex(int32_t start) {
    if (index == 0) {
        index = start;
    }
}

void MutableIterator::OnRemove(int32_t removedIndex) {
    // An element that was appended during the pass is no part of it.
    if (removedIndex >= count) {
        return;
    }
    --count;
    if (index >= removedIndex) {
        --index;
    }
}

}  // namespace kelvos
