/*
 * Writes building positions as JSON: each key becomes a member whose object holds x and z.
 */
#include "game/server/PositionMap.h"

#include "game/staticdata/json/Serializer.h"

namespace kelvos {

void Position::ToJson(Serializer& serializer) const {
    serializer.AddInt("x", X).AddInt("z", Z);
}

void PositionMap::ToJson(Serializer& serializer) const {
    for (const auto& [key, position] : positions) {
        serializer.AddObject(key, position);
    }
}

}  // namespace kelvos
