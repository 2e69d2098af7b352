#pragma once

#include "game/board/grid/Point.h"
#include "game/core/entities/Entity.h"

namespace kelvos {

class BoardCell;
class TransformComponent;

// The places around a building: where attackers stand, where defenders appear, where they patrol.
//
// They lie on ten rings: the cells that touch the footprint, then circles of radius 4 to 12. Each
// counts the attackers sent to it, so that later ones can be sent elsewhere.
class DamageableComponent final : public ComponentBase {
public:
    explicit DamageableComponent(TransformComponent* transform);

    // Lays the rings out afresh; needed whenever the building has been placed or moved.
    void Init();

    // The low corner of the footprint at which an attacker coming from the start should stand.
    BoardCell* FindAttackCell(uint32_t maxRange, int32_t troopWidth, int32_t startX, int32_t startZ,
                              bool allowTroopFanning = false);
    // The centre cell of the next free place, whose low corner is left in `pathCell`.
    BoardCell* FindASafeSpawnSpot(int32_t troopWidth, BoardCell*& pathCell);
    // A free place about a quarter of the way further round; `lastIndex` is the patrol's cursor.
    BoardCell* FindNextPatrolPoint(int32_t troopWidth, int32_t& lastIndex) const;

    void GetCenterPosition(int32_t& x, int32_t& z) const;
    int32_t GetLastSpawnIndex() const { return lastSpawnIndex; }

private:
    static constexpr int32_t RING_COUNT = 10;
    // Ring k, from 1 on, has radius k + RING_RADIUS_OFFSET.
    static constexpr int32_t RING_RADIUS_OFFSET = 3;
    static constexpr int32_t SMALL_BUILDING_AREA = 9;

    struct Place {
        Point cell;
        int32_t squaredDistance = 0;
        int32_t weight = 0;
    };

    void AddFootprintRing();
    void AddCircle(int32_t radius);
    int32_t RingSize(int32_t ring) const { return ringStarts[ring + 1] - ringStarts[ring]; }
    int32_t FindClosetPointIndex(int32_t ring, Point start, uint32_t maxRange) const;
    int32_t GetNumNeightborsToEvaluate(int32_t ring) const;
    Place* FindAlternativePlace(uint32_t maxRange, Point start, int32_t troopWidth, int32_t maxWeight);
    BoardCell* FindNextSafeSpot(int32_t troopWidth, BoardCell*& pathCell, int32_t& lastIndex) const;
    void AdvanceQuadrant(int32_t& lastIndex) const;
    static BoardCell* CellOf(const Place& place, int32_t troopWidth);

    Ref<TransformComponent> transform;
    // All rings, one after another; ring k is from ringStarts[k] up to ringStarts[k + 1].
    std::vector<Place> places;
    std::array<int32_t, RING_COUNT + 1> ringStarts{};
    int32_t lastSpawnIndex = 0;
    int32_t lastAttackIndex = 0;
};

}  // namespace kelvos
