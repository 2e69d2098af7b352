/*
 * Plays battles through the game harness and then calls the combat controllers directly, so that
 * one rule at a time can be measured. A test lands a unit by tapping, hands a shot, a starship, a
 * stun or a death to a controller, lets game time run on, and reads healths, states, the log or
 * what an observer has gathered. Those observers register with the event manager as they are made
 * and see just what follows, so they have to exist before the event they are to catch. Tests stand
 * on one of two bases: scouting on until an opponent's base fits, or a battle already begun with
 * three riflemen. Some edit static records, conditions or constants that later spawns read, which
 * makes the order of edit, spawn and restore matter.
 */
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/TeamType.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/HealthComponent.h"
#include "game/board/components/ShieldComponents.h"
#include "game/board/components/ShooterComponent.h"
#include "game/board/components/TrackingComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/components/TrapComponent.h"
#include "game/board/components/TroopComponent.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/combat/attack/AttackFSM.h"
#include "game/combat/attack/ShooterController.h"
#include "game/combat/conditions/AbstractCondition.h"
#include "game/combat/conditions/VictoryConditionController.h"
#include "game/combat/damage/Bullet.h"
#include "game/combat/damage/HealthController.h"
#include "game/combat/damage/HealthFragment.h"
#include "game/combat/damage/ProjectileController.h"
#include "game/combat/damage/ShieldController.h"
#include "game/combat/specialattacks/SpecialAttackController.h"
#include "game/combat/targeting/Target.h"
#include "game/combat/troops/SquadTroopAttackController.h"
#include "game/combat/troops/SummonController.h"
#include "game/combat/troops/TroopAbilityController.h"
#include "game/combat/troops/TroopController.h"
#include "game/combat/troops/TroopSpawnData.h"
#include "game/core/EventManager.h"
#include "game/core/IEventObserver.h"
#include "game/core/math/Rand.h"
#include "game/core/time/SimTimeEngine.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/Units.h"
#include "game/player/GameConstants.h"
#include "game/player/values/Buff.h"
#include "game/startup/states/BattleStartState.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/missions/ConditionVO.h"
#include "game/staticdata/records/units/BuffTypeVO.h"
#include "game/staticdata/records/units/ProjectileTypeVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/SummonRecords.h"
#include "game/staticdata/records/units/TroopAbilityVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "play/views_play/ViewsFixture.h"

namespace kelvos {
namespace {

// Keeps the troops that come onto the board, and their uids, in order.
class PlacedTroops final : public Object, public virtual IEventObserver {
public:
    // Landings before this moment are missed, so a test makes the observer after the units it
    // doesn't want to see and before those it does.
    PlacedTroops() { Service::EventManager->RegisterObserver(this, {EventId::TroopPlacedOnBoard}); }

    EatResponse OnEvent(EventId, const Cookie& cookie) override {
        // Held by Ref, since a test may ask about a troop after it has been killed, as the
        // summoner test does. Both lists grow together: the same index means the same troop.
        Troops.emplace_back(cookie.As<SmartEntity>());
        Uids.push_back(cookie.As<SmartEntity>()->TroopComp->TroopType->Uid());
        // Answers NotEaten, as each observer here does, so that the event is still there for the
        // others that listen to it.
        return EatResponse::NotEaten;
    }

    std::vector<Ref<SmartEntity>> Troops;
    std::vector<std::string> Uids;
};

// Counts the deaths of each entity.
class Deaths final : public Object, public virtual IEventObserver {
public:
    Deaths() { Service::EventManager->RegisterObserver(this, {EventId::EntityKilled}); }

    EatResponse OnEvent(EventId, const Cookie& cookie) override {
        // The first death makes the entry and counts it from zero, so an entity killed twice reads
        // 2.
        ++counts[cookie.As<SmartEntity>()];
        return EatResponse::NotEaten;
    }

    // An entity without an entry reads 0. That also holds for one that died before this observer
    // was made, so a later 1 would mean that it was killed again.
    int Of(SmartEntity* entity) const { return GetOr(counts, Ref(entity)); }

private:
    OrderedMap<Ref<SmartEntity>, int> counts;
};

// Counts the impacts of shots of one projectile type.
class Impacts final : public Object, public virtual IEventObserver {
public:
    explicit Impacts(std::string projectileUid) : projectileUid(std::move(projectileUid)) {
        Service::EventManager->RegisterObserver(this, {EventId::ProjectileImpacted});
    }

    EatResponse OnEvent(EventId, const Cookie& cookie) override {
        // Compares the uid of the projectile's record, so bombs of one type add up whichever unit
        // or starship let them go.
        Count += cookie.As<Bullet>()->ProjectileType->Uid() == projectileUid ? 1 : 0;
        return EatResponse::NotEaten;
    }

    int Count = 0;

private:
    std::string projectileUid;
};

// Counts the shots of one shooter.
class ShotsOf final : public Object, public virtual IEventObserver {
public:
    explicit ShotsOf(SmartEntity* shooter) : shooter(shooter) {
        Service::EventManager->RegisterObserver(this, {EventId::EntityAttackedTarget});
    }

    EatResponse OnEvent(EventId, const Cookie& cookie) override {
        // Compares the entity itself, not its type: other riflemen firing beside it add nothing.
        Count += cookie.As<SmartEntity>() == shooter ? 1 : 0;
        return EatResponse::NotEaten;
    }

    int Count = 0;

private:
    Ref<SmartEntity> shooter;
};

// Keeps the troops that the player put down, in order.
class DeployedTroops final : public Object, public virtual IEventObserver {
public:
    DeployedTroops() { Service::EventManager->RegisterObserver(this, {EventId::TroopDeployed}); }

    EatResponse OnEvent(EventId, const Cookie& cookie) override {
        Troops.emplace_back(cookie.As<SmartEntity>());
        return EatResponse::NotEaten;
    }

