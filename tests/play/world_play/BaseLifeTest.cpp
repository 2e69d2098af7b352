/*
 * Runs a home base and watches what moves on it: workers, the starport's shuttle, transport ships,
 * skins and material effects. A test first starts a world, then acts through the controllers that
 * Service holds, then lets game time pass by fixed steps or until a condition is met, and last
 * reads the scene back by object name, entity state or heard events. Static data records are
 * shared with the running game, so where a record's old value matters it is read before the action
 * that changes it. Events count only from the moment an EventTrace is made, which is why traces
 * come before the orders they watch.
 */
#include "game/battle/BattleController.h"
#include "game/battle/CurrentBattle.h"
#include "game/board/EntityController.h"
#include "game/board/EntityFactory.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/TeamType.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/StateComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/grid/BoardController.h"
#include "game/board/views/GeneratorViewComponent.h"
#include "game/combat/specialattacks/SpecialAttack.h"
#include "game/combat/troops/TroopSpawnData.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/IEventObserver.h"
#include "game/core/Service.h"
#include "game/core/math/IntPosition.h"
#include "game/economy/CurrencyCollectionTag.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/StorageSpreadUtils.h"
#include "game/player/Building.h"
#include "game/player/GameConstants.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/CivilianRecords.h"
#include "game/staticdata/records/units/SkinTypeVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/views/world/EntityFlasher.h"
#include "game/views/world/EntityRenderController.h"
#include "game/views/world/SkinController.h"
#include "game/views/world/ViewFader.h"
#include "game/views/world/WorldViewUtils.h"
#include "game/views/world/life/KobitController.h"
#include "game/views/world/life/ShuttleAnim.h"
#include "game/views/world/life/ShuttleController.h"
#include "game/views/world/life/TransportController.h"
#include "game/views/world/life/TransportTroopEffect.h"
#include "play/world_play/WorldFixture.h"
#include "support/PlayerEdits.h"
#include "support/TestBasics.h"

namespace kelvos {

namespace {

// Train and Upgrade go through the contract controller, so their results need game time. Recruit
// only builds the event data, which a test then hands to TransportController itself.
class BaseLife : public BaseViews {
protected:
    // The list is built anew at each call, so a stored result would go stale as workers come and
    // go. Wait conditions therefore call this again instead of capturing it.
    static std::vector<SmartEntity*> Kobits() {
        return EntitiesOf(Service::EntityController->GetNodeList<KobitNode>());
    }

    // What the contract service announces about a unit, without the wait for it.
    ContractEventData* Recruit(const std::string& buildingKey, const std::string& troopUid, DeliveryType delivery) {
        // The contract is not started through ISupportController, so no unit owned by the player
        // stands behind it. Two calls for one building give two separate orders.
        return New<ContractEventData>(New<Contract>(troopUid, delivery, 1, 0.0), game.Entity(buildingKey), true);
    }

    // Starts a real contract: the unit comes out only after its training time, so callers wait for
    // an object or an event.
    void Train(const std::string& buildingKey, const std::string& troopUid) {
        Service::ISupportController->StartTroopTrainContract(RecordOf<TroopTypeVO>(troopUid), game.Entity(buildingKey));
    }

    void Upgrade(const std::string& key) {
        // The target level is looked up from the building as it stands at the time of the call.
        Service::ISupportController->StartBuildingUpgrade(
            Service::BuildingUpgradeCatalog->GetNextLevel(&game.Building(key)), game.Entity(key), false);
    }

