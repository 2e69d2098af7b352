#include <filesystem>
#include <random>

#include "game/battle/BattleController.h"
#include "game/battle/CurrentBattle.h"
#include "game/battle/pvp/PvpManager.h"
#include "game/battle/record/BattleAttributes.h"
#include "game/battle/record/BattlePlaybackController.h"
#include "game/board/EntityController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/HealthComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/components/TroopComponent.h"
#include "game/combat/buffs/BuffController.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/core/math/Rand.h"
#include "game/core/time/SimTimeEngine.h"
#include "game/core/time/TimeObservers.h"
#include "game/player/BattleParticipant.h"
#include "game/server/ServerActions.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/json/Serializer.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/ui/framework/UXUtils.h"
#include "play/soak/SquadAtWar.h"
#include "runtime/engine/io/WebTransport.h"
#include "server/Wire.h"
#include "server/World.h"
#include "support/GameHarness.h"
#include "support/MissionBattles.h"
#include "support/PlayerEdits.h"
#include "support/SoakSettings.h"
#include "support/TestBasics.h"

namespace kelvos {
namespace {

// What the simulation holds after each of its steps, keyed by the battle's clock: one hash for each
// living entity (position and health) and one for the random generator.
class SimDigest final : public Object, public virtual ISimTimeObserver {
public:
    struct Step {
        std::vector<uint64_t> entities;
        std::vector<std::string> names;
        uint64_t random = 0;
    };

    SimDigest() { Service::SimTimeEngine->RegisterSimTimeObserver(this); }

    void Stop() {
        if (Service::SimTimeEngine) {
            Service::SimTimeEngine->UnregisterSimTimeObserver(this);
        }
    }

    void OnSimTime(uint32_t) override {
        const BattleController* battle = Service::CombatController;
        // Before its clock has moved a battle has simulated nothing, and a mission's may not have drawn its seed.
        if (!battle || !battle->GetCurrentBattle() || !Service::EntityController || battle->Now() == 0) {
            return;
        }
        Step step;
        for (Entity* entity : Service::EntityController->GetAllEntities()) {
            auto* smart = Cast<SmartEntity>(entity);
            // A dead troop lingers only until its fade-out, which runs on the view's clock.
            if (!smart || !smart->TransformComp || !smart->HealthComp) {
                continue;
            }
            // Not the entity's id: a replay after a restart numbers its entities anew.
            uint64_t hash = Mix(0, static_cast<uint32_t>(smart->TransformComp->X));
            hash = Mix(hash, static_cast<uint32_t>(smart->TransformComp->Z));
            hash = Mix(hash, static_cast<uint32_t>(smart->HealthComp->Health));
            step.entities.push_back(hash);
            step.names.push_back(Describe(smart));
        }
        const auto [a, b] = Service::Rand->SimSeed();
        step.random = Mix(Mix(0, a), b);
        steps.insert_or_assign(battle->Now(), std::move(step));
    }

    using Steps = std::map<uint32_t, Step>;

    // Stops listening, and gives what it saw: the digest itself does not outlive a restart.
    Steps Take() {
        Stop();
        return std::move(steps);
    }