    std::vector<Ref<SmartEntity>> Troops;
};

// The trap of the opponent's base of that kind, of either faction, or none.
SmartEntity* TrapOfType(const std::string& kind) {
    for (SmartEntity* entity : EntitiesOf(Service::EntityController->GetNodeList<TrapNode>())) {
        // The kind includes its closing number: "TurretTrap1" fits a uid that ends in exactly
        // that, but not one that ends in "TurretTrap10".
        if (entity->BuildingComp->BuildingType->Uid().ends_with(kind)) {
            return entity;
        }
    }
    return nullptr;
}

// Battles against whichever opponent first has what a test needs.
// Bases of the opponents that a search finds, which a test scouts until one has what it needs.
class Opponents : public Views {
protected:
    // Scouts the next opponents, six at most, until `found`; the test then checks that it was.
    void ScoutOnUntil(const std::function<bool()>& found) {
        // Asks before each tap, so a first opponent that fits is kept. After the sixth tap the
        // count ends the loop without asking again, which is why the caller has to look once more
        // for itself.
        for (int opponent = 0; opponent < 6 && !found(); ++opponent) {
            game.Tap("ButtonNextBattle");
            game.WaitForState<BattleStartState>();
            game.Advance(2s);
        }
    }
};

TEST_F(Opponents, ATurretTrapThatPopsUpIsAliveAndTakesAim) {
    StartWithArmy();
    Scout();
    ScoutOnUntil([] { return TrapOfType("TurretTrap1") != nullptr; });
    // Looked up anew after the scouting, since each opponent brings a base of its own. It is null
    // if none of them had the trap, and the next line then ends the test.
    const Ref<SmartEntity> trap = TrapOfType("TurretTrap1");
    ASSERT_TRUE(trap);
    Choose(RIFLEMAN);
    // Lands the riflemen in the trap's own column, at row -21, so that they come down in line with
    // it.
    game.Hold(game.PointOfCell(static_cast<float>(trap->TransformComp->X), -21), 3s);
    // The long limit leaves the riflemen time to walk from the landing row to the trap.
    game.WaitUntil([&] { return trap->TrapComp->CurrentState() == TrapState::Active; }, "the trap to spring", 90s);
    EXPECT_GT(trap->HealthComp->Health, 0);
    // The component is tested before its target, so a turret that has no shooter yet counts as
    // still waiting instead of being read through null.
    game.WaitUntil([&] { return trap->ShooterComp && trap->ShooterComp->Target(); }, "the turret to take aim", 10s);
}

TEST_F(Opponents, ADropshipIsRefusedWhereItWouldLandUnderAShield) {
    StartWithArmy();
    Scout();
    const auto hasDome = [] { return !Service::EntityController->GetNodeList<ShieldGeneratorNode>()->Empty(); };
    ScoutOnUntil(hasDome);
    Choose(RIFLEMAN);
    // Lands a rifleman first, so that the drops below are asked for in a battle that has begun.
    game.TapAt(LandingPoint());

    // Touched outside every dome, but the nearest place for the troops lies under one.
    const ShieldController& shields = *Service::ShieldController;
    SpecialAttackTypeVO* dropship = RecordOf<SpecialAttackTypeVO>("empireDropship1");
    // The search for a landing place depends on how wide the unit is that the ship carries, so the
    // width is taken from the ship's linked unit and not from the ship.
    const int32_t width = RecordOf<TroopTypeVO>(dropship->LinkedUnit())->SizeX();
    int tried = 0;
    // Goes through columns and rows from -23 to 22, which is 46 by 46 or 2116 cells.
    for (int32_t x = -23; x <= 22; ++x) {
        for (int32_t z = -23; z <= 22; ++z) {
            const Vec3 touched = Units::BoardToWorldVec({x, z});
            const std::optional<IntPosition> landing =
                Service::TroopController->FindValidDropShipTroopPlacementCell({x, z}, width);
            // Keeps a cell only if the touched point is clear of the domes and the troops would
            // still land under one. The test for an empty landing stands before the one that reads
            // its value, because a cell may have no landing place at all.
            if (shields.IsTargetCellUnderShield(touched) || !landing ||
                !shields.IsTargetCellUnderShield(Units::BoardToWorldVec(*landing))) {
                continue;
            }
            ++tried;
            // A refused drop changes nothing for the next cell, so the whole board can be tried in
            // one battle.
            EXPECT_FALSE(
                Service::SpecialAttackController->DeploySpecialAttack(dropship, TeamType::Attacker, touched, true))
                << x << "," << z;
        }
    }
    // Without this the test would pass on a base where no cell has its landing place under a dome,
    // having checked nothing.
    EXPECT_GT(tried, 0);
}

TEST_F(Opponents, ADomeTakesTheBlastsMeantForWhatItCoversUnlessTheyPassThroughShields) {
    StartWithArmy();
    Scout();
    // Gives the first generator of the base now on show, or null where there is none. It is called
    // again after each scouting, as a pointer kept from the last base would be of no use.
    const auto generator = [] {
        const auto generators = EntitiesOf(Service::EntityController->GetNodeList<ShieldGeneratorNode>());
        return generators.empty() ? nullptr : generators.front();
    };
    ScoutOnUntil([&] { return generator() != nullptr; });
    const Ref<SmartEntity> covered = generator();
    ASSERT_TRUE(covered);
    Choose(RIFLEMAN);
    game.TapAt(LandingPoint());
    game.Advance(1s);
    // The dome is an entity with a health of its own, apart from its generator's, so the loop
    // below can tell which of the two a blast has hurt.
    const Ref<SmartEntity> dome = covered->ShieldGeneratorComp->ShieldBorderEntity;
    ASSERT_TRUE(dome);

    // Each pair is a projectile and whether the dome should take its blast: "mortarShell" is
    // stopped, "trapBomb" goes through.
    for (const auto& [projectile, domeHit] : {std::pair("mortarShell", true), std::pair("trapBomb", false)}) {
        // Both healths are read again for each projectile, since the shell before has already
        // lowered one of them.
        const int32_t coveredBefore = covered->HealthComp->Health;
        const int32_t domeBefore = dome->HealthComp->Health;
        const ShotSource source{.Payload = HealthFragment(nullptr, HealthType::Damaging, 100),
                                .Team = TeamType::Attacker,
                                .ProjectileType = RecordOf<ProjectileTypeVO>(projectile)};
        const TransformComponent& place = *covered->TransformComp;
        // Aims at a place, the middle of the generator, and not at an entity. What gets hurt is
        // thus decided where the blast comes down.
        Service::ProjectileController->SpawnProjectileForTargetPosition(source, 100, place.CenterGridX(),
                                                                        place.CenterGridZ());
        game.Advance(0.3s);
        // The two checks are opposites, so exactly one of the pair may lose health. For
        // "mortarShell" the dome must drop and the generator must not; for "trapBomb" it is the
        // other way round.
        EXPECT_EQ(dome->HealthComp->Health < domeBefore, domeHit) << projectile;
        EXPECT_EQ(covered->HealthComp->Health < coveredBefore, !domeHit) << projectile;
    }
}

TEST_F(Opponents, AnAceBehindItsBulwarkTakesHalfTheDamage) {
    constexpr const char* ACE = "empireAce1";
    game.StartWith([](nlohmann::json& player) { PlayerEdits::SetUnits(player, "hero", ACE, 1); });
    Scout();
    Choose(ACE);
    game.TapAt(LandingPoint());
    SmartEntity* ace = nullptr;
    for (SmartEntity* entity : EntitiesOf(Service::EntityController->GetNodeList<TroopNode>())) {
        // Runs through the whole list and keeps the last match. The player brought just one ace,
        // so there is only one to find.
        ace = entity->TroopComp->TroopType->Uid() == ACE ? entity : ace;
    }
    ASSERT_TRUE(ace);
    // Fires one shot of 400 at the ace from four cells away and returns the health it cost.
    // Returning the loss instead of the health left lets the second shot be compared with the
    // first, although the ace is already hurt by then.
    const auto damageOfAShot = [&] {
        const ShotSource source{.Payload = HealthFragment(nullptr, HealthType::Damaging, 400),
                                .Team = TeamType::Defender,
                                .ProjectileType = RecordOf<ProjectileTypeVO>("rovuzHeavyBolt")};
        const Target target{ace, ace->TransformComp->X, ace->TransformComp->Z,
                            Units::BoardToWorldVec({ace->TransformComp->X, ace->TransformComp->Z})};
        const int32_t before = ace->HealthComp->Health;
        Service::ProjectileController->SpawnProjectileForTarget(source, 100, ace->TransformComp->X + 4,
                                                                ace->TransformComp->Z, target, false);
        // The flight takes 100 ms, so the shot has landed well within these 200.
        game.Advance(0.2s);
        return before - ace->HealthComp->Health;
    };
    // Has to be measured before the ability is switched on, as it is the measure for the shielded
    // shot.
    const int32_t plain = damageOfAShot();
    Service::TroopAbilityController->UserActivateAbility(ace->ID);
    game.Advance(0.5s);
    const int32_t shielded = damageOfAShot();
    // If the plain shot did nothing, a shielded shot that did nothing would be near half of it,
    // and the next check would prove nothing.
    EXPECT_GT(plain, 0);
    // Halving whole numbers may round either way, hence the tolerance of 1: a loss of 401 gives
    // 200 here, and 201 passes too.
    EXPECT_NEAR(shielded, plain / 2, 1);
}

TEST_F(Opponents, AWallCrusherSkipsQueuedWallsThatOthersHaveDestroyedButNotTheWallBeforeThem) {
    constexpr const char* ACE = "empireAce1";
    game.StartWith([](nlohmann::json& player) { PlayerEdits::SetUnits(player, "hero", ACE, 1); });
    Scout();
    const auto walls = [] { return EntitiesOf(Service::EntityController->GetNodeList<WallNode>()); };
    // Four walls are needed: one as the current target and three queued behind it.
    ScoutOnUntil([&] { return walls().size() >= 4; });
    Choose(ACE);
    game.TapAt(LandingPoint());
    SmartEntity* ace = nullptr;
    for (SmartEntity* entity : EntitiesOf(Service::EntityController->GetNodeList<TroopNode>())) {
        ace = entity->TroopComp->TroopType->Uid() == ACE ? entity : ace;
    }
    ASSERT_TRUE(ace);
    const std::vector<SmartEntity*> line = walls();
    ASSERT_GE(line.size(), 4u);

    // As when the crusher's path was found and other units then knocked some of its walls down.
    SecondaryTargetsComponent& secondary = *ace->SecondaryTargetsComp;
    // Sets the crusher's state by hand: line[0] is being crushed, and line[1] to line[3] wait in
    // that order.
    secondary.CurrentWallTarget = line[0];
    secondary.WallTargets = {Ref(line[1]), Ref(line[2]), Ref(line[3])};
    for (SmartEntity* fallen : {line[0], line[1]}) {
        Service::HealthController->KillEntity(fallen);
    }
    // The current wall and the first queued one are both down, so line[1] is passed over and
    // line[2] becomes the current target. It leaves the queue as it does so, and only line[3]
    // remains there.
    EXPECT_EQ(Service::ShooterController->GetTroopWallCrushingTarget(ace), line[2]);
    EXPECT_EQ(secondary.WallTargets.size(), 1u);

    // The walls behind the current one fell: the current one still stands in the way, step after step.
    Service::HealthController->KillEntity(line[3]);
    // Asks three times because each call might take something from the queue. With line[2]
    // standing, the call must give it back each time, though the wall queued behind it is gone.
    for (int step = 0; step < 3; ++step) {
        EXPECT_EQ(Service::ShooterController->GetTroopWallCrushingTarget(ace), line[2]) << step;
    }
    // Once it is crushed, the fallen ones behind it are passed, not crushed again.
    const Ref deaths = New<Deaths>();
    Service::HealthController->KillEntity(line[2]);
    // With the current wall down, only the fallen line[3] is queued. It is taken out and passed
    // over, which leaves no target and an empty queue.
    EXPECT_EQ(Service::ShooterController->GetTroopWallCrushingTarget(ace), nullptr);
    // The counter was made after line[3] fell, so a single death here would be a second one.
    EXPECT_EQ(deaths->Of(line[3]), 0);
    EXPECT_TRUE(secondary.WallTargets.empty());
}

TEST_F(Opponents, AStarshipDrawsTheSameFromTheSimulationWhetherOrNotItsModelCame) {
    std::vector<RandSimSeed> after;
    for (const char* model : {"bomber_emp-ani", "no_such_ship"}) {
        // Each pass plays in a game of its own, so nothing that the first starship did can change
        // the draws of the second.
        game.Quit();
        game.StartWith([](nlohmann::json& player) { PlayerEdits::SetUnits(player, "troop", RIFLEMAN, 20); });
        Scout();
        SpecialAttackTypeVO* bomber = RecordOf<SpecialAttackTypeVO>("empireBomber1");
        // Changes the record before the ship is sent, so that the ship goes looking for this
        // model.
        bomber->SetAssetName(model);
        // Both passes start from the same seeds, set right before the starship is sent. Draws made
        // earlier, while starting or scouting, thus don't count.
        Service::Rand->SetSimSeed({.SimSeedA = 12345, .SimSeedB = 67890});
        ASSERT_TRUE(Service::SpecialAttackController->DeploySpecialAttack(bomber, TeamType::Attacker,
                                                                          Units::BoardToWorldVec({0, 0}), true));
        game.Advance(8s);
        // The seeds left after eight seconds tell how far the random numbers have been used up. A
        // single extra draw in one pass would leave other seeds and, in a replay, another battle
        // from there on.
        after.push_back(Service::Rand->SimSeed());
    }
    EXPECT_EQ(after.front(), after.back());
    // Shows that the second model really was missing; otherwise both passes would have tested the
    // same thing.
    EXPECT_GT(game.Log().Take("no_such_ship"), 0);
}

// A battle against the first opponent, begun with a few riflemen beside its base.
class Combat : public Views {
protected:
    // The observer is made once the game runs but before the first tap, so that it sees all three
    // landings. The closing check lets the tests take the front of the list without asking whether
    // it is empty.
    void SetUp() override {
        StartWithArmy();
        deployed = New<DeployedTroops>();
        Scout();
        Choose(RIFLEMAN);
        for (int i = 0; i < 3; ++i) {
            game.TapAt(LandingPoint());
        }
        ASSERT_EQ(deployed->Troops.size(), 3u);
    }

