/*
 * Checks the buildings of one base against the known types and against each other. CheckBaseMap
 * parses the JSON and hands the buildings in turn to a single checker, whose sets of keys and
 * occupied cells grow along the list. A clash is therefore reported for the later of two
 * buildings, at its own line.
 */
#include "packer/sheets/BaseMapCheck.h"

#include <yaml-cpp/yaml.h>

#include "packer/Diagnostics.h"

namespace kelvos::packer {

namespace {

// Buildings may stand on cells -21 to 20 of either axis.
constexpr int BUILDABLE_HALF_SIZE = 21;

class BaseMapChecker {
public:
    explicit BaseMapChecker(const OrderedMap<std::string, TableRow>& buildingTypes) : buildingTypes(buildingTypes) {}

    void Check(const YAML::Node& building, const Where& where) {
        const auto key = building["key"].as<std::string>();
        const auto uid = building["uid"].as<std::string>();
        const TableRow* type = Find(buildingTypes, uid);
        if (type == nullptr) {
            throw ContentError(where, fmt::format("there is no '{}' in BuildingData", uid));
        }
        // The key is taken before the position is checked, so a building that is rejected further
        // down still holds it.
        if (!keys.insert(key).second) {
            throw ContentError(where, fmt::format("the key '{}' is taken", key));
        }

        const int left = building["x"].as<int>();
        const int top = building["z"].as<int>();
        // The right and bottom ends are exclusive, and a size that is missing or no number counts
        // as 1. At x = 18 a sizex of 3 ends at 21 and fits; at x = 19 it ends at 22 and is
        // refused.
        const int right = left + ParseInt(type->Get("sizex")).value_or(1);
        const int bottom = top + ParseInt(type->Get("sizey")).value_or(1);
        if (std::min(left, top) < -BUILDABLE_HALF_SIZE || std::max(right, bottom) > BUILDABLE_HALF_SIZE) {
            throw ContentError(where, fmt::format("'{}' is outside the buildable area", key));
        }
        for (int x = left; x < right; ++x) {
            for (int z = top; z < bottom; ++z) {
                if (const auto [cell, isFree] = occupants.try_emplace({x, z}, key); !isFree) {
                    throw ContentError(where, fmt::format("'{}' stands on '{}'", key, cell->second));
                }
            }
        }
    }

private:
    const OrderedMap<std::string, TableRow>& buildingTypes;
    std::set<std::string> keys;
    std::map<std::pair<int, int>, std::string> occupants;
};

}  // namespace

// JSON is YAML too, and that reader knows on which line each value stands.
void CheckBaseMap(const std::string& json, const std::string& file,
                  const OrderedMap<std::string, TableRow>& buildingTypes, Diagnostics& diagnostics) {
    // Declared outside the try so that the last handler can still name the line of the building
    // reached.
    Where where{file};
    try {
        const YAML::Node buildings = YAML::Load(json)["map"]["buildings"];
        if (!buildings.IsSequence()) {
            throw ContentError(where, "a base needs a \"map\" with a list of \"buildings\"");
        }
        BaseMapChecker checker(buildingTypes);
        for (const YAML::Node& building : buildings) {
            where.line = building.Mark().line + 1;
            diagnostics.Attempt([&] { checker.Check(building, where); });
        }
    } catch (const YAML::ParserException& error) {
        // yaml-cpp counts lines from 0. This handler must come before the next one, which catches
        // the base class.
        diagnostics.Error({file, error.mark.line + 1}, error.msg);
    } catch (const YAML::Exception&) {
        diagnostics.Error(where, "a building needs a \"key\", a \"uid\" and whole numbers \"x\" and \"z\"");
    }
}

}  // namespace kelvos::packer