    // Empty when both ran alike at every moment that both reached, and both reached the same moments.
    static std::string FirstDifference(const Steps& battle, const Steps& replay) {
        if (battle.size() != replay.size()) {
            return Concat("the battle took ", battle.size(), " steps and its replay ", replay.size());
        }
        // The step in which the battle ends is left out: a replay ends by its own clock, at the start of
        // that step, while the battle ran the step's timers first. The outcomes are compared whole.
        const uint32_t lastStep = battle.empty() ? 0 : battle.rbegin()->first;
        for (const auto& [time, step] : battle) {
            if (time == lastStep) {
                break;
            }
            const auto other = replay.find(time);
            if (other == replay.end()) {
                return Concat("the replay has no step at ", time, " ms");
            }
            const Step& again = other->second;
            if (step.entities.size() != again.entities.size()) {
                return Concat("at ", time, " ms (of ", battle.rbegin()->first, ") the battle had ",
                              step.entities.size(), " entities and the replay ", again.entities.size(), ": ",
                              Text::Join(step.names, "; "), " against ", Text::Join(again.names, "; "));
            }
            for (size_t i = 0; i < step.entities.size(); ++i) {
                if (step.entities[i] != again.entities[i]) {
                    return Concat("at ", time, " ms entity ", step.names[i], " differs (", again.names[i],
                                  " in the replay)");
                }
            }
            if (step.random != again.random) {
                return Concat("at ", time, " ms the random generator differs");
            }
        }
        return {};
    }

private:
    static uint64_t Mix(uint64_t hash, uint32_t value) {
        constexpr uint64_t PRIME = 1099511628211ull;
        for (int byte = 0; byte < 4; ++byte) {
            hash = (hash ^ ((value >> (8 * byte)) & 0xFF)) * PRIME;
        }
        return hash;
    }

    static std::string Describe(const SmartEntity* entity) {
        std::string kind = "entity";
        if (entity->BuildingComp && entity->BuildingComp->BuildingType) {
            kind = entity->BuildingComp->BuildingType->Uid();
        } else if (entity->TroopComp && entity->TroopComp->TroopType) {
            kind = entity->TroopComp->TroopType->Uid();
        }
        const TransformComponent* at = entity->TransformComp;
        return Concat("#", entity->ID, " ", kind, " at (", at->X, ",", at->Z, ") health ", entity->HealthComp->Health);
    }

    Steps steps;
};

// What a seeded battle is: an attack on another player, the same with troops that the player's squad gave him,
// a mission's defence against waves, or a war attack on a rival with a buff held by each side.
enum class BattleKind { Attack, AttackWithSquadTroops, Defence, WarAttack };

// Every fourth seed is a war's; the others are drawn in turn among the first three kinds.
BattleKind KindOf(uint32_t seed) {
    return seed % 4 == 0 ? BattleKind::WarAttack : static_cast<BattleKind>((seed + 2) % 3);
}

// Half the war attacks, in turns of two, have troops that the squad gave; the factions change from one to the next.
bool HasSquadTroops(uint32_t seed) {
    const BattleKind kind = KindOf(seed);
    return kind == BattleKind::AttackWithSquadTroops || (kind == BattleKind::WarAttack && seed / 8 % 2 == 0);
}

FactionType FactionOf(uint32_t seed) {
    // The first chapter with a defence is the Empire's.
    if (KindOf(seed) == BattleKind::Defence) {
        return FactionType::Empire;
    }
    if (KindOf(seed) == BattleKind::WarAttack) {
        return seed / 4 % 2 ? FactionType::Empire : FactionType::Rovuz;
    }
    return seed % 2 ? FactionType::Empire : FactionType::Rovuz;
}

// The buffs of the war's buff bases: each side of a war battle holds one of them, drawn by the seed.
constexpr std::array<const char*, 3> WAR_BUFFS = {"warBuffFirepower", "warBuffArmour", "warBuffTreads"};

// One seeded battle: an army of every kind, a random opponent or the waves of a mission, random drops at random
// moments.
class RandomBattle {
public:
    explicit RandomBattle(uint32_t seed)
        : seed(seed), kind(KindOf(seed)), squadTroops(HasSquadTroops(seed)), random(seed), lateness(~seed) {}

