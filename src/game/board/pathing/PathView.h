#pragma once

namespace kelvos {

class BoardCell;
class PathingComponent;

// The leg of its path that a unit is on, and what its model needs to slide along it.
//
// The movement system advances the turn cursor, so the turns are simulation state; the start
// position, the times and the offsets are only shown.
class PathView final : public Object {
public:
    static constexpr uint32_t MAX_TROOPS_PER_CELL = 9;
    static constexpr uint32_t TROOPS_PER_ROW = 3;

    explicit PathView(PathingComponent* pathing);

    void Reset(PathingComponent* pathing);
    void AdvanceNextTurn();

    BoardCell* GetPrevTurn() const { return GetTurn(nextTurnIndex - 1); }
    BoardCell* GetNextTurn() const { return GetTurn(nextTurnIndex); }
    BoardCell* GetNextNextTurn() const { return GetTurn(nextTurnIndex + 1); }
    void GetTroopClusterOffset(float& offsetX, float& offsetZ) const;

    Weak<PathingComponent> PathComponent;
    Vec3 StartPos{};
    // Seconds.
    float TimeToTarget = 0.0f;
    float TimeOnPathSegment = 0.0f;
    // Spreads the units that share a cell, in world units.
    float ClusterOffsetX = 0.0f;
    float ClusterOffsetZ = 0.0f;

private:
    BoardCell* GetTurn(int32_t index) const;

    int32_t nextTurnIndex = -1;
};

}  // namespace kelvos
