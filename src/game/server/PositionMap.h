#pragma once

namespace kelvos {

class Serializer;

// A building's place on the grid, as requests write it.
struct Position {
    int32_t X = 0;
    int32_t Z = 0;

    void ToJson(Serializer& serializer) const;
    bool operator==(const Position&) const = default;
};

// The places of several buildings, by key, in the order of adding.
class PositionMap final : public Object {
public:
    void AddPosition(const std::string& id, Position position) { positions[id] = position; }
    // Null when the key is absent; good until the map changes.
    const Position* GetPosition(const std::string& id) const { return Find(positions, id); }
    void ClearAllPositions() { positions.clear(); }

    void ToJson(Serializer& serializer) const;

private:
    OrderedMap<std::string, Position> positions;
};

}  // namespace kelvos
