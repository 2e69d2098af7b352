/*
 * Brings new buildings onto the board: it starts a purchase, takes payment when the lifted
 * building is lowered, and pays back if the board refuses it. A purchase runs through
 * StartPurchaseBuilding, OnLowerLiftedBuilding and CompletePurchase, and the purchasing fields set
 * by the first are what the others rely on. Walls can be stamped in a row, so the last two stamp
 * positions are kept to choose the next. The rest handles rewarded and unstashed buildings and
 * searches for free room.
 */
#include "game/board/BuildingController.h"

#include "game/board/BuildingLookupController.h"
#include "game/board/EntityController.h"
#include "game/board/EntityFactory.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/grid/BoardController.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/math/Rand.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/GameRules.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/BattleRules.h"
#include "game/economy/rules/Spending.h"
#include "game/economy/shared/BuildingRules.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerActions.h"
#include "game/server/commands/BuildingCommands.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/world/WorldController.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/world/editing/BuildingMover.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

SmartEntity* BuildingController::PurchasingBuilding() const {
    return purchasingBuilding ? SelectedBuilding() : nullptr;
}

void BuildingController::PrepareAndPurchaseNewBuilding(BuildingTypeVO* buildingType) {
    EnsureLoweredLiftedBuilding();
    EnsureDeselectSelectedBuilding();
    if (!Service::GameStateMachine->IsIn<EditBaseState>()) {
        Service::GameStateMachine->SetState(New<EditBaseState>(false));
    }
    int32_t stampable = 0;
    // Only walls are stamped here. The count is what may still be bought: with 50 allowed and 42
    // owned, 8 remain. Other types keep 0, which makes CompletePurchase start a regular
    // construction instead of an instant one.
    if (buildingType->Type() == BuildingType::Wall) {
        const BuildingLookupController* lookup = Service::BuildingLookupController;
        stampable = lookup->GetBuildingMaxPurchaseQuantity(buildingType, 0) -
                    lookup->GetBuildingPurchasedQuantity(buildingType);
    }
    StartPurchaseBuilding(buildingType, stampable);
}

SmartEntity* BuildingController::CreateBuildingToPlace(BuildingTypeVO* buildingType) {
    SmartEntity* building = Service::EntityFactory->CreateBuildingEntity(buildingType, true, true, true);
    Service::Logger->DebugFormat("Purchasing building type {0}, ID {1}, W/H {2}x{3}", buildingType->Uid(), building->ID,
                                 buildingType->SizeX(), buildingType->SizeY());
    return building;
}

// A negative quantity still tells the mover that stamping is on but leaves purchasingStampable
// alone, so a row can go on with the count it has left. Zero means a single building, and a
// positive number starts a new row.
void BuildingController::StartPurchaseBuilding(BuildingTypeVO* buildingType, int32_t stampableQuantity) {
    Service::EventManager->SendEvent(EventId::BuildingPurchaseModeStarted);
    SmartEntity* building = CreateBuildingToPlace(buildingType);
    buildingMover->OnStartPurchaseBuilding(building, stampableQuantity != 0);
    purchasingBuilding = true;
    Service::UXController->HUD->ShowContextButtons(building);
    if (stampableQuantity >= 0) {
        purchasingStampable = stampableQuantity;
    }
    purchasingBuildingType = buildingType;
}

// Outside a purchase this just moves the building. For a purchase the result is the new cell, or
// null when it was cancelled or could not be placed; stampNext is set only when another piece
// should follow.
BoardCell* BuildingController::OnLowerLiftedBuilding(SmartEntity* building, int32_t x, int32_t z, bool confirmPurchase,
                                                     BuildingTypeVO*& stampNext, const std::string& tag) {
    stampNext = nullptr;
    // Reads and clears the flag in one step, so events sent from here on find no purchase in
    // progress, and lowering the same building again is a plain move.
    if (!std::exchange(purchasingBuilding, false)) {
        return Service::WorldController->MoveBuildingWithinBoard(building, x, z);
    }
    if (confirmPurchase) {
        return CompletePurchase(building, x, z, stampNext, tag);
    }
    ResetStampLocations();
    Service::EventManager->SendEvent(EventId::BuildingPurchaseCanceled);
    return nullptr;
}

