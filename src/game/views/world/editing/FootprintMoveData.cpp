namespace kelvos {

FootprintMoveData::FootprintMoveData(SmartEntity* building, float worldAnchorX, float worldAnchorZ, bool canOccupy)
    : Building(building), WorldAnchorX(worldAnchorX), WorldAnchorZ(worldAnchorZ), CanOccupy(canOccupy) {}

}  // namespace kelvos
