#pragma once

#include <map>
#include <string>
#include <unordered_set>

namespace kelvos {

// How many objects of each type exist, by the type's name: what a level that rose is made of.
class ObjectCensus {
public:
    // Of every object but those left out.
    static ObjectCensus Take(const std::unordered_set<const Object*>& leftOut = {});

    int64_t Of(const std::string& typeName) const;
    // The types of which this census has more than the earlier one, most grown first, such as
    // "SquadMsg +12, UXLabel +3"; empty if none grew.
    std::string GrowthSince(const ObjectCensus& earlier) const;

private:
    std::map<std::string, int64_t> counts;
};

}  // namespace kelvos