// Pays, places, then records and constructs. Only a building that got a cell enters the player's
// map; without one, no construction starts and no further piece is asked for.
BoardCell* BuildingController::CompletePurchase(SmartEntity* building, int32_t x, int32_t z, BuildingTypeVO*& stampNext,
                                                const std::string& tag) {
    BuildingTypeVO* type = purchasingBuildingType;
    GameUtils::SpendCurrency(type->Credits(), type->Materials(), type->Contraband(), false);
    Service::EventManager->SendEvent(EventId::BuildingPurchaseConfirmed);

    BoardCell* cell = Service::WorldController->AddBuildingHelper(building, x, z, false);
    if (!cell) {
        // The server never hears of this purchase, so the price goes back, whatever the storage holds.
        Inventory* inventory = Service::CurrentPlayer->Inventory;
        inventory->ModifyItemAmountIgnoringLimits(InventoryStorage::INVENTORY_CREDITS, type->Credits());
        inventory->ModifyItemAmountIgnoringLimits(InventoryStorage::INVENTORY_MATERIALS, type->Materials());
        inventory->ModifyItemAmountIgnoringLimits(InventoryStorage::INVENTORY_CONTRABAND, type->Contraband());
        return nullptr;
    }
    Service::CurrentPlayer->Map->Buildings.push_back(building->BuildingComp->BuildingTO);

    if (purchasingStampable == 0) {
        Service::ISupportController->StartBuildingConstruct(type, building, x, z, tag);
        Service::EventManager->SendEvent(EventId::BuildingPurchaseSuccess, building);
        return cell;
    }
    Service::EventManager->SendEvent(EventId::BuildingPurchaseSuccess, building);
    Service::ISupportController->InstantBuildingConstruct(type, building, x, z, tag);
    // With 3 pieces to go, the first two leave 2 and 1, so the same type is offered again and the
    // cell is remembered for the row's direction. The third leaves 0 and stampNext stays null.
    if (--purchasingStampable > 0) {
        stampNext = type;
        SaveLastStampLocation(cell->X, cell->Z);
    }
    return cell;
}

// Spends no currency and sends no purchase events of its own. If the mover reports failure, the
// server is not told either.
void BuildingController::PlaceRewardedBuilding(BuildingTypeVO* buildingType) {
    SmartEntity* building = CreateBuildingToPlace(buildingType);
    if (!buildingMover->PlaceNewBuilding(building)) {
        return;
    }
    // The server places what it granted where the game put it, finished, as the game does. It hears of it after the
    // grant's own command, which a purchase sends once it has granted: so from the next frame.
    const Building* placed = building->BuildingComp->BuildingTO;
    // The values are captured by copy because the callback runs after this method has returned;
    // the position sent is the one at placement.
    const auto tellServer = [key = placed->Key, uid = buildingType->Uid(), position = Position{placed->X, placed->Z},
                             prestige = buildingType->Prestige()](uint32_t, const Cookie&) {
        auto* request = New<BuildingConstructRequest>(key, uid, position, false, true, prestige,
                                                      ServerAction::REWARDED_BUILDING_TAG);
        Service::ServerAPI->Enqueue(New<BuildingConstructCommand>(request));
    };
    Service::ViewTimerManager->CreateViewTimer(0.0f, false, Bind(this, tellServer));
    if (!buildingType->LinkedUnit().empty()) {
        Service::EventManager->SendEvent(EventId::TargetedBundleChampionRedeemed, building);
    }
}

bool BuildingController::PositionUnstashedBuilding(SmartEntity* building, const Position* position,
                                                   bool stampingEnabled, bool panToBuilding, bool playLoweredSound) {
    UnstashStampingEnabled = stampingEnabled;
    return buildingMover->UnstashBuilding(building, position, stampingEnabled, panToBuilding, playLoweredSound);
}

void BuildingController::DisableUnstashStampingState() {
    Service::UXController->MiscElementsManager->HideConfirmGroup();
    ResetStampLocations();
    UnstashStampingEnabled = false;
}

// Shifts the pair along: after stamps at (3, 5) and (4, 5), lastStamp is (4, 5) and
// stampBeforeLast is (3, 5). The count tells a real stamp from the zeroed start values.
void BuildingController::SaveLastStampLocation(int32_t x, int32_t z) {
    stampBeforeLast = std::exchange(lastStamp, {x, z});
    ++stampingValidCount;
}

void BuildingController::ResetStampLocations() {
    lastStamp = {};
    stampBeforeLast = {};
    stampingValidCount = 0;
}

// Extends the row by one cell along the axis on which the last two stamps differ more: after (3,
// 5) and (4, 5) comes (5, 5). Equal distances go along x, and with no stamp yet the caller's x and
// z stay as they are.
void BuildingController::ChooseNextStampLocation(int32_t& x, int32_t& z) const {
    if (stampingValidCount == 0) {
        return;
    }
    // After a single piece the one before is (0, 0), so the row leads away from the middle.
    const int32_t dx = lastStamp.x - stampBeforeLast.x;
    const int32_t dz = lastStamp.z - stampBeforeLast.z;
    x = lastStamp.x;
    z = lastStamp.z;
    if (std::abs(dx) < std::abs(dz)) {
        z += dz < 0 ? -1 : 1;
    } else {
        x += dx < 0 ? -1 : 1;
    }
}