    void Fight(GameHarness& game) {
        battleAssetDelay = static_cast<int32_t>(lateness() % (MAX_ASSET_DELAY + 1));
        SlowAssetsDown(game, battleAssetDelay);
        const std::string faction = game.options.faction == FactionType::Empire ? "empire" : "rovuz";
        game.StartWith([&](nlohmann::json& player) {
            PlayerEdits::SetCurrency(player, "credits", 5000);
            // Fewer kinds beside squad troops, whose card comes last and would otherwise be scrolled out of sight.
            int32_t kinds = squadTroops ? 3 : 8;
            for (const char* troop :
                 {"Rifleman1", "Heavy1", "Raider1", "Sapper1", "Medic1", "Marksman1", "Skimmer1", "Siege1"}) {
                const int32_t units = Between(0, 15);
                PlayerEdits::SetUnits(player, "troop", faction + troop, kinds-- > 0 ? units : 0);
            }
            PlayerEdits::SetUnits(player, "troop", faction + "Rifleman1", 10);
            PlayerEdits::SetUnits(player, "hero", faction + (Between(0, 1) ? "Commander1" : "Ace1"), 1);
            for (const char* ship : {"Strafer1", "Bomber1", "Dropship1"}) {
                PlayerEdits::SetUnits(player, "specialAttack", faction + ship, Between(0, 1));
            }
            if (squadTroops) {
                PlayerEdits::AddBuilding(player, faction + "SquadBuilding1", 14, 14);
            }
            if (kind == BattleKind::Defence) {
                MissionBattles::WinUpTo(player, FIRST_DEFENCE);
            }
            if (kind == BattleKind::WarAttack) {
                soak::RaiseHeadquarters(player, soak::WAR_LEVEL);
            }
        });
        if (kind == BattleKind::AttackWithSquadTroops) {
            JoinASquadThatGaveTroops(game, faction);
        }
        if (kind == BattleKind::WarAttack) {
            GoToWar(game, faction);
        }
        // The waves come at once, and the defence's clock runs from the start.
        Ref<SimDigest> digest;
        if (kind == BattleKind::Defence) {
            KeepTheDefencesRecord(game);
            digest = New<SimDigest>();
            StartTheFirstDefence(game);
        } else if (kind == BattleKind::WarAttack) {
            digest = New<SimDigest>();
            AttackARival(game);
        } else {
            FindAnOpponent(game);
            digest = New<SimDigest>();
        }

        for (int32_t drops = Between(5, 60); drops > 0 && !HasEnded(); --drops) {
            const std::vector<std::string> cards = Cards(game);
            if (cards.empty()) {
                break;
            }
            const std::string& card = cards[static_cast<size_t>(Between(0, static_cast<int32_t>(cards.size()) - 1))];
            // Tapped where it is, though the bar may still be gliding: the battle goes on meanwhile.
            const std::optional<Vec2> point = game.PointOfElement(card);
            if (HasEnded() || !point) {
                break;
            }
            game.TapAt(*point);
            game.TapCell(static_cast<float>(Between(-22, 21)), Between(0, 1) ? -21.0f : 20.0f);
            game.Advance(std::chrono::milliseconds(Between(0, 2000)));
        }
        WaitForResult(game);
        battleSteps = digest->Take();
        squadTroopsDropped = Service::CombatController->GetCurrentBattle()->PlayerDeployedGuildTroops;
        earnedStars = Service::CombatController->GetCurrentBattle()->EarnedStars;
        if (kind == BattleKind::Defence) {
            // A mission reports its end on the way home.
            game.Tap("ButtonPrimaryAction");
            game.WaitForState<HomeState>(90s);
            game.SyncWithServer();
            EXPECT_NE(defenceBattleId, "") << "the defence was never reported";
        }
    }

