#pragma once

#include "game/staticdata/records/StrIntPair.h"

namespace kelvos {

// Parses the two cell forms that most levels of a unit repeat, each distinct text only once, so a
// malformed cell is also reported only once. The uid only names the record in the warning.
class ValueObjectController final : public Object {
public:
    ValueObjectController();

    // Quoted names with weights: "shot_a":50,"shot_b":50. Empty for an empty text.
    const std::vector<StrIntPair>& GetStrIntPairs(const std::string& uid, const std::string& blob);
    // Gun numbers between commas. An empty or illegal text gives the single gun 1, with a warning.
    const SequencePair& GetGunSequences(const std::string& uid, const std::string& rawSequence);

private:
    const SequencePair& GetDefaultGunSequence();

    std::unordered_map<std::string, std::vector<StrIntPair>> strIntPairLists;
    std::unordered_map<std::string, SequencePair> sequencePairs;
};

}  // namespace kelvos