    void ExpectShotsTurnedBackToShowNoHit(std::initializer_list<uint32_t> flightTimes);

    Ref<DeployedTroops> deployed;
};

TEST_F(Combat, AStunEndsWhenItsTimeIsUp) {
    AttackFSM* fsm = deployed->Troops.front()->ShooterComp->AttackFSM;
    // Waits for a real attack, so that the stun breaks into one instead of meeting an idle
    // rifleman.
    game.WaitUntil([&] { return fsm->IsAttacking(); }, "the first rifleman's attack", 60s);
    fsm->Stun(500);
    // Kept only to compare by identity: the stun lasts as long as the machine still points at this
    // same state.
    const TimeLockedState* stunned = fsm->CurrentTimeLockedState;
    game.Advance(0.3s);
    // 300 ms into a stun of 500 it must still hold; after another second, 1300 ms in all, it must
    // have given way.
    EXPECT_EQ(fsm->CurrentTimeLockedState, stunned);
    game.Advance(1s);
    EXPECT_NE(fsm->CurrentTimeLockedState, stunned);
}

TEST_F(Combat, AWideTroopForcedOntoTheLowestCornerStandsOnTheBoard) {
    TroopTypeVO* wide = RecordOf<TroopTypeVO>("empireSkimmer1");
    // The case needs an even width, which has no middle cell. With a width of 2, a footprint moved
    // down by half its width from -23 would begin at -24, off the board.
    ASSERT_EQ(wide->SizeX() % 2, 0);
    SmartEntity* troop = Service::TroopController->SpawnTroop(wide, TeamType::Attacker, {-23, -23},
                                                              TroopSpawnMode::Unleashed, true, true);
    ASSERT_TRUE(troop);
    // Its transform holds the lower corner of its footprint.
    const TransformComponent& place = *troop->TransformComp;
    EXPECT_GE(place.X, -23);
    EXPECT_GE(place.Z, -23);
    // Lets the troop act from the corner for a while, so that a place which only fails once it
    // moves shows here too.
    game.Advance(5s);
}

TEST_F(Combat, SquadTroopsLandTheWidestFirstAndEqualOnesByUid) {
    const Ref placed = New<PlacedTroops>();
    // Listed as a replay's map might list them, in no particular order.
    const CountMap donated = {{"empireRifleman1", 1}, {"empireSkimmer1", 1}, {"empireRaider1", 1}, {"empireHeavy1", 1}};
    Service::SquadTroopAttackController->DeploySquadTroops({-4, -21}, donated);
    game.Advance(5s);
    // The skimmer is the widest and comes first. The other three are equally wide and follow by
    // uid: "empireHeavy1", then "empireRaider1" before "empireRifleman1", as "Ra" sorts before
    // "Ri".
    EXPECT_EQ(placed->Uids,
              (std::vector<std::string>{"empireSkimmer1", "empireHeavy1", "empireRaider1", "empireRifleman1"}));
}

TEST_F(Combat, AShortConditionSetIsPaddedWithItsLastAndAnEmptyOneStaysEmpty) {
    VictoryConditionController& victory = *Service::VictoryConditionController;
    ConditionVO* first = victory.GetDefaultConditions().front();
    // One condition has to become three active ones, the same one repeated. An empty set has no
    // last condition to repeat and so stays at 0.
    for (const auto& [set, expected] :
         {std::pair(std::vector<ConditionVO*>{}, size_t{0}), std::pair(std::vector<ConditionVO*>{first}, size_t{3})}) {
        victory.ActivateConditionSet(set);
        EXPECT_EQ(victory.ActiveConditions.size(), expected);
    }
    victory.CancelCurrentConditions();
}

// A type name that names nothing is reported once, when the condition is made, not at every kill or landing.
TEST_F(Combat, AnUnknownTypeNameInAConditionIsReportedOnce) {
    // Two rows name types that don't exist, "hq" and "soldier". The other two share the word
    // "any", once for buildings and once for units, to show that the same word can be good in one
    // kind of condition and unknown in the other.
    LoadSheet<ConditionVO>("Conditions",
                           "uid,condition_type,prepare_string\n"
                           "lowerHq,DestroyBuildingType,1|hq\nsoldiers,DeployUnitType,9|soldier\n"
                           "many,DestroyBuildingType,99|any\nanyone,DestroyUnitType,99|any\n");
    VictoryConditionController& victory = *Service::VictoryConditionController;
    // Drops the conditions that the battle brought along, so that just the four from the sheet are
    // active when buildings fall and troops land.
    victory.CancelCurrentConditions();
    victory.ActivateConditionSet({RecordOf<ConditionVO>("lowerHq"), RecordOf<ConditionVO>("soldiers"),
                                  RecordOf<ConditionVO>("many"), RecordOf<ConditionVO>("anyone")});
    // Taking a line also removes it from the log, so what is counted after the kills and landings
    // below can only be new.
    EXPECT_EQ(game.Log().Take("Original Value: hq"), 1);
    EXPECT_EQ(game.Log().Take("Original Value: soldier"), 1);
    // A troop has no type "any": that too is reported once; a building's "any" is a type of its own.
    EXPECT_EQ(game.Log().Take("Original Value: any"), 1);

    const auto buildings = EntitiesOf(Service::EntityController->GetNodeList<BuildingNode>());
    ASSERT_GE(buildings.size(), 3u);
    // Three destroyed buildings and two landed riflemen make the conditions look at their types
    // again and again, which is when a name read anew each time would fill the log.
    for (size_t i = 0; i < 3; ++i) {
        Service::HealthController->KillEntity(buildings[i]);
    }
    Choose(RIFLEMAN);
    game.TapAt(LandingPoint());
    game.TapAt(LandingPoint());
    game.Advance(1s);
    EXPECT_EQ(game.Log().Take("Enum value"), 0);
    victory.CancelCurrentConditions();
}

TEST_F(Combat, AShotIsDeflectedInTheBattleByAHeroWhoseAbilityDeflects) {
    const Ref placed = New<PlacedTroops>();
    Choose(HERO);
    game.TapAt(LandingPoint());
    ASSERT_EQ(placed->Uids.size(), 1u);
    SmartEntity* hero = nullptr;
    for (SmartEntity* entity : EntitiesOf(Service::EntityController->GetNodeList<TroopNode>())) {
        hero = entity->TroopComp->TroopType->Uid() == HERO ? entity : hero;
    }
    ASSERT_TRUE(hero);
    // Two abilities that differ only in the buff they put on the hero, so that a difference in the
    // outcome comes from the buff.
    LoadSheet<TroopAbilityVO>("HeroAbilities",
                              "uid, selfBuff, gunSequence:commas\ndeflecting, buffDeflect, 1\nplain, buffBulwark, 1\n");

    struct Case {
        const char* ability;
        bool active;
        const char* projectile;
        bool hurts;
    };
    // The first row has all that a deflection needs, and each other row takes one thing away: the
    // active ability, the deflecting buff, or a projectile that can be turned back.
    const Case cases[] = {
        {"deflecting", true, "rovuzBolt", false},
        {"deflecting", false, "rovuzBolt", true},
        {"plain", true, "rovuzBolt", true},
        {"deflecting", true, "rovuzHeavyBolt", true},
    };
    for (const Case& row : cases) {
        hero->TroopComp->AbilityVO = RecordOf<TroopAbilityVO>(row.ability);
        // Sets the mode on the component directly, not through the ability controller, so each row
        // has exactly the state it names.
        hero->TroopComp->IsAbilityModeActive = row.active;
        const ShotSource source{.Payload = HealthFragment(nullptr, HealthType::Damaging, 10),
                                .Team = TeamType::Defender,
                                .ProjectileType = RecordOf<ProjectileTypeVO>(row.projectile)};
        Target target;
        target.TargetEntity = hero;
        target.TargetBoardX = hero->TransformComp->X;
        target.TargetBoardZ = hero->TransformComp->Z;
        const int32_t before = hero->HealthComp->Health;
        Service::ProjectileController->SpawnProjectileForTarget(source, 100, hero->TransformComp->X + 5,
                                                                hero->TransformComp->Z, target, false);
        game.Advance(0.2s);
        // Compares with the health from just before this shot, since the rows share one hero and
        // earlier shots have already hurt it.
        EXPECT_EQ(hero->HealthComp->Health < before, row.hurts)
            << row.ability << " " << row.active << " " << row.projectile;
    }
    hero->TroopComp->IsAbilityModeActive = false;
}

// Counts the hits that the view shows for the shots of one shooter, and all the shots that it shows turned back.
class ShownHits final : public Object, public virtual IEventObserver {
public:
    explicit ShownHits(SmartEntity* shooter) : shooter(shooter) {
        Service::EventManager->RegisterObserver(this,
                                                {EventId::ProjectileViewImpacted, EventId::ProjectileViewDeflected});
    }