    // Replays from the log after a restart at another frame rate, speed and lateness of assets, and says
    // how it differed.
    std::string Replay(GameHarness& game) {
        game.options.framesPerSecond = Between(0, 1) ? 20.0 : 60.0;
        game.interceptor = nullptr;
        const auto otherDelay = static_cast<int32_t>(1 + lateness() % MAX_ASSET_DELAY);
        SlowAssetsDown(game, (battleAssetDelay + otherDelay) % (MAX_ASSET_DELAY + 1));
        game.Restart();
        Ref<SimDigest> replayDigest;
        if (kind == BattleKind::Defence) {
            // A mission's battle is replayed by the call that its row makes.
            replayDigest = New<SimDigest>();
            Service::PvpManager->ReplayBattle(
                defenceBattleId,
                New<BattleParticipant>(PlayerCredentials::PlayerId(), "defender", game.options.faction), "");
        } else {
            game.Tap("ButtonLog");
            game.Tap("TabAttack");
            game.Advance(1s);
            replayDigest = New<SimDigest>();
            game.Tap(UXUtils::FormatAppendedName("BtnReplay", "BattleLogItem0"));
        }
        game.WaitForState<BattlePlaybackState>();
        for (int32_t faster = Between(0, 3); faster > 0; --faster) {
            game.Tap("ButtonReplaySpeed");
        }
        WaitForResult(game);
        const SimDigest::Steps replaySteps = replayDigest->Take();

        const BattlePlaybackController* playback = Service::BattlePlaybackController;
        if (!BattleAttributes::Equals(playback->PlaybackBattleAttr, playback->RecordBattleAttr)) {
            return Concat("the outcome differs from the record's: ", Serializer::Write(*playback->PlaybackBattleAttr),
                          " against ", Serializer::Write(*playback->RecordBattleAttr));
        }
        return SimDigest::FirstDifference(battleSteps, replaySteps);
    }

    size_t Steps() const { return battleSteps.size(); }
    BattleKind Kind() const { return kind; }
    bool WithSquadTroops() const { return squadTroops; }
    bool SquadTroopsDropped() const { return squadTroopsDropped; }
    int32_t EarnedStars() const { return earnedStars; }
    // How many answers of the asset loader came late, in the battle and its replay together.
    int64_t LateAssets() const { return *lateAssets; }

    // Copies the replay that the server keeps of the battle, with the seed in its name.
    void KeepRecord(GameHarness& game, const std::string& folder) const {
        game.Server().WithWorld([&](server::World& world) {
            for (const std::string& playerId : world.PlayerIds()) {
                for (const std::string& battleId : world.ReplayIds(playerId)) {
                    std::filesystem::create_directories(folder);
                    Files::WriteAtomically(Concat(folder, "/battle-", seed, ".json"),
                                           world.Replay(playerId, battleId).dump(), Files::Access::OwnerOnly);
                }
            }
        });
    }

private:
    static constexpr int32_t MAX_ASSET_DELAY = 10;  // frames
    // The first mission of the chapter that defends the base.
    static constexpr int32_t FIRST_DEFENCE = 4;

    void FindAnOpponent(GameHarness& game) {
        game.Tap("ButtonBattle");
        game.Tap("BtnBattleAction");
        game.WaitForState<BattleStartState>();
        for (int32_t next = Between(0, 7); next > 0; --next) {
            game.Tap("ButtonNextBattle");
            game.Advance(1s);
            game.WaitForState<BattleStartState>();
        }
        game.Advance(1s);
    }

    // From the planet screen, as a player starts it; the waves come once its story has let go.
    static void StartTheFirstDefence(GameHarness& game) {
        MissionBattles::OpenMission(game, MissionBattles::Frontier(FIRST_DEFENCE));
        game.Tap("BtnAction");
        game.WaitUntil([] { return Service::GameStateMachine->IsIn<BattlePlayState>(); }, "the waves", 90s);
    }

    // A squad of three at war with the residents, signed up with the player among its party; each side holds a buff
    // base when the action begins, and where the seed says the squad gave him troops. He logs in again to find the
    // war as the server has it then.
    void GoToWar(GameHarness& game, const std::string& faction) {
        soak::JoinASquadAtWar(game, soak::WarPart::Fights);
        const auto buffs = static_cast<int32_t>(WAR_BUFFS.size());
        const auto ours = static_cast<size_t>(Between(0, buffs - 1));
        const auto theirs = (ours + static_cast<size_t>(Between(1, buffs - 1))) % WAR_BUFFS.size();
        soak::HoldBuffBasesIntoTheAction(game, WAR_BUFFS[ours], WAR_BUFFS[theirs]);
        if (squadTroops) {
            GiveSquadTroops(game, faction);
        }
        game.Restart();
        game.WaitUntil(
            [] {
                const SquadWarManager* war = Service::SquadController->WarManager;
                return war->WarExists() && war->GetCurrentStatus() == SquadWarStatusType::PhaseAction;
            },
            "the war's action", 90s);
    }