// True means the building had to be shifted to a free cell found on a ring. False covers two
// outcomes: the first candidate was free, or no ring had room, in which case boardX and boardZ
// hold the centre of the search.
bool BuildingController::FindStartingLocation(SmartEntity* building, int32_t& boardX, int32_t& boardZ, int32_t wantedX,
                                              int32_t wantedZ, bool stampable) {
    // The outward direction of each side of a square ring.
    static constexpr std::array<Point, 4> SIDES = {{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
    const auto isFree = [&](int32_t x, int32_t z) {
        const bool checkSkirt = building->BuildingComp->BuildingType->Type() != BuildingType::Blocker;
        return Service::BoardController->Board->CanOccupy(building->BoardItemComp->BoardItem, x, z, checkSkirt);
    };

    // The camera may look at the scenery beyond the board, and a row of stamps may run off it; the
    // search around a cell far outside would never reach the board, so it starts at its nearest cell.
    constexpr int32_t LOWEST = -BoardController::BOARD_SIZE / 2;
    constexpr int32_t HIGHEST = LOWEST + BoardController::BOARD_SIZE - 1;
    boardX = wantedX;
    boardZ = wantedZ;
    if (stampable) {
        ChooseNextStampLocation(boardX, boardZ);
    }
    boardX = std::clamp(boardX, LOWEST, HIGHEST);
    boardZ = std::clamp(boardZ, LOWEST, HIGHEST);
    if (isFree(boardX, boardZ)) {
        return false;
    }
    // Only single buildings get a random shift of the search centre; a row keeps its own cell, so
    // a substitute is sought closest to the row first.
    if (!stampable) {
        boardX += Service::Rand->ViewRangeInt(-GRID_RADIUS, GRID_RADIUS + 1);
        boardZ += Service::Rand->ViewRangeInt(-GRID_RADIUS, GRID_RADIUS + 1);
    }

    for (int32_t radius = 1; radius < BoardController::BUILDABLE_SIZE; ++radius) {
        const int32_t firstSide = Service::Rand->ViewRangeInt(0, CountOf(SIDES));
        for (int32_t i = 0; i < CountOf(SIDES); ++i) {
            const Point side = SIDES[(firstSide + i) % CountOf(SIDES)];
            // The range leaves out its far end, so each corner belongs to one side and no cell of
            // a ring is tried twice. At radius 1 the side {1, 0} covers (1, -1) and (1, 0), and
            // the side {0, 1} covers (1, 1) and (0, 1), relative to the centre.
            for (int32_t along = -radius; along < radius; ++along) {
                const int32_t x = boardX + side.x * radius - side.z * along;
                const int32_t z = boardZ + side.z * radius + side.x * along;
                if (isFree(x, z)) {
                    boardX = x;
                    boardZ = z;
                    return true;
                }
            }
        }
    }
    return false;
}

// Tells whether room exists, not where. The corner runs from -10 to 10 on both axes but stops
// early to keep the far edge within LAST_CELL: a building 3 wide needs x + 2 to be at most
// LAST_CELL.
bool BuildingController::FoundFirstEmptySpaceFor(BuildingTypeVO* buildingType) const {
    constexpr int32_t SEARCH_RADIUS = 10;
    constexpr int32_t LAST_CELL = BoardController::BUILDABLE_SIZE / 2;
    const std::vector<SmartEntity*> placed = EntitiesOf(Service::EntityController->GetNodeList<BuildingNode>());

    for (int32_t z = -SEARCH_RADIUS; z <= SEARCH_RADIUS && z + buildingType->SizeY() - 1 <= LAST_CELL; ++z) {
        for (int32_t x = -SEARCH_RADIUS; x <= SEARCH_RADIUS && x + buildingType->SizeX() - 1 <= LAST_CELL; ++x) {
            const auto inTheWay = [&](const SmartEntity* other) {
                return IsOverlapping(other->BuildingComp->BuildingTO, buildingType, x, z);
            };
            if (std::ranges::none_of(placed, inTheWay)) {
                return true;
            }
        }
    }
    return false;
}

// Compares footprints from the rule records, with the placed building at its recorded map
// position. Both uids must exist in the rule content, since the lookups are dereferenced directly.
bool BuildingController::IsOverlapping(const Building* placed, BuildingTypeVO* buildingType, int32_t x, int32_t z) {
    const Rules::Content& content = GameRules::Content();
    return Rules::Overlaps(*content.Building(buildingType->Uid()), x, z, *content.Building(placed->Uid), placed->X,
                           placed->Z);
}

}  // namespace kelvos
