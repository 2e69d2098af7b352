#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class Entity;
class Footprint;
class FootprintMoveData;
class SmartEntity;

// Draws the footprints while the base is edited: one mesh under all standing buildings, and one
// that follows each lifted building.
class EditBaseController final : public Object, public virtual IEventObserver {
public:
    EditBaseController();

    void Enable(bool enable);
    // The world position of the centre of a building that stands on this cell.
    static void BuildingBoardToWorld(Entity* building, int32_t boardX, int32_t boardZ, float& worldX, float& worldZ);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    static constexpr float TILE_SIZE = 3.0f;

    void AddAllLoweredFootprints();
    void RemoveAllLoweredFootprints();
    void ResetLoweredFootprints();
    void AddLoweredFootprint(SmartEntity* building);
    void AddLiftedFootprint(SmartEntity* building);
    void RemoveLiftedFootprint(SmartEntity* building);
    void RemoveAllLiftedFootprints();
    void MoveLiftedFootprint(const FootprintMoveData& moveData);

    Ref<Footprint> loweredFootprint;
    OrderedMap<Ref<SmartEntity>, Ref<Footprint>> liftedFootprints;
};

}  // namespace kelvos