    EatResponse OnEvent(EventId id, const Cookie& cookie) override {
        // A deflection counts whoever fired the shot. An impact has to carry the watched shooter,
        // so hits by the rest of the base are left out.
        if (id == EventId::ProjectileViewDeflected) {
            ++Deflected;
        } else if (cookie.TryAs<SmartEntity>() == shooter.Get()) {
            ++Hits;
        }
        return EatResponse::NotEaten;
    }

    int Hits = 0;
    int Deflected = 0;

private:
    Ref<SmartEntity> shooter;
};

// The same battle at 60 frames a second.
class CombatAt60 : public Combat {
protected:
    void SetUp() override {
        // Has to come before the base's SetUp, which starts the game with these options.
        game.options.framesPerSecond = 60.0;
        Combat::SetUp();
    }
};

// Whichever frame the battle's impact falls in, a shot that a hero turns back is shown turned back, never as a hit.
void Combat::ExpectShotsTurnedBackToShowNoHit(std::initializer_list<uint32_t> flightTimes) {
    // Lands a hero and gives it an active deflecting ability, then fires one shot at it for each
    // flight time from a building that has no gun. Each shot must be shown as turned back, with no
    // hit shown for that building.
    Choose(HERO);
    game.TapAt(LandingPoint());
    SmartEntity* hero = nullptr;
    for (SmartEntity* entity : EntitiesOf(Service::EntityController->GetNodeList<TroopNode>())) {
        hero = entity->TroopComp->TroopType->Uid() == HERO ? entity : hero;
    }
    ASSERT_TRUE(hero);
    LoadSheet<TroopAbilityVO>("HeroAbilities", "uid, selfBuff, gunSequence:commas\ndeflecting, buffDeflect, 1\n");
    hero->TroopComp->AbilityVO = RecordOf<TroopAbilityVO>("deflecting");
    hero->TroopComp->IsAbilityModeActive = true;
    // A shooter of the defence that fires nothing of its own.
    SmartEntity* shooter = nullptr;
    for (SmartEntity* building : EntitiesOf(Service::EntityController->GetNodeList<BuildingNode>())) {
        // Keeps the first building that fits, as later ones fail on the test for an empty
        // `shooter`. Since it neither shoots nor springs, a hit shown for it could only come from
        // the shots fired here.
        shooter = !shooter && !building->ShooterComp && !building->TrapComp ? building : shooter;
    }
    ASSERT_TRUE(shooter);
    for (const uint32_t flightMs : flightTimes) {
        // A new counter for each flight time, so that its numbers start from zero and belong to
        // this shot.
        const Ref shown = New<ShownHits>(shooter);
        const ShotSource source{.Payload = HealthFragment(shooter, HealthType::Damaging, 10),
                                .Team = TeamType::Defender,
                                .Attacker = shooter,
                                .ProjectileType = RecordOf<ProjectileTypeVO>("rovuzBolt")};
        Target target;
        target.TargetEntity = hero;
        target.TargetBoardX = hero->TransformComp->X;
        target.TargetBoardZ = hero->TransformComp->Z;
        Service::ProjectileController->SpawnProjectileForTarget(source, flightMs, hero->TransformComp->X + 5,
                                                                hero->TransformComp->Z, target, false);
        // Longer than the longest flight asked for, 216 ms, so that the shot has arrived before
        // the counts are read.
        game.Advance(0.3s);
        // At least one and not exactly one, because shots of the base's own guns that the hero
        // turns back are counted here as well.
        EXPECT_GE(shown->Deflected, 1) << flightMs;
        EXPECT_EQ(shown->Hits, 0) << flightMs;
        // Gives what is still on show time to end before the next counter begins.
        game.Advance(1s);
    }
    hero->TroopComp->IsAbilityModeActive = false;
}

TEST_F(Combat, AShotTurnedBackByAHeroShowsNoHitWhateverItsFlightTime) {
    // Steps of a sixtieth of a second, cut to whole milliseconds: 100, then 116.67 as 116, then
    // 133.33 as 133. The impacts so fall at different points of the frames.
    ExpectShotsTurnedBackToShowNoHit({100u, 116u, 133u, 150u, 166u, 183u, 200u, 216u});
}

TEST_F(CombatAt60, AShotTurnedBackByAHeroShowsNoHitWhateverItsFlightTime) {
    // Steps of half a frame at 60 frames a second, 8.33 ms, again cut down: 100, 108, 116, 125 and
    // on to 191. An impact is thus tried both near a frame's edge and near its middle.
    ExpectShotsTurnedBackToShowNoHit({100u, 108u, 116u, 125u, 133u, 141u, 150u, 158u, 166u, 175u, 183u, 191u});
}

TEST_F(Combat, AStarshipDropsEveryBombWhetherOrNotItsModelCame) {
    SpecialAttackTypeVO* bomber = RecordOf<SpecialAttackTypeVO>("empireBomber1");
    const Vec3 overTheBase = Units::BoardToWorldVec({0, 0});
    for (const char* model : {"bomber_emp-ani", "no_such_ship"}) {
        bomber->SetAssetName(model);
        // Made anew for each model, so that the bombs of the first ship aren't counted for the
        // second.
        const Ref impacts = New<Impacts>("bomb");
        ASSERT_TRUE(
            Service::SpecialAttackController->DeploySpecialAttack(bomber, TeamType::Attacker, overTheBase, true));
        game.Advance(8s);
        // Both passes are held to the record's own number of shots, not just to each other, so two
        // ships that both dropped too few would fail.
        EXPECT_EQ(impacts->Count, bomber->ShotCount()) << model;
    }
    // The tests share the record, so the real model's name is put back.
    bomber->SetAssetName("bomber_emp-ani");
    EXPECT_GT(game.Log().Take("no_such_ship"), 0);
}

TEST_F(Combat, ADropshipLandsItsTroopsWhetherOrNotItsModelCame) {
    SpecialAttackTypeVO* dropship = RecordOf<SpecialAttackTypeVO>("empireDropship1");
    std::vector<size_t> landed;
    for (const char* model : {"dropship_emp-ani", "no_such_ship"}) {
        dropship->SetAssetName(model);
        const Ref placed = New<PlacedTroops>();
        ASSERT_TRUE(Service::SpecialAttackController->DeploySpecialAttack(dropship, TeamType::Attacker,
                                                                          Units::BoardToWorldVec({-4, -18}), true));
        game.Advance(10s);
        landed.push_back(placed->Uids.size());
    }
    dropship->SetAssetName("dropship_emp-ani");
    // Without this, two ships that landed nobody would count as equal.
    EXPECT_GT(landed.front(), 0u);
    EXPECT_EQ(landed.back(), landed.front());
    EXPECT_GT(game.Log().Take("no_such_ship"), 0);
    // Exactly one: the ship without a model reports it once, and the ship that has its model
    // doesn't report it at all.
    EXPECT_EQ(game.Log().Take("DropShip SpecialAttack EffectAnimator is null"), 1);
}

TEST_F(Combat, AHealingShotStillHealsWhenItsHealerHasGoneMeanwhile) {
    SmartEntity* medic = Service::TroopController->SpawnTroop(RecordOf<TroopTypeVO>("empireMedic1"), TeamType::Attacker,
                                                              {-4, -19}, TroopSpawnMode::Unleashed, true, true);
    ASSERT_TRUE(medic);
    SmartEntity* patient = deployed->Troops.front();
    // A patient at full health could show no gain, so it is first brought down to half.
    patient->HealthComp->Health /= 2;
    const int32_t hurt = patient->HealthComp->Health;

    const ShotSource source{.Payload = HealthFragment(medic, HealthType::Healing, 40),
                            .Team = TeamType::Attacker,
                            .Attacker = medic,
                            .ProjectileType = RecordOf<ProjectileTypeVO>("healingPulse")};
    const Target target{patient, patient->TransformComp->X, patient->TransformComp->Z,
                        Units::BoardToWorldVec({patient->TransformComp->X, patient->TransformComp->Z})};
    // A flight of 300 ms leaves time to take the healer's shooter away while the shot is still in
    // the air.
    Service::ProjectileController->SpawnProjectileForTarget(source, 300, medic->TransformComp->X,
                                                            medic->TransformComp->Z, target, true);
    // As when the healer's corpse has faded out while the shot flies.
    medic->Remove<ShooterComponent>();
    game.Advance(0.5s);
    EXPECT_GT(patient->HealthComp->Health, hurt);
}

// At a troop's landing starts a simulation timer of a given length; notes the step in which it ends, and the step of
// the first cool-down that ends.
class CoolDownWitness final : public Object, public virtual IEventObserver {
public:
    explicit CoolDownWitness(uint32_t length) : length(length) {
        Service::EventManager->RegisterObserver(this,
                                                {EventId::TroopPlacedOnBoard, EventId::TroopAbilityCoolDownComplete});
    }

