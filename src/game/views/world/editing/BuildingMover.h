#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/views/camera/input/IUserInputObserver.h"

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class BuildingController;
class BuildingSelector;
class BuildingTypeVO;
class Position;
class SmartEntity;

KELVOS_ENUM(DropKind, JustDrop, CancelPurchase, ConfirmPurchase);

// The base editor's hands: lifts, drags, rotates and lowers the selection, and places buildings
// that are bought, rewarded or taken out of the stash.
class BuildingMover final : public Object, public virtual IUserInputObserver, public virtual IEventObserver {
public:
    static constexpr float LIFT_DISTANCE_WORLD = 3.0f;
    static constexpr int FINGER_ID = 0;

    BuildingMover(BuildingController* buildingController, BuildingSelector* buildingSelector);

    void SetEnabled(bool enabled);
    bool Lifted() const { return lifted; }

    void AutoLiftSelectedBuilding();
    void LiftSelectedBuilding(SmartEntity* building, bool sendLiftedEvent, bool clearPreviousAnchors);
    void MoveLiftedBuilding(SmartEntity* building, Vec3 worldGroundPosition, bool isPartOfSelection = false);
    // Without `affectBoard` an unconfirmed purchase is only put down; the board does not hear of it.
    void LowerLiftedBuilding(DropKind dropKind, bool affectBoard, bool sendLoweredEvent, bool playLoweredSound,
                             bool showContextButtons);
    void EnsureLoweredLiftedBuilding();
    void RotateSelectedBuildings(SmartEntity* anchor);

    void OnStartPurchaseBuilding(SmartEntity* building, bool stampable);
    // On a free cell near the camera; false when there is none.
    bool PlaceNewBuilding(SmartEntity* building);
    // Without a position a free cell is found. False when the board refuses the building.
    bool UnstashBuilding(SmartEntity* building, const Position* position, bool stampable, bool panToBuilding,
                         bool playLoweredSound);

    void DeselectBuildingBeforeCombiningMesh(Ref<SmartEntity>& selectedBuilding, Vec3& offset);
    void SelectBuildingAfterCombiningMesh(SmartEntity* selectedBuilding, Vec3 offset);

    EatResponse OnPress(int id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition) override;
    EatResponse OnDrag(int id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition) override;
    EatResponse OnRelease(int id) override;
    EatResponse OnScroll(float delta, Vec2 screenPosition) override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    // The lowest corner of a footprint.
    struct Cell {
        int x = 0;
        int z = 0;
    };

    // What accompanies the lowering of one building.
    struct Lowering {
        DropKind dropKind = DropKind::JustDrop;
        bool affectBoard = true;
        bool sendLoweredEvent = false;
        bool playLoweredSound = false;
        bool showContextButtons = false;
        std::string tag{};  // travels with the construction contract
    };

    // The additional buildings in order, then the anchor.
    std::vector<SmartEntity*> WholeSelection() const;
    static Cell CellOf(const SmartEntity* building);
    // The ground point under the finger at which the building stands on this cell.
    Vec3 GroundPointFor(SmartEntity* building, Cell cell) const;
    void LiftSelection();
    static bool IsPlaceable(SmartEntity* building, Cell cell);
    bool EntireSelectionIsPlaceable() const;
    bool EntireSelectionOutsideBoard() const;
    void RecordValidCell(SmartEntity* building);
    void ClearPreviousAnchors();
    void ClearTouchState();

    void SwitchAnchorBuildingInSelection(SmartEntity* building);
    void OnTap();
    bool SelectPressedBuilding();
    void DropSelection();

    bool LowerLiftedBuildingHelper(SmartEntity* building, const Lowering& lowering);
    bool LowerOntoBoard(SmartEntity* building, const Lowering& lowering, BuildingTypeVO*& stampNext);
    Cell LastValidCell(SmartEntity* building) const;
    void DestroyCancelledPurchase(SmartEntity* building);
    void SendMultiMoveCommand();

    void BeginPlacement(SmartEntity* building);
    Cell FindCellNearCamera(SmartEntity* building, bool stampable) const;
    void PanTo(Cell cell);
    bool OpensPurchaseCheck(SmartEntity* building);
    bool OpensWorkerCheck(BuildingTypeVO* type);
    void OnConfirmPurchase(bool accept);
    void OnConfirmUnstashStamp(bool accept);
    void OnPayMeForCurrencyResult(const Cookie& result, const Cookie& cookie);
    void OnPayMeForKobitResult(const Cookie& result, const Cookie& cookie);
    void OnPickPlanetResult(const Cookie& result, const Cookie& planet);

    Weak<BuildingController> buildingController;
    Ref<BuildingSelector> buildingSelector;
    bool lifted = false;
    bool canOccupy = false;
    // For each building, the last cell at which the whole selection was valid.
    OrderedMap<Ref<SmartEntity>, Cell> prevValidBoardAnchors;
    Vec2 pressScreenPosition;
    bool dragged = false;
    Ref<SmartEntity> pressedBuilding;
    bool moved = false;
    bool eatDrags = false;
};

}  // namespace kelvos
