#pragma once

#include "game/board/grid/Point.h"
#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/server/PositionMap.h"
#include "game/staticdata/json/Serializer.h"

namespace kelvos {

class BoardCell;
class Building;
class BuildingMover;
class BuildingSelector;
class BuildingTypeVO;
class ContractEventData;
class EntityShaderSwapper;
class SmartEntity;

// The service behind editing the base: selecting and moving, buying and placing, clearing
// obstacles, and replacing a building's entity when its record changes.
//
// Walls are bought by "stamping": each confirmed piece offers the next one in line.
class BuildingController final : public Object, public virtual IEventObserver {
public:
    // For StartPurchaseBuilding: go on with the stamping run that is under way.
    static constexpr int32_t KEEP_STAMPABLE_QUANTITY = -1;

    BuildingController();

    void EnterSelectMode();
    void EnterMoveMode(bool autoLiftSelectedBuilding);
    void ExitAllModes();

    SmartEntity* SelectedBuilding() const;
    void SetSelectedBuilding(SmartEntity* building);
    int32_t NumSelectedBuildings() const;
    std::vector<SmartEntity*> GetAdditionalSelectedBuildings() const;
    void SelectAdjacentWalls(SmartEntity* building);
    void RotateCurrentSelection(SmartEntity* building);
    void CancelEditModeTimer();
    void EnsureDeselectSelectedBuilding();
    void EnsureLoweredLiftedBuilding();
    void RedrawRadiusForSelectedBuilding();
    BuildingMover* GetBuildingMoverForCombineMeshManager() const;
    bool IsLifted(SmartEntity* building) const;

    void HighlightBuilding(SmartEntity* building);
    void ClearBuildingHighlight(SmartEntity* building);
    void UpdateBuildingHighlightForPerks(SmartEntity* building);
    // Every building that glows for a perk, so that those whose perks have ended stop.
    void UpdatePerkHighlightedBuildings();

    bool IsPurchasing() const { return purchasingBuilding; }
    SmartEntity* PurchasingBuilding() const;
    void PrepareAndPurchaseNewBuilding(BuildingTypeVO* buildingType);
    void StartPurchaseBuilding(BuildingTypeVO* buildingType, int32_t stampableQuantity);
    // Called by the mover. Answers where the building now stands, or null; `stampNext` becomes the
    // record to offer next, or null.
    BoardCell* OnLowerLiftedBuilding(SmartEntity* building, int32_t x, int32_t z, bool confirmPurchase,
                                     BuildingTypeVO*& stampNext, const std::string& tag);
    void PlaceRewardedBuilding(BuildingTypeVO* buildingType);
    bool PositionUnstashedBuilding(SmartEntity* building, const Position* position, bool stampingEnabled,
                                   bool panToBuilding, bool playLoweredSound);
    void DisableUnstashStampingState();

    // Finds a free cell near the wanted one. Answers true only when it had to search for it.
    bool FindStartingLocation(SmartEntity* building, int32_t& boardX, int32_t& boardZ, int32_t wantedX, int32_t wantedZ,
                              bool stampable);
    void ChooseNextStampLocation(int32_t& x, int32_t& z) const;
    void SaveLastStampLocation(int32_t x, int32_t z);
    void ResetStampLocations();
    // Whether a reward building would fit somewhere near the middle of the base.
    bool FoundFirstEmptySpaceFor(BuildingTypeVO* buildingType) const;

    void StartClearingSelectedBuilding();
    void ConfirmClearingBuilding(SmartEntity* building);

    // Both answer the entity that has taken the building's place.
    SmartEntity* UpdateBuildingOnMap(SmartEntity* building);
    SmartEntity* ReplaceBuildingAfterTOChange(SmartEntity* building);
    void CheckStarportFullness(SmartEntity* building);

    void SuppressHqCelebrations() { allowHqCelebration = false; }
    void AllowHqCelebrations();
    void OnHQUpgraded();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    bool UnstashStampingEnabled = false;

private:
    static constexpr int32_t GRID_RADIUS = 2;

    SmartEntity* CreateBuildingToPlace(BuildingTypeVO* buildingType);
    BoardCell* CompletePurchase(SmartEntity* building, int32_t x, int32_t z, BuildingTypeVO*& stampNext,
                                const std::string& tag);
    static bool IsOverlapping(const Building* placed, BuildingTypeVO* buildingType, int32_t x, int32_t z);
    SmartEntity* SelectedClearable() const;
    void ClearWhenWorkerIsFree(SmartEntity* building);
    void OnPayMeForCurrencyResult(const Cookie& result, const Cookie& cookie);
    void OnPayMeForKobitResult(const Cookie& result, const Cookie& cookie);
    void OnContractCompleted(ContractEventData* data);

    Ref<BuildingSelector> buildingSelector;
    Ref<BuildingMover> buildingMover;
    Ref<EntityShaderSwapper> entityShaderSwapper;

    bool purchasingBuilding = false;
    Ref<BuildingTypeVO> purchasingBuildingType;
    // How many more pieces the stamping run may place.
    int32_t purchasingStampable = 0;
    Point lastStamp;
    Point stampBeforeLast;
    int32_t stampingValidCount = 0;

    bool allowHqCelebration = true;
    bool cachedHqCelebration = false;
};

}  // namespace kelvos
