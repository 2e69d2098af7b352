/*
 * Counts the existing objects by type name and reports which types grew between two counts.
 */
#include "support/ObjectCensus.h"

#include "runtime/base/ExistingObjects.h"

namespace kelvos {

ObjectCensus ObjectCensus::Take(const std::unordered_set<const Object*>& leftOut) {
    ObjectCensus census;
    for (const Object* object : ExistingObjects()) {
        if (!leftOut.contains(object)) {
            ++census.counts[TypeId::Of(object).Name()];
        }
    }
    return census;
}

int64_t ObjectCensus::Of(const std::string& typeName) const {
    const auto found = counts.find(typeName);
    return found == counts.end() ? 0 : found->second;
}

std::string ObjectCensus::GrowthSince(const ObjectCensus& earlier) const {
    std::vector<std::pair<std::string, int64_t>> grown;
    for (const auto& [name, count] : counts) {
        // A type that the earlier census lacks counts from 0 there. With 5 now and 3 before it
        // grew by 2; an equal or smaller count is dropped.
        if (const int64_t more = count - earlier.Of(name); more > 0) {
            grown.emplace_back(name, more);
        }
    }
    // The map yields the names in order, and the stable sort keeps that order among types that
    // grew equally.
    std::stable_sort(grown.begin(), grown.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::string> parts;
    for (const auto& [name, more] : grown) {
        parts.push_back(Concat(name, " +", more));
    }
    return Text::Join(parts, ", ");
}

}  // namespace kelvos
