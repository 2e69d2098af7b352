/*
 * Plays the editing of a base through taps, drags and buttons, and checks the board, the models
 * and the commands that reach the server. Buildings are moved in edit mode or in the layout tool,
 * which holds its changes back until it saves; purchases and clearings go through the
 * BuildingController. Screen points depend on the camera, so the helpers wait for states and
 * movements before the next touch. Several tests use Force to take a cell behind the player's
 * back, which produces refusals that taps alone would not. Commands are counted after a sync or
 * restart where one might still be waiting to be sent.
 */
#include "game/board/BuildingController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/AssetComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/components/UnitComponents.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardController.h"
#include "game/board/grid/BoardItem.h"
#include "game/board/grid/CollisionFilters.h"
#include "game/core/EventId.h"
#include "game/core/Service.h"
#include "game/economy/rules/Units.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/player/inventory/Inventory.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/sheets/Cell.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/lists/AbstractUXList.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/world/WorldViewUtils.h"
#include "game/views/world/editing/BaseLayoutToolController.h"
#include "game/views/world/editing/BuildingMover.h"
#include "play/world_play/WorldFixture.h"
#include "support/PlayerEdits.h"

namespace kelvos {

namespace {

// Adds the ways into edit mode and the layout tool, and measures for what a lifted, moved or
// stashed building looks like.
class BaseEditing : public BaseViews {
protected:
    static constexpr const char* MULTI_MOVE = "player.building.multimove";

    // A button of the row that the heads-up display shows for the selected building.
    void TapContextButton(const std::string& id) { game.Tap("ButtonContext (ButtonContextParent_" + id + ")"); }

    // Goes the player's way: select, press Move, reach the state. The two seconds at the end let
    // the camera come to rest, because the points that drags start from are taken from where it
    // looks.
    void Edit(const std::string& key) {
        game.TapBuilding(key);
        TapContextButton("Move");
        game.WaitForState<EditBaseState>();
        game.Advance(2s);
    }

    // The tool can only be reached here through edit mode, so the turret is picked first.
    void OpenLayoutTool() {
        Edit(TURRET);
        game.Tap("BtnActivateStash");
        game.WaitForState<BaseLayoutToolState>();
        game.Advance(1s);
        // Closes whatever alerts lie over the tool, one at a time, as there may be several or
        // none. Each gets a second to go before the next look.
        while (Service::ScreenController->GetHighestLevelScreen<AlertScreen>()) {
            game.Back();
            game.Advance(1s);
        }
    }

    // Near the edges of the screen a lifted building pulls the camera along, and the finger with it.
    void BringToTheMiddle(const std::string& key) {
        game.Drag(PointBeside(key),
                  Vec2(static_cast<float>(game.options.width) / 2, static_cast<float>(game.options.height) / 2));
    }

    // The distance is in cells: a turret at (3, 3) dragged by 3 and 1 comes to (6, 4). Both points
    // are worked out before the drag starts, so they fit only as long as the camera stays still.
    void DragBy(const std::string& key, float dx, float dz) { game.Drag(PointBeside(key), PointBeside(key, dx, dz)); }
    bool IsLifted(const std::string& key) const {
        // An exact comparison, so a building that is still on its way up or down does not count as
        // lifted.
        return ModelOf(key)->Position().y == BuildingMover::LIFT_DISTANCE_WORLD;
    }

    // Far beyond the reach of any search for a free cell that starts where the camera looks, until the
    // map pulls the camera back within its bounds in the next frames.
    void LookFarBeyondTheBoard() {
        Service::CameraManager->MainCamera()->Pan({210, 0, 60}, true);
        int32_t x = 0;
        int32_t z = 0;
        Service::CameraManager->MainCamera()->GetLookatBoardCell(x, z);
        // A failed ASSERT leaves just this helper, and the test that called it runs on.
        ASSERT_GT(x, 21 + 41);
    }

    bool SaysTheBaseIsUnfinished() const {
        // Compares whole texts with the title from the language table, so the check does not
        // depend on the wording.
        return std::ranges::count(game.VisibleTexts(), Service::Lang->Get("blt_unfinished_base_title")) > 0;
    }