    EatResponse OnEvent(EventId id, const Cookie&) override {
        if (id == EventId::TroopAbilityCoolDownComplete) {
            // Keeps the step already noted, if there is one, so later cool-downs of the same
            // ability don't move it.
            CoolDownEnded = CoolDownEnded.value_or(Service::SimTimeEngine->GetFrameCount());
        } else if (!TimerEnded) {
            // Begun inside the landing event itself, so the timer starts in the very step in which
            // the hero comes down and can serve as the measure for the cool-down.
            Service::SimTimerManager->CreateSimTimer(length, false, Bind(this, [this](uint32_t, const Cookie&) {
                                                         TimerEnded = Service::SimTimeEngine->GetFrameCount();
                                                     }));
        }
        return EatResponse::NotEaten;
    }

    std::optional<uint32_t> TimerEnded;
    std::optional<uint32_t> CoolDownEnded;

private:
    uint32_t length;
};

// An automatic ability that cools down on spawn counts its cool-down from the spawn itself: it is ready, and fires
// first, one cool-down after the hero lands, not a step later.
TEST_F(Combat, AnAbilityThatCoolsDownOnSpawnCountsFromTheSpawn) {
    constexpr uint32_t COOL_DOWN = 990;
    // Has to be loaded before the hero lands, since the cool-down begins with the spawn. It gets
    // the same length as the witness's timer.
    LoadSheet<TroopAbilityVO>("HeroAbilities",
                              Concat("uid, auto:flag, cooldownOnSpawn:flag, cooldownTime:int, duration:int, "
                                     "gunSequence:commas\nempireBarrage1, yes, yes, ",
                                     COOL_DOWN, ", 1000, 1\n"));
    const Ref witness = New<CoolDownWitness>(COOL_DOWN);
    Choose(HERO);
    game.TapAt(LandingPoint());
    game.Advance(2s);
    // Both values must be there before they are read, as reading an empty optional is undefined.
    // Two seconds are enough for both lengths of 990 ms to run out.
    ASSERT_TRUE(witness->TimerEnded.has_value());
    ASSERT_TRUE(witness->CoolDownEnded.has_value());
    // Compares simulation steps and not clock time, so being late by a single step already fails.
    EXPECT_EQ(*witness->CoolDownEnded, *witness->TimerEnded);
    Service::EventManager->UnregisterObserver(witness,
                                              {EventId::TroopPlacedOnBoard, EventId::TroopAbilityCoolDownComplete});
}

TEST_F(Combat, AHeroKilledDuringItsAbilityTakesTheAbilityWithIt) {
    const Ref trace = Trace({EventId::TroopAbilityActivate, EventId::TroopAbilityDeactivate});
    Choose(HERO);
    game.TapAt(LandingPoint());
    SmartEntity* hero = nullptr;
    for (SmartEntity* entity : EntitiesOf(Service::EntityController->GetNodeList<TroopNode>())) {
        hero = entity->TroopComp->TroopType->Uid() == HERO ? entity : hero;
    }
    ASSERT_TRUE(hero);
    Service::TroopAbilityController->UserActivateAbility(hero->ID);
    game.Advance(0.5s);
    // Makes sure that the ability was running when the hero dies; otherwise the checks below would
    // pass without it.
    ASSERT_EQ(trace->Count(EventId::TroopAbilityActivate), 1);

    Service::HealthController->KillEntity(hero);
    game.Advance(1s);
    // As a replay would ask for it, by the hero's uid.
    Service::TroopAbilityController->ActivateHeroAbility(HERO);
    game.Advance(10s);
    // Still the one activation from before the death: asking by uid must not wake the ability of a
    // dead hero.
    EXPECT_EQ(trace->Count(EventId::TroopAbilityActivate), 1);
    // The ability goes with the hero, so in the ten seconds after its death it must not run out
    // and announce its end either.
    EXPECT_EQ(trace->Count(EventId::TroopAbilityDeactivate), 0);
}

TEST_F(Combat, AShooterWhoseModelLacksItsGunsFiresFromItsMiddle) {
    SmartEntity* rifleman = deployed->Troops.front();
    // The model may come later than the troop itself, and its gun locators can't be emptied until
    // it is there.
    game.WaitUntil([&] { return rifleman->SceneObjectViewComp != nullptr; }, "the rifleman's model");
    rifleman->SceneObjectViewComp->GunLocators().clear();
    const Ref shots = New<ShotsOf>(rifleman);
    // Waits for three shots, not one, so that the rifleman is seen to keep on firing without any
    // gun locator.
    game.WaitUntil([&] { return shots->Count >= 3; }, "the rifleman's shots", 60s);
}

TEST_F(Opponents, ALobbingTurretWhoseRangesAreEqualAimsLevel) {
    StartWithArmy();
    Scout();
    const auto lobbingTurret = [] {
        SmartEntity* found = nullptr;
        for (SmartEntity* entity : EntitiesOf(Service::EntityController->GetNodeList<TrackingNode>())) {
            found = entity->TrackingComp->TrackPitch ? entity : found;
        }
        return found;
    };
    ScoutOnUntil([&] { return lobbingTurret() != nullptr; });
    const Ref<SmartEntity> turret = lobbingTurret();
    ASSERT_TRUE(turret);
    Choose(RIFLEMAN);
    game.TapAt(LandingPoint());
    // Makes the span between the two ranges zero, so an aim reckoned as a share of that span would
    // have to divide by zero.
    turret->ShooterComp->MinAttackRangeSquared = turret->ShooterComp->MaxAttackRangeSquared;
    // The turret is made its own target, so the tracking has something to aim at whatever the
    // riflemen are doing.
    turret->TrackingComp->SetTargetEntity(turret);
    turret->TrackingComp->Mode = TrackingMode::Entity;
    game.Advance(0.2s);
    // This also catches a pitch that is not a number, since such a value compares unequal to 0.
    EXPECT_EQ(turret->TrackingComp->Pitch, 0.0f);
}

TEST_F(Combat, ATroopGivenItsFacingTakesATargetEvenWithoutAModel) {
    TroopTypeVO* type = RecordOf<TroopTypeVO>("empireRaider1");
    // A copy, so that the name outlives the change on the next line and can be put back.
    const std::string model = type->AssetName();
    type->SetAssetName("no_such_model");
    SmartEntity* troop = Service::TroopController->SpawnTroop(
        type, TeamType::Attacker, {-4, -19}, TroopSpawnMode::Unleashed, true, true, VisitorType::Invalid, 90.0f);
    // Put back before the check below, which would leave the test at once if the spawn had failed.
    type->SetAssetName(model);
    ASSERT_TRUE(troop);
    game.WaitUntil([&] { return troop->ShooterComp->Target() != nullptr; }, "the troop's first target", 10s);
    // Still false when the target is taken, so the troop did not wait for its facing to be set up,
    // which is what would hold up one without a model.
    EXPECT_FALSE(troop->TransformComp->RotationInitialized);
    EXPECT_GT(game.Log().Take("no_such_model"), 0);
}

TEST_F(Combat, ASummonersDeathKillsEachOfItsLivingVisitorsOnce) {
    // The sample content summons nothing, so the test brings a summon of its own.
    LoadSheet<SummonDetailsVO>("SummonDetails",
                               "uid, visitorUids:list, visitorType, maxProc:int, sameTeam:flag, dieWithSummoner:flag\n"
                               "riflemenOnCall, empireRifleman1, Troop, 5, yes, yes\n");
    // Borrows a buff that exists and turns it into a summon for a moment. Its old values are
    // copied first so that they can be restored.
    BuffTypeVO* type = RecordOf<BuffTypeVO>("buffBulwark");
    const BuffModify modify = type->Modify();
    const std::string details = type->Details();
    type->SetModify(BuffModify::Summon);
    type->SetDetails("riflemenOnCall");
    const int32_t maxSummons = GameConstants::MAX_SUMMONS_PER_BATTLE;
    // Raises the limit so that it can't refuse either of the two summons below.
    GameConstants::MAX_SUMMONS_PER_BATTLE = 10;

    SmartEntity* summoner = deployed->Troops.front();
    const Ref placed = New<PlacedTroops>();
    const Ref deaths = New<Deaths>();
    // Each proc brings the one rifleman that the sheet lists, so two procs bring two visitors.
    for (int proc = 0; proc < 2; ++proc) {
        Service::EventManager->SendEvent(EventId::ProcBuff, New<BuffEventData>(New<Buff>(type, 0, 0), summoner));
    }
    // The record and the constant are shared with other tests, so they are restored before the
    // first check that could end this one early.
    type->SetModify(modify);
    type->SetDetails(details);
    GameConstants::MAX_SUMMONS_PER_BATTLE = maxSummons;
    ASSERT_EQ(placed->Troops.size(), 2u);
    // Without spawn points the visitors come on the summoner's own cell.
    for (SmartEntity* visitor : placed->Troops) {
        EXPECT_EQ(visitor->TransformComp->X, summoner->TransformComp->X);
        EXPECT_EQ(visitor->TransformComp->Z, summoner->TransformComp->Z);
    }

    // One visitor dies before its summoner, so that the summoner's death meets one dead visitor
    // and one living.
    Service::HealthController->KillEntity(placed->Troops.front());
    game.Advance(0.1s);
    Service::HealthController->KillEntity(summoner);
    game.Advance(0.1s);
    // The visitor that was already dead stays at 1, where a second killing would make it 2. The
    // living one goes from 0 to 1 with its summoner.
    EXPECT_EQ(deaths->Of(placed->Troops.front()), 1);
    EXPECT_EQ(deaths->Of(placed->Troops.back()), 1);
}

}  // namespace
}  // namespace kelvos
