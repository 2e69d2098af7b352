#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class Building;
class Map;
class Position;
class PositionMap;
class SmartEntity;

// Lets the player stash and rearrange the whole base without server traffic, then save or revert.
class BaseLayoutToolController final : public Object, public virtual IEventObserver {
public:
    // The stashed entities of each building type uid, in stashing order.
    using Stash = OrderedMap<std::string, std::vector<Ref<SmartEntity>>>;

    static constexpr const char* NO_VALID_POSITION_FOR_UNSTASH = "NO_VALID_POSITION_FOR_UNSTASH";

    BaseLayoutToolController();

    void EnterBaseLayoutTool();
    void ExitBaseLayoutTool();
    void UpdateLastSavedMap();
    void PauseContractsOnAllBuildings();
    void ResumeContractsOnAllBuildings();
    void ClearStashedBuildings();
    void RevertToPreviousMapLayout();

    void StashBuilding(SmartEntity* building, bool allowRevert = true);
    void StashAllBuildings();
    void UnstashBuildingByUID(const std::string& uid, bool returnToOriginalPosition, bool stampable, bool panToBuilding,
                              bool playLoweredSound);
    void StampUnstashBuildingByUID(const std::string& uid);
    void SaveMap();

    // Whether the current game state is one of the two layout editors.
    bool IsActive() const;
    const Stash& StashedBuildingMap() const { return stashedBuildingMap; }
    bool IsBuildingStashed(SmartEntity* building) const;
    bool IsBuildingStampable(SmartEntity* building) const;
    bool IsBuildingClearable(SmartEntity* building) const;
    bool IsStashedBuildingListEmpty() const;
    bool IsListOutOfGivenBuilding(const std::string& uid) const;
    bool HasBuildingMoved(Building* record, const Position* position) const;
    int GetBuildingLastSavedX(const std::string& key) const;
    int GetBuildingLastSavedZ(const std::string& key) const;
    // The server knows nothing of moves inside the tool, so checksums must use the saved cells.
    bool ShouldChecksumLastSaveData() const;

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    bool IsBaseLayoutModeActive = false;
    bool IsSavingBaseLayout = false;
    bool ShouldRevertMap = false;
    bool IsQuickStashModeEnabled = false;

private:
    // A stashed model waits out of sight at this height.
    static constexpr float STASH_HEIGHT = -1000.0f;

    Map* GetCurrentMap() const;
    const Position* LastSavedPosition(const std::string& key) const;
    void StashAllMovedBuildings();
    void OnBuildingLowered(SmartEntity* building);
    void OnBuildingQuickStashed(SmartEntity* building);

    Ref<PositionMap> lastSavedMap;
    Stash stashedBuildingMap;
};

}  // namespace kelvos