    // Puts a building on the board at a cell whether or not there is room.
    void Force(const std::string& key, Cell cell) {
        SmartEntity* building = game.Entity(key);
        Board* board = Service::BoardController->Board;
        board->RemoveChild(building->BoardItemComp->BoardItem, true, true);
        board->AddChild(building->BoardItemComp->BoardItem, cell.first, cell.second, building->HealthComp, true, false);
        // The entity keeps its own copy of the cell beside the board's, and both must agree. The
        // model is not moved here.
        std::tie(building->TransformComp->X, building->TransformComp->Z) = cell;
    }
};

TEST_F(BaseEditing, ATapSelectsAndOutlinesAndTheNextTapLetsGo) {
    game.Start();
    // Taken before the first tap, to know what the shader has to return to. The starport is
    // compared with it too, so the two buildings are expected to share it.
    const std::string plain = ShaderOf(TURRET);
    game.TapBuilding(TURRET);
    game.Advance(1s);
    EXPECT_EQ(ShaderOf(TURRET), "Custom/Outline_Unlit");
    EXPECT_TRUE(IsInWorld("Effect_1"));
    game.Screenshot("world-turret-selected");

    // Selecting another building has to undo the first one's outline, and not just add a second.
    game.TapBuilding(STARPORT);
    EXPECT_EQ(Service::BuildingController->SelectedBuilding(), game.Entity(STARPORT));
    EXPECT_EQ(ShaderOf(TURRET), plain);
    game.TapBuilding(STARPORT);
    EXPECT_FALSE(Service::BuildingController->SelectedBuilding());
    EXPECT_EQ(ShaderOf(STARPORT), plain);
    EXPECT_FALSE(IsInWorld("Effect_1"));
}

TEST_F(BaseEditing, ALongPressLiftsAndTheSameFingerMovesAndLowers) {
    game.Start();
    const Ref trace = New<EventTrace>(std::initializer_list{EventId::UserLiftedBuilding, EventId::UserLoweredBuilding,
                                                            EventId::UserLoweredBuildingAudio});
    game.Press(PointBeside(TURRET));
    game.Advance(0.7s);
    game.Screenshot("world-long-press");
    game.Advance(2s);
    ASSERT_TRUE(IsLifted(TURRET));
    // The camera turned to look down on the base while the finger rested, and kept the building under it.
    EXPECT_EQ(CellOf(TURRET), Cell(3, 3));
    // Worked out only now, after the camera has turned; a point taken before the press would lie
    // over another cell.
    const Vec2 target = PointBeside(TURRET, 3, 1);
    game.MoveTo(target);
    game.Step(2);
    game.Screenshot("world-lifted");
    game.Release(target);
    game.Step(2);

    // The same touch lifts and lowers, and a successful lowering is announced as
    // UserLoweredBuilding twice, with the sound's event in between.
    EXPECT_EQ(trace->Heard, (std::vector{EventId::UserLiftedBuilding, EventId::UserLoweredBuilding,
                                         EventId::UserLoweredBuildingAudio, EventId::UserLoweredBuilding}));
    EXPECT_EQ(ModelOf(TURRET)->Position(), WorldViewUtils::FootprintCenter(game.Entity(TURRET)));
    // The cell is read from the game that comes up again, so the move must have been stored and
    // not only shown.
    game.Restart();
    EXPECT_EQ(Sent(MULTI_MOVE), 1);
    EXPECT_EQ(CellOf(TURRET), Cell(6, 4));
}

TEST_F(BaseEditing, OnARefusedPlaceTheBuildingStaysLiftedAndThenReturns) {
    game.Start();
    Edit(TURRET);
    game.Press(PointBeside(TURRET));
    // From (3, 3) this is cell (-1, -1), where the headquarters stands.
    const Vec2 onHeadquarters = PointBeside(TURRET, -4, -4);
    game.MoveTo(onHeadquarters);
    game.Release(onHeadquarters);
    game.Step(2);
    // A refused place ends neither the lift nor the editing, so the player can try again, and
    // nothing is sent.
    EXPECT_TRUE(IsLifted(TURRET));
    EXPECT_EQ(Sent(MULTI_MOVE), 0);
    game.Screenshot("world-refused");

    // A tap on free ground gives up the move, and the building goes back to the cell it came from.
    game.TapCell(6, 7);
    EXPECT_FALSE(IsLifted(TURRET));
    EXPECT_EQ(CellOf(TURRET), Cell(3, 3));
}

TEST_F(BaseEditing, ABuildingThatAlreadyOverlappedIsLoweredWhereItStood) {
    game.Start();
    Edit(TURRET);
    // Now the turret's own cell is taken, so a check for free room would refuse even the place it
    // came from. Lowering it there must work all the same, or the player could not put it down.
    Force("bld_22", {3, 3});
    const int nextNumber = Service::CurrentPlayer->Map->NextBuildingNumber;
    game.TapAt(PointBeside(TURRET));
    EXPECT_FALSE(IsLifted(TURRET));
    EXPECT_EQ(CellOf(TURRET), Cell(3, 3));
    // The board item must have its normal filter again, or other buildings would not collide with
    // it as with one that stands. The next number must not change either, since nothing was
    // bought.
    EXPECT_EQ(game.Entity(TURRET)->BoardItemComp->BoardItem->Filter, CollisionFilters::BUILDING);
    EXPECT_EQ(Service::CurrentPlayer->Map->NextBuildingNumber, nextNumber);
}

TEST_F(BaseEditing, ACancelledPurchaseVanishesAndGivesItsNumberBack) {
    game.Start();
    const int nextNumber = Service::CurrentPlayer->Map->NextBuildingNumber;
    Service::BuildingController->PrepareAndPurchaseNewBuilding(RecordOf<BuildingTypeVO>("empireCreditGenerator1"));
    game.Advance(2s);
    game.Screenshot("world-purchase");
    // Holds on to the model past the cancelling, so that the check below can ask what became of
    // it.
    const Ref model = WorldViewUtils::ModelOf(Service::BuildingController->PurchasingBuilding());
    ASSERT_TRUE(model);
    game.Tap("buttonCancel");
    game.Advance(1s);
    // Either way of vanishing will do, destroyed or switched off. Being alive is asked first,
    // because a destroyed object cannot be asked whether it is active.
    EXPECT_FALSE(IsAlive(model) && model->ActiveSelf());
    EXPECT_EQ(Service::CurrentPlayer->Map->NextBuildingNumber, nextNumber);
    EXPECT_EQ(Sent("player.building.construct"), 0);
}

TEST_F(BaseEditing, APurchaseThatTheBoardRefusesGivesItsPriceBack) {
    game.Start();
    const Inventory* inventory = Service::CurrentPlayer->Inventory;
    const int32_t materials = inventory->GetItemAmount(InventoryStorage::INVENTORY_MATERIALS);
    Service::BuildingController->PrepareAndPurchaseNewBuilding(RecordOf<BuildingTypeVO>("empireCreditGenerator1"));
    game.Advance(2s);
    const TransformComponent* place = Service::BuildingController->PurchasingBuilding()->TransformComp;
    // The place was free when the purchase was offered and is taken before it is accepted, so the
    // refusal comes from the board at the last step.
    Force("bld_22", {place->X, place->Z});
    game.Tap("buttonAccept");
    game.Advance(1s);
    EXPECT_EQ(game.Log().Take("Failed to add building"), 1);
    EXPECT_EQ(inventory->GetItemAmount(InventoryStorage::INVENTORY_MATERIALS), materials);
    EXPECT_FALSE(Service::BuildingController->PurchasingBuilding());
    // Syncs first, so that a command still waiting in the queue would be counted as well.
    game.SyncWithServer();
    EXPECT_EQ(Sent("player.building.construct"), 0);
}

TEST_F(BaseEditing, CreditsBoughtForAClearingThatIsNoLongerSelectedClearNothing) {
    // Without credits the clearing cannot be paid for, and the game offers to buy the missing ones
    // instead.
    game.StartWith([](nlohmann::json& player) { PlayerEdits::SetCurrency(player, "credits", 0); });
    game.TapBuilding("bld_22");
    TapContextButton("Clear");
    game.Advance(1s);
    // Drops the selection while the offer is still open. The payment then finds no building
    // selected and must not clear one from memory.
    Service::BuildingController->EnsureDeselectSelectedBuilding();
    game.Tap("BtnPay");
    game.Advance(1s);
    game.SyncWithServer();
    EXPECT_EQ(Sent("player.building.clear"), 0);
}

TEST_F(BaseEditing, AWallLineMovesAndTurnsAsOneAndKeepsItsArms) {
    // Three walls in a row along x, next to one another, so that each is drawn with arms towards
    // its neighbours. The ending of the asset's name tells which arms those are.
    StartWith({{"a", "empireWall1", 6, 5}, {"b", "empireWall1", 7, 5}, {"c", "empireWall1", 8, 5}});
    EXPECT_TRUE(AssetOf("bld_11").ends_with("-both"));
    EXPECT_TRUE(AssetOf("b").ends_with("-ne"));
    // Has to come before Edit: as long as nothing is lifted, the drag moves the view and leaves
    // the wall where it is.
    BringToTheMiddle("b");
    Edit("b");
    TapContextButton("SelectRow");
    EXPECT_EQ(Service::BuildingController->NumSelectedBuildings(), 3);
    DragBy("b", -2, 2);
    // Moved by (-2, 2) as one piece: the first wall from (6, 5) to (4, 7), the last from (8, 5) to
    // (6, 7).
    EXPECT_EQ(CellOf("a"), Cell(4, 7));
    EXPECT_EQ(CellOf("c"), Cell(6, 7));

    TapContextButton("RotateWall");
    game.Advance(1s);
    game.Screenshot("world-wall-turned");
    EXPECT_TRUE(AssetOf("b").ends_with("-nw"));
    EXPECT_TRUE(AssetOf("a").ends_with("-up1"));
    game.Restart();
    // The line turns about the wall in the middle, which stays at (5, 7). An offset (x, z) becomes
    // (z, -x): the first wall's (-1, 0) turns into (0, 1) and lands on (5, 8), the last one's (1,
    // 0) into (0, -1) and lands on (5, 6).
    EXPECT_EQ(CellOf("a"), Cell(5, 8));
    EXPECT_EQ(CellOf("b"), Cell(5, 7));
    EXPECT_EQ(CellOf("c"), Cell(5, 6));
}

TEST_F(BaseEditing, AWallLineWithoutRoomToTurnStaysLifted) {
    game.Start();
    Edit("bld_14");
    TapContextButton("SelectRow");
    TapContextButton("RotateWall");
    game.Advance(1s);
    // The turn found no room, so the row stays in the hand and nothing is sent.
    EXPECT_TRUE(IsLifted("bld_12"));
    EXPECT_EQ(Sent(MULTI_MOVE), 0);

    // Leaving edit mode with the row still lifted puts the walls back on their old cells, and the
    // walls beside them get their arms back.
    HomeState::GoToHomeState(nullptr, false);
    game.Advance(1s);
    EXPECT_EQ(CellOf("bld_12"), Cell(-2, -3));
    EXPECT_TRUE(AssetOf("bld_11").ends_with("-both"));
}

TEST_F(BaseEditing, TheLayoutToolSendsNothingUntilItSaves) {
    game.Start();
    OpenLayoutTool();
    game.TapBuilding(TURRET);
    DragBy(TURRET, 3, 1);
    // The sync would carry any waiting command along, so the count of zero shows that the move was
    // held back and not merely delayed.
    game.SyncWithServer();
    EXPECT_EQ(Sent(MULTI_MOVE), 0);

    game.Tap("BtnSaveLayout");
    game.Advance(1s);
    game.Screenshot("world-layout-save");
    // Saving takes a confirmation; only after it does the move go out, as one command.
    game.Tap("BtnPrimary_2option");
    game.SyncWithServer();
    game.Restart();
    EXPECT_EQ(Sent(MULTI_MOVE), 1);
    EXPECT_EQ(CellOf(TURRET), Cell(6, 4));
}

// The camera may look at the scenery far beyond the board; a building taken out of the stash must
// still come down on the board.
TEST_F(BaseEditing, AStashedBuildingComesBackOnTheBoardWhereverTheCameraLooks) {
    // In cells, and turned into world units below. Twice the board's size leads off the board from
    // any point on it.
    constexpr float CELLS_BEYOND = 2 * BoardController::BOARD_SIZE;
    game.Start();
    OpenLayoutTool();
    game.TapBuilding(BARRACKS);
    TapContextButton("Stash");
    game.Advance(1s);
    MainCamera* camera = Service::CameraManager->MainCamera();
    const Vec3 away(CELLS_BEYOND * Units::GRID_TO_WORLD, 0, 0);
    // Position and target move by the same distance, so the angle of view stays as it was. The
    // move is then finished at once instead of gliding there over several frames.
    camera->PositionCamera(camera->CurrentCameraPosition() + away);
    camera->PositionLookat(camera->CurrentLookatPosition() + away);
    camera->ForceCameraMoveFinish();

    game.Tap(Concat("CheckboxStash (", Service::CurrentPlayer->Map->GetBuildingByKey(BARRACKS)->Uid, ")"));
    game.Advance(1s);
    const Cell cell = CellOf(BARRACKS);
    // A cell that the board does not have comes back as null, so this tells whether the building
    // stands on the board at all.
    EXPECT_NE(Service::BoardController->Board->GetCellAt(cell.first, cell.second), nullptr);
    EXPECT_GT(ModelOf(BARRACKS)->Position().y, -1);
}

TEST_F(BaseEditing, LeavingTheLayoutToolPutsMovedAndStashedBuildingsBack) {
    game.Start();
    OpenLayoutTool();
    game.TapBuilding(TURRET);
    DragBy(TURRET, 3, 1);
    game.TapBuilding(BARRACKS);
    TapContextButton("Stash");
    // Stashing does not remove the model but sinks it below the ground, so its height shows
    // whether a building is stashed.
    EXPECT_LT(ModelOf(BARRACKS)->Position().y, 0);
    game.Advance(1s);
    game.Screenshot("world-stashed");
    // Called directly, past the button: the tool itself must refuse to save as long as a building
    // is in the stash.
    Service::BaseLayoutToolController->SaveMap();
    EXPECT_EQ(game.Log().Take("still stashed buildings"), 1);
    game.Tap("BtnStashAll");
    game.Advance(1s);
    game.Screenshot("world-all-stashed");

    game.Tap("BtnCancelStash");
    game.Tap("BtnPrimary_2option");
    game.Advance(2s);
    game.SyncWithServer();
    game.Screenshot("world-reverted");
    // Both kinds of change are undone together: the turret goes back from (6, 4), and the barracks
    // return from the stash to their old cell and to ground level.
    EXPECT_EQ(CellOf(TURRET), Cell(3, 3));
    EXPECT_EQ(CellOf(BARRACKS), Cell(-3, 6));
    EXPECT_EQ(ModelOf(BARRACKS)->Position().y, 0);
    EXPECT_TRUE(AssetOf("bld_11").ends_with("-both"));
    EXPECT_EQ(Sent(MULTI_MOVE), 0);
}

TEST_F(BaseEditing, ARevertEndsAlthoughOneBuildingFindsItsCellTaken) {
    game.Start();
    OpenLayoutTool();
    Service::BaseLayoutToolController->StashAllBuildings();
    // Takes a cell while everything is stashed, so that bld_9 cannot return to it during the
    // revert.
    Force("bld_22", {3, 3});
    Service::BaseLayoutToolController->RevertToPreviousMapLayout();
    // Exactly one failure is logged. The checks below show that the revert went on with other
    // buildings instead of stopping at this one.
    EXPECT_EQ(game.Log().Take("Unable to place building from stash.  Building bld_9"), 1);
    game.Log().Take("bld_9");
    EXPECT_EQ(ModelOf("bld_10")->Position().y, 0);
    EXPECT_EQ(ModelOf(BARRACKS)->Position().y, 0);
}

TEST_F(BaseEditing, APurchaseIsOfferedOnTheBoardWhereverTheCameraLooks) {
    game.Start();
    // The purchase follows without a pause, while the camera still looks past the board's edge.
    LookFarBeyondTheBoard();
    Service::BuildingController->PrepareAndPurchaseNewBuilding(RecordOf<BuildingTypeVO>("empireCreditGenerator1"));
    game.Advance(2s);
    SmartEntity* purchase = Service::BuildingController->PurchasingBuilding();
    ASSERT_TRUE(purchase);
    const TransformComponent* place = purchase->TransformComp;
    // The offered place must be one that the board accepts, not merely one inside its bounds; the
    // accepted purchase then shows that it really works.
    EXPECT_TRUE(
        Service::BoardController->Board->CanOccupy(purchase->BoardItemComp->BoardItem, place->X, place->Z, true));
    game.Tap("buttonAccept");
    game.Advance(1s);
    game.SyncWithServer();
    EXPECT_EQ(Sent("player.building.construct"), 1);
}

TEST_F(BaseEditing, BuildingsStashedWhileTheSaveIsConfirmedKeepTheLayoutToolOpen) {
    game.Start();
    OpenLayoutTool();
    // Saving is allowed at this point, as nothing is stashed. The stash fills up only while the
    // question is open, so the answer must check the layout anew.
    game.Tap("BtnSaveLayout");
    game.Advance(1s);
    // The confirmation leaves the panel within reach.
    game.Tap("BtnStashAll");
    game.Advance(1s);
    game.Tap("BtnPrimary_2option");
    game.Advance(1s);
    // The save is refused with a message, the tool stays open with its buildings stashed, and
    // nothing is sent.
    EXPECT_TRUE(SaysTheBaseIsUnfinished());
    EXPECT_TRUE(Service::BaseLayoutToolController->IsBaseLayoutModeActive);
    EXPECT_LT(ModelOf(BARRACKS)->Position().y, 0);
    game.SyncWithServer();
    EXPECT_EQ(Sent(MULTI_MOVE), 0);
}

}  // namespace

}  // namespace kelvos