    // Scouts one of the rival's party and attacks him, with both sides' buffs in the battle.
    void AttackARival(GameHarness& game) {
        SquadWarManager* war = Service::SquadController->WarManager;
        const auto& rivals = war->GetSquadData(SquadWarSquadType::OPPONENT_SQUAD)->Participants;
        ASSERT_FALSE(rivals.empty());
        const auto rival = static_cast<size_t>(Between(0, static_cast<int32_t>(rivals.size()) - 1));
        ASSERT_TRUE(war->ScoutWarMember(rivals[rival]->SquadMemberId));
        game.WaitForState<BattleStartState>();
        game.Advance(2s);
        game.Tap("BtnSquadwarAttack");
        game.WaitForState<BattlePlayState>();
        EXPECT_EQ(Service::BuffController->GetListOfWarBuffsBasedOnTeam(TeamType::Attacker).size(), 1u);
        EXPECT_EQ(Service::BuffController->GetListOfWarBuffsBasedOnTeam(TeamType::Defender).size(), 1u);
    }

    // Troops that two members gave, waiting in the player's squad building.
    static void GiveSquadTroops(GameHarness& game, const std::string& faction) {
        game.Server().WithWorld([&](server::World& world) {
            nlohmann::json player = world.Player(PlayerCredentials::PlayerId());
            player["playerModel"]["donatedTroops"] = {{faction + "Rifleman1", {{"donor-1", 3}, {"donor-2", 2}}},
                                                      {faction + "Heavy1", {{"donor-1", 1}}}};
            world.SavePlayer(PlayerCredentials::PlayerId(), player);
        });
    }

    // A squad of his own whose members gave him troops, which wait in his squad building; he logs in again to
    // find them.
    static void JoinASquadThatGaveTroops(GameHarness& game, const std::string& faction) {
        game.Server().WithWorld([&](server::World& world) {
            const std::string squadId =
                world.AddSquad({.name = "Reinforcements", .faction = faction, .openEnrollment = true});
            world.AddMember(squadId, PlayerCredentials::PlayerId(), server::SquadRank::Owner, game.ServerNow());
        });
        GiveSquadTroops(game, faction);
        game.Restart();
    }

    // The server keeps no replay of a mission, so the record that the game reports is kept as a replay of the
    // player's, with the log entry that a battle log would show for it.
    void KeepTheDefencesRecord(GameHarness& game) {
        game.interceptor = [&game, this](const engine::HttpRequest& request, const GameHarness::Serve& serve) {
            if (Text::Contains(request.url, "/batch/")) {
                const nlohmann::json batch = server::ParseBatchForm(request.body);
                for (const nlohmann::json& command : batch.at("commands")) {
                    if (command.at("action") == ServerAction::PLAYER_PVE_COMPLETE) {
                        KeepAsReplay(game, command.at("args"));
                    }
                }
            }
            return std::optional(serve(request));
        };
    }

    // In the player's log as well: the server keeps only the replays that a log names.
    void KeepAsReplay(GameHarness& game, const nlohmann::json& args) {
        defenceBattleId = args.at("battleId");
        const nlohmann::json entry = MissionBattles::LogEntry(args, game.ServerNow());
        game.Server().WithWorld([&](server::World& world) {
            nlohmann::json player = world.Player(PlayerCredentials::PlayerId());
            player["playerModel"]["battleLogs"].push_back(entry);
            world.SavePlayer(PlayerCredentials::PlayerId(), player);
            world.SaveReplay(PlayerCredentials::PlayerId(), defenceBattleId,
                             {{"battleLog", entry}, {"replayData", args.at("replayData")}});
        });
    }

    std::string defenceBattleId;
    bool squadTroopsDropped = false;
    int32_t earnedStars = 0;