    // This can be null while the starport has no shuttle, so callers that cannot count on one test
    // the pointer first. It asks the controller each time because a shuttle may be removed and
    // another one take its place.
    ShuttleAnim* Shuttle() const { return Service::ShuttleController->GetShuttleForStarport(game.Entity(STARPORT)); }
    // The finished vehicle on display is an attachment of the factory's view and not an entity of
    // its own, so counting scene objects is not the way to find it.
    bool ShowsVehicle(const std::string& key) const {
        return game.Entity(key)->SceneObjectViewComp->HasAttachment(TransportController::FACTORY_PRODUCT);
    }
};

TEST_F(BaseLife, AnUpgradeBringsScaffoldingAndAWorkerAndBothLeaveWhenItEnds) {
    game.Start();
    Upgrade(GENERATOR);
    // The count alone would be met while the worker is still walking. Attacking is the state it
    // has while it works on the building.
    game.WaitUntil([] { return Kobits().size() == 1 && Kobits()[0]->StateComp->CurState() == EntityState::Attacking; },
                   "the worker to start work");
    EXPECT_EQ(CountObjects("Scaffold_"), 4);
    game.Screenshot("world-upgrading");

    // The level rises first and the worker then still has to walk home, so the two are awaited in
    // turn. The scaffolding is counted after both.
    game.WaitUntil([&] { return game.Building(GENERATOR).Lvl() == 2; }, "the upgrade", 120s);
    game.WaitUntil([] { return Kobits().empty(); }, "the worker to go home");
    EXPECT_EQ(CountObjects("Scaffold_"), 0);
}

TEST_F(BaseLife, AWorkerCalledBackOnItsWayHomeKeepsItsJobWhenTheHutIsReplaced) {
    game.Start();
    KobitController* workers = Service::KobitController;
    workers->AssignWorkToKobit(game.Entity(STARPORT));
    // Gives the worker time to leave the hut, so that taking its job away sends it back from
    // somewhere on the way.
    game.Advance(5s);
    workers->RemoveWorkFromKobit(game.Entity(STARPORT));
    // The returning worker takes this job, and no second one is made: that is why one worker is
    // expected below, now aiming at the barracks.
    workers->AssignWorkToKobit(game.Entity(BARRACKS));
    // Only the news is sent, carrying the hut's present entity. Handling it must not drop the
    // target given a moment before.
    Service::EventManager->SendEvent(EventId::BuildingReplaced, game.Entity(HUT));
    // An assertion that ends the test here, since the next line reads the first element.
    ASSERT_EQ(Kobits().size(), 1u);
    EXPECT_EQ(Kobits()[0]->KobitComp->Target, game.Entity(BARRACKS));
}

TEST_F(BaseLife, HidingSkipsWorkersWithoutAModelOrATarget) {
    game.Start();
    KobitController* workers = Service::KobitController;
    workers->AssignWorkToKobit(game.Entity(STARPORT));
    game.Advance(1s);
    // No frame runs between this assignment and the hiding, so the second worker is met before it
    // is ready, while the first has had a second to get its model.
    workers->AssignWorkToKobit(game.Entity("bld_11"));
    workers->HideAllNonClearableKobits();
    EXPECT_FALSE(WorldViewUtils::ModelOf(Kobits().at(0))->ActiveSelf());
    workers->ShowAllKobits();
    EXPECT_TRUE(WorldViewUtils::ModelOf(Kobits().at(0))->ActiveSelf());
    // Two workers were sent out and nothing calls either back by hand, so the count falls to one
    // only when a worker leaves by itself.
    game.WaitUntil([] { return Kobits().size() == 1; }, "the worker without a job to go home");
}

TEST_F(BaseLife, TheCollectAllBoostIsAppliedOnceAndAlwaysTakenBack) {
    game.Start();
    // This is the shared record that the boost changes, so the normal speed is kept before the run
    // starts.
    auto* record = RecordOf<CivilianTypeVO>(KobitController::KOBIT_EMPIRE_PRESTIGE_UID);
    const int speed = record->MaxSpeed();
    KobitController* workers = Service::KobitController;
    // Two workers of the same type share one record. A boost applied for each of them would
    // multiply the speed twice: with a factor of 2, a speed of 10 would become 40 and not 20.
    workers->AssignWorkToKobit(game.Entity(STARPORT), true, true, KobitType::Prestige);
    workers->AssignWorkToKobit(game.Entity(BARRACKS), true, true, KobitType::Prestige);
    auto* run = New<CurrencyCollectAllTag>(CollectAllRound{.CurrentBuilding = game.Entity(GENERATOR)}, true);
    workers->StartCollectAllResources(run);
    EXPECT_EQ(record->MaxSpeed(), RoundToInt(static_cast<float>(speed) *
                                             GameConstants::PRESTIGE_KOBIT_RESOURCE_COLLECTION_SPEED_MULTIPLIER));

    // No time has passed since the run began, so no worker has finished its round. The speed must
    // come back even though they vanish in the middle of it.
    workers->DestroyAllKobits();
    game.Advance(2s);
    EXPECT_EQ(record->MaxSpeed(), speed);
}

TEST_F(BaseLife, ACollectedAmountFloatsForTwoSecondsExactly) {
    // Frames of exactly 125 ms: the label's two hundred ticks of 10 ms end with the sixteenth.
    game.options.framesPerSecond = 8;
    game.Start();
    game.Entity(GENERATOR)->GeneratorViewComp->ShowAmountCollectedText(1000, CurrencyType::Credits);
    int frames = 0;
    // The limit of 30 makes a label that never goes away fail the comparison below instead of
    // hanging the loop. The look comes before the step: after 15 frames, or 1875 ms, the label is
    // still up, and after 16, or 2000 ms, it is gone.
    while (game.IsShown("GeneratorCollectLabel") && frames < 30) {
        game.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 16);
}

TEST_F(BaseLife, AUnitWithoutATurningSpeedTurnsAtOnce) {
    game.Start();
    // Set before the assignment, so that the worker is made from a record that already has no
    // turning speed.
    RecordOf<CivilianTypeVO>(KobitController::KOBIT_UID)->SetRotationSpeed(0);
    Service::KobitController->AssignWorkToKobit(game.Entity(STARPORT));
    game.Advance(0.5s);
    SmartEntity* kobit = Kobits().at(0);
    // The direction (0, 1) lies at an angle of PI / 2. A turn spread over time would cover just a
    // part of it in 0.03 seconds, so reaching it in this one call shows that the turn is
    // immediate.
    Service::EntityRenderController->RotateSceneObject(kobit, 0, 1, 0.03f);
    EXPECT_NEAR(kobit->TransformComp->Rotation, PI / 2, 1e-4f);
}

TEST_F(BaseLife, TrainedInfantryWalksToTheStarportAndBoardsOnce) {
    game.Start();
    // Made before the training starts, so that no boarding can slip by unheard.
    const Ref trace = New<EventTrace>(std::initializer_list{EventId::TroopLoadingIntoStarport});
    Train(BARRACKS, "empireRifleman1");
    game.WaitUntil([] { return CountObjects("Troop ") == 1; }, "the rifleman to come out");
    game.Advance(2s);
    game.Screenshot("world-walking");
    game.WaitUntil([&] { return !trace->Heard.empty(); }, "the boarding");
    // The shuttle was still landing, and the news that it has parked must not start the boarding again.
    Service::EventManager->SendEvent(EventId::ShuttleAnimStateChanged, Shuttle());
    game.Advance(0.4s);
    game.Screenshot("world-boarding");
    game.Advance(6s);
    game.Screenshot("world-shuttle");
    // Counted over the whole walk, including the repeated shuttle event, so a second start at
    // either point would show here.
    EXPECT_EQ(trace->Count(EventId::TroopLoadingIntoStarport), 1);
    EXPECT_EQ(CountObjects("Troop "), 0);
    EXPECT_EQ(Shuttle()->State(), ShuttleState::Idle);
}

TEST_F(BaseLife, ABoardingStartsOnceAndFallsSilentAfterItsCleanup) {
    // Troops at home keep the starport's meter, and so its shuttle, from going back to empty.
    game.StartWith([](nlohmann::json& player) { PlayerEdits::SetUnits(player, "troop", "empireRifleman1", 4); });
    auto* rifleman = RecordOf<TroopTypeVO>("empireRifleman1");
    const Ref troop = Service::EntityFactory->CreateTroopEntity(rifleman, TeamType::Defender, {5, 5}, nullptr,
                                                                TroopSpawnMode::Unleashed, false, false, 0, true);
    Service::EntityController->AddEntity(troop);
    const Ref trace = New<EventTrace>(std::initializer_list{EventId::TroopLoadingIntoStarport});
    // The effect is built by hand and gets no path to walk, so the test itself reports the arrival
    // below and thereby picks the moment of boarding.
    const Ref boarding =
        New<TransportTroopEffect>(troop, rifleman, game.Entity(STARPORT), New<ViewFader>(), nullptr, false);
    // Removing the shuttle and setting the same fullness again brings in a new one, whose landing
    // begins at a moment the test can observe.
    Service::ShuttleController->RemoveStarportShuttle(game.Entity(STARPORT));
    StorageSpreadUtils::SetStarportFullnessPercent(
        game.Entity(STARPORT), StorageSpreadUtils::GetStarportFullnessPercent(game.Entity(STARPORT)));
    game.WaitUntil([&] { return Shuttle() && Shuttle()->State() == ShuttleState::Landing; }, "the shuttle");
    // Stops shortly before the landing ends. The shuttle must still be landing when the boarding
    // starts and be parked 0.2 seconds later, so this wait depends on the length of the landing.
    game.Advance(2.85s);

    // It finds the landing shuttle by itself, which then parks while the troop fades.
    trace->Heard.clear();
    boarding->OnTroopReachedPathEnd();
    game.Advance(0.2s);
    EXPECT_EQ(Shuttle()->State(), ShuttleState::Idle);
    boarding->Cleanup();
    // Leaves time for a timer or listener that outlived the cleanup to announce a second boarding.
    game.Advance(1s);
    EXPECT_EQ(trace->Count(EventId::TroopLoadingIntoStarport), 1);
    EXPECT_FALSE(Service::EventManager->IsEventListenerRegistered(boarding, EventId::ShuttleAnimStateChanged));
    // Cleaning up the effect must leave the troop itself whole. The Ref above keeps the entity
    // readable here.
    EXPECT_TRUE(troop->TroopComp);
}

TEST_F(BaseLife, AShuttleRemovedByItsOwnEventStopsThere) {
    // Removes the shuttle from inside the very event that reports its change of state, then stops
    // listening, so it acts on one shuttle only. Removed is a Ref, which keeps the animation
    // readable after the controller has let it go.
    struct Remover final : Object, virtual IEventObserver {
        EatResponse OnEvent(EventId, const Cookie& cookie) override {
            Removed = cookie.As<ShuttleAnim>();
            Removed->PulseOutline();
            Service::ShuttleController->RemoveStarportShuttle(Removed->Starport);
            Service::EventManager->UnregisterObserver(this, EventId::ShuttleAnimStateChanged);
            return EatResponse::Eaten;
        }
        Ref<ShuttleAnim> Removed;
    };
    game.Start();
    const Ref remover = New<Remover>();
    Service::EventManager->RegisterObserver(remover, EventId::ShuttleAnimStateChanged);
    // A full starport calls for a shuttle, and its first change of state sets off the removal.
    StorageSpreadUtils::SetStarportFullnessPercent(game.Entity(STARPORT), 1);
    game.Advance(8s);
    // Shows that the event came at all, and guards the pointer used next.
    ASSERT_TRUE(remover->Removed);
    EXPECT_EQ(remover->Removed->State(), ShuttleState::None);
    EXPECT_EQ(CountObjects(ShuttleController::LANDING_EFFECT), 0);
}

// A base that comes up with a full contraband generator shows the smuggler's ship on its pad, and it stays there
// until a later fill.
TEST_F(BaseLife, AFullContrabandGeneratorKeepsItsShipOnItsPad) {
    game.StartWith([](nlohmann::json& player) {
        // Collected an hour before the game's clock begins: long enough to fill it.
        const int64_t anHourBefore = DateTime(2024, 6, 1, 11).UnixSeconds();
        player["map"]["buildings"].push_back({{"key", "smuggler"},
                                              {"uid", "empireContrabandGenerator1"},
                                              {"x", 10},
                                              {"z", -20},
                                              {"currentStorage", 0},
                                              {"lastCollectTime", anHourBefore}});
    });
    SmartEntity* generator = game.Entity("smuggler");
    // The ship is expected because the generator is full, so without this the looks below would
    // prove nothing.
    ASSERT_GE(generator->BuildingComp->BuildingTO->AccruedCurrency, generator->BuildingComp->BuildingType->Storage());
    game.Advance(3s);
    // The looks fall 3 and 13 seconds after the start, so a ship that shows up and then flies off
    // fails the second one. The number printed tells which look it was.
    for (int look = 0; look < 2; ++look) {
        const ShuttleAnim* ship = Service::ShuttleController->GetShuttleForStarport(generator);
        ASSERT_TRUE(ship) << look;
        EXPECT_TRUE(IsAlive(ship->GameObj.Get())) << look;
        game.Advance(10s);
    }
}

TEST_F(BaseLife, OverlappingFlightsEachCarryTheirVehicleAndClearTheirOwnDust) {
    StartWith({{"f1", "empireFactory1", 4, 7}, {"f2", "empireFactory1", 6, -9}, {"f3", "empireFactory1", -8, 9}});
    const Ref trace = New<EventTrace>(std::initializer_list{EventId::TransportDeparted});
    const auto send = [&](const std::string& factory) {
        Service::TransportController->SpawnTransport(Recruit(factory, "empireSkimmer1", DeliveryType::Vehicle));
    };
    // The starport's shuttle and the transports use the same take-off effect, so this counts the
    // dust of both.
    const auto dust = [] { return CountObjects(ShuttleController::TAKEOFF_EFFECT); };
    send("f1");
    send("f1");  // its ship is still on the way
    game.Advance(3s);
    game.Screenshot("world-hauler");
    send("f2");
    // A flight is heard twice, at its pick-up and at its drop-off. With f1 and f2 under way, the
    // third event is the first drop-off.
    game.WaitUntil([&] { return trace->Heard.size() == 3; }, "the first drop-off");
    game.Advance(1.5s);
    send("f3");
    game.WaitUntil([] { return CountObjects("Transport ") == 0; }, "all ships to leave", 60s);
    // Three flights with two events each make six. The repeated order for f1 adds none, as it came
    // while that factory's ship was still on its way.
    EXPECT_EQ(trace->Heard.size(), 6u);
    // The one cloud that may remain is that of the starport's own shuttle, if there is one. Those
    // of the transports must be gone.
    EXPECT_EQ(dust(), Shuttle() ? 1 : 0);
}

TEST_F(BaseLife, ADispatchThatSendsNoShipLeavesTheFactoryFree) {
    StartWith({{"f", "empireFactory1", 4, 7}});
    ContractEventData* order = Recruit("f", "empireSkimmer1", DeliveryType::Vehicle);
    order->BuildingVO = RecordOf<BuildingTypeVO>("rockSmall1");  // of neither faction
    Service::TransportController->SpawnTransport(order);
    // A request left behind by the dispatch would block the factory for later orders, so the same
    // order has to be accepted here.
    EXPECT_TRUE(Service::TransportController->CountTransportRequest(order));
}

TEST_F(BaseLife, AVehicleCancelledWhileTheShipLeavesNeverAppears) {
    StartWith({{"f", "empireFactory1", 4, 7}});
    const Ref trace = New<EventTrace>(std::initializer_list{EventId::TransportDeparted});
    Train("f", "empireSkimmer1");
    // The first vehicle is the one the ship fetches. This second order is what remains to be
    // cancelled while the ship leaves.
    Train("f", "empireSkimmer1");
    game.Advance(2s);
    EXPECT_TRUE(ShowsVehicle("f"));
    game.Screenshot("world-factory");
    // The first departure heard is the pick-up, so the cancelling falls while the ship is still in
    // flight.
    game.WaitUntil([&] { return !trace->Heard.empty(); }, "the pick-up", 60s);
    Service::ISupportController->CancelTroopTrainContract("empireSkimmer1", game.Entity("f"));
    game.Advance(5s);
    EXPECT_FALSE(ShowsVehicle("f"));
}

TEST_F(BaseLife, ARecruitWithNoCellToStandOnGoesStraightIntoTheMeter) {
    game.Start();
    // A place on the board is clamped to the board, so only a unit wider than the board finds none.
    auto* rifleman = RecordOf<TroopTypeVO>("empireRifleman1");
    // The width belongs to the record shared by the whole game, so it is kept here and put back
    // right after the one call that needs it changed.
    const int32_t realWidth = rifleman->SizeX();
    rifleman->SetSizeX(2 * BoardController::BOARD_SIZE);
    const float before = StorageSpreadUtils::GetStarportFullnessPercent(game.Entity(STARPORT));
    Service::TransportController->SpawnInfantry(Recruit(BARRACKS, "empireRifleman1", DeliveryType::Infantry));
    rifleman->SetSizeX(realWidth);
    // Read at once: the next full redraw counts only what the player owns, and this recruit is made up.
    EXPECT_GT(StorageSpreadUtils::GetStarportFullnessPercent(game.Entity(STARPORT)), before);
    game.Advance(1s);
    EXPECT_EQ(CountObjects("Troop "), 0);
}

TEST_F(BaseLife, AStarshipsSkinLeavesItsRecordWithTheWorld) {
    game.Start();
    SpecialAttackTypeVO* ship = Service::StaticDataController->GetAll<SpecialAttackTypeVO>().front();
    // A copy, because the record's own name is replaced while the skin is on.
    const std::string model = ship->AssetName();
    const uint32_t shots = ship->ShotCount();
    auto* skin = RecordOf<SkinTypeVO>("empireVeteran");
    // Ties the skin to the first ship in the data, whichever that is. Adding 3 to its shots makes
    // the skinned count differ from the plain one whatever that may be.
    skin->SetUnitId(ship->SpecialAttackID());
    skin->SetOverride(New<SkinOverrideTypeVO>());
    skin->Override()->SetShotCount(shots + 3);
    Service::GameStateMachine->SetState(New<EditBaseState>(false));
    Service::CombatController->GetCurrentBattle()->AttackerEquipment = {"empireVeteranKit1"};

    // The second spawn finds a record that already wears the skin. If its values were then saved
    // as the originals, the return home would restore the skin instead of the plain ship.
    for (int call = 0; call < 2; ++call) {
        Service::SkinController->OnEvent(EventId::SpecialAttackSpawned,
                                         New<SpecialAttack>(ship, TeamType::Attacker, IntPosition(0, 0), true));
    }
    EXPECT_EQ(ship->AssetName(), skin->AssetName());
    EXPECT_EQ(ship->ShotCount(), shots + 3);

    HomeState::GoToHomeStateAndReloadMap();
    game.WaitForState<HomeState>();
    EXPECT_EQ(ship->AssetName(), model);
    EXPECT_EQ(ship->ShotCount(), shots);
}

TEST_F(BaseLife, AFlashAndAFadeGiveTheMaterialsBack) {
    game.Start();
    // Read from the turret but also compared with the hut and the barracks, so the three must
    // start with the same shader.
    const std::string plain = ShaderOf(TURRET);
    const Ref flasher = New<EntityFlasher>();
    flasher->AddFlashing(game.Entity(TURRET), 0.3f, 0);
    // Only the last argument differs from the turret's flash. With 0 the flash ends by itself,
    // while with 0.3 it is still going after two seconds and has to be stopped.
    flasher->AddFlashing(game.Entity(BARRACKS), 0.3f, 0.3f);
    int completions = 0;
    New<ViewFader>()->FadeOut(game.Entity(HUT), 0.1f, 0.3f, nullptr, Callback([&] { ++completions; }));
    // Six frames in, both effects are still running, so their temporary shaders can be seen.
    game.Step(6);
    EXPECT_EQ(ShaderOf(TURRET), "Custom/UnlitTexture_Color_Boosted");
    EXPECT_EQ(ShaderOf(HUT), "Custom/UnlitTexture_Fade");
    game.Advance(2s);
    EXPECT_EQ(ShaderOf(TURRET), plain);
    EXPECT_EQ(ShaderOf(HUT), plain);
    // Exactly one call: the fade must neither skip its callback nor repeat it.
    EXPECT_EQ(completions, 1);
    EXPECT_NE(ShaderOf(BARRACKS), plain);
    flasher->RemoveFlashingFromAllEntities();
    EXPECT_EQ(ShaderOf(BARRACKS), plain);
}

}  // namespace

}  // namespace kelvos
