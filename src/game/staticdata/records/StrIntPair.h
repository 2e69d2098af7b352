#pragma once

namespace kelvos {

// A name with a number: a sound clip and its weight, a unit and its count.
struct StrIntPair {
    std::string StrKey;
    int32_t IntVal = 0;

    bool operator==(const StrIntPair&) const = default;
};

// The guns of a shooter in firing order, and how often each gun occurs in that
// order.
struct SequencePair {
    std::vector<int32_t> GunSequence;
    OrderedMap<int32_t, int32_t> Sequences;
};

}  // namespace kelvos