    int32_t Between(int32_t low, int32_t high) { return low + static_cast<int32_t>(random() % (high - low + 1)); }

    // Each answer of the asset loader comes from 0 to `maxFrames` frames late, drawn anew for every answer.
    void SlowAssetsDown(GameHarness& game, int32_t maxFrames) {
        game.assetDelay = [late = std::mt19937(lateness()), maxFrames, count = lateAssets](const std::string&) mutable {
            const auto frames = static_cast<int32_t>(late() % static_cast<uint32_t>(maxFrames + 1));
            *count += frames > 0 ? 1 : 0;
            return frames;
        };
    }

    static std::vector<std::string> Cards(const GameHarness& game) {
        std::vector<std::string> cards;
        for (const std::string& name : game.TappableElements()) {
            if (name.starts_with("CheckboxTroop (")) {
                cards.push_back(name);
            }
        }
        return cards;
    }

    static bool IsOver(const GameHarness& game) { return game.CanTap("ButtonPrimaryAction"); }

    // The result comes a little after the end, and the cards are gone in between.
    static bool HasEnded() { return Service::GameStateMachine->IsIn<BattleEndState>(); }

    static void WaitForResult(GameHarness& game) {
        game.WaitUntil([&] { return IsOver(game); }, "the result", 400s);
        game.Advance(1s);
    }

    uint32_t seed;
    BattleKind kind;
    bool squadTroops;
    std::mt19937 random;
    // How late assets come is drawn apart, so that a seed makes the same choices in battle at any lateness.
    std::mt19937 lateness;
    int32_t battleAssetDelay = 0;
    std::shared_ptr<int64_t> lateAssets = std::make_shared<int64_t>(0);
    SimDigest::Steps battleSteps;
};

TEST(Soak, ReplaysMatchTheirBattles) {
    // One of each kind, from the first seed on.
    const int32_t count = SoakCount(4);
    size_t steps = 0;
    int64_t lateAssets = 0;
    std::array<int32_t, 4> battlesOfKind{};
    int32_t squadDrops = 0;
    int32_t warsWithSquadTroops = 0;
    int32_t warSquadDrops = 0;
    // The war attacks by the stars that they won, so that a run shows whether the rivals' bases held at all.
    std::array<int32_t, 4> warsByStars{};
    for (int32_t battle = 0; battle < count; ++battle) {
        const uint32_t seed = SoakSeed() + static_cast<uint32_t>(battle);
        GameHarness game;
        game.options.faction = FactionOf(seed);
        RandomBattle fight(seed);
        fight.Fight(game);
        if (const char* folder = std::getenv("KELVOS_RECORDS")) {
            fight.KeepRecord(game, folder);
        }
        const std::string difference = fight.Replay(game);
        ASSERT_EQ(difference, "") << "Seed " << seed;
        steps += fight.Steps();
        lateAssets += fight.LateAssets();
        ++battlesOfKind[static_cast<size_t>(fight.Kind())];
        const bool war = fight.Kind() == BattleKind::WarAttack;
        (war ? warSquadDrops : squadDrops) += fight.SquadTroopsDropped() ? 1 : 0;
        warsWithSquadTroops += war && fight.WithSquadTroops() ? 1 : 0;
        if (war) {
            ++warsByStars[static_cast<size_t>(std::clamp(fight.EarnedStars(), 0, 3))];
        }
    }
    fmt::print(
        "{} battles ({} attacks, {} with squad troops, {} of which dropped them, {} defences against waves, "
        "{} war attacks with buffs on both sides, {} with squad troops, {} of which dropped them; by stars "
        "0: {}, 1: {}, 2: {}, 3: {}), {} steps, {} assets arrived late, no mismatch\n",
        count, battlesOfKind[0], battlesOfKind[1], squadDrops, battlesOfKind[2], battlesOfKind[3], warsWithSquadTroops,
        warSquadDrops, warsByStars[0], warsByStars[1], warsByStars[2], warsByStars[3], steps, lateAssets);
}

}  // namespace
}  // namespace kelvos
