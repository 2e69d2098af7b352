#pragma once

namespace kelvos {

class SmartEntity;

// The cookie of UserMovedLiftedBuilding.
class FootprintMoveData final : public Object {
public:
    FootprintMoveData(SmartEntity* building, float worldAnchorX, float worldAnchorZ, bool canOccupy);

    const Ref<SmartEntity> Building;
    // The snapped world position of the footprint's lowest corner.
    const float WorldAnchorX;
    const float WorldAnchorZ;
    // Whether the whole selection may stand where it is now.
    const bool CanOccupy;
};

}  // namespace kelvos
