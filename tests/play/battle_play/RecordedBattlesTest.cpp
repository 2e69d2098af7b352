#include <filesystem>
#include <nlohmann/json.hpp>

#include "game/battle/BattleController.h"
#include "game/battle/pvp/PvpManager.h"
#include "game/battle/record/BattleAttributes.h"
#include "game/battle/record/BattlePlaybackController.h"
#include "game/board/SmartEntity.h"
#include "game/board/TeamType.h"
#include "game/board/components/TeamComponent.h"
#include "game/board/components/TroopComponent.h"
#include "game/core/EventManager.h"
#include "game/core/IEventObserver.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/player/BattleParticipant.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/BattleScriptRecords.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/sheets/Catalog.h"
#include "game/staticdata/sheets/RuzFile.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/UXUtils.h"
#include "server/World.h"
#include "support/GameHarness.h"
#include "support/SampleData.h"
#include "support/TestBasics.h"

namespace kelvos {
namespace {

namespace fs = std::filesystem;

// Battles as the server keeps them, each its log entry and its record, made by `scripts/soak replays`
// with KELVOS_RECORDS set; the mission battles ("mission-*") by the mission play tests with it set. Any change to the
// simulation that changes an outcome shows here: then raise the battle version and record them again.
// KELVOS_REPLAY_RECORD names one file to replay instead, for `scripts/diverge`.
std::vector<std::string> RecordFiles() {
    if (const char* record = std::getenv("KELVOS_REPLAY_RECORD")) {
        return {record};
    }
    std::vector<std::string> paths;
    for (const auto& file : fs::directory_iterator(SourceFolder() + "/tests/play/battle_play/records")) {
        paths.push_back(file.path());
    }
    std::ranges::sort(paths);
    return paths;
}

class RecordedBattle : public testing::TestWithParam<std::string> {
protected:
    // By its name in the kept records, or its whole path.
    static nlohmann::json Read(const std::string& record) {
        const std::string path = record.ends_with(".json")
                                     ? record
                                     : Concat(SourceFolder(), "/tests/play/battle_play/records/", record, ".json");
        return nlohmann::json::parse(Files::Read(path).value());
    }

    // The version of the static data that a replay must have been made with, which changes with any edit
    // of the content. The records were made with older content, and are to give the same outcome now.
    static std::string CurrentContentVersion() {
        const nlohmann::json manifest =
            nlohmann::json::parse(Files::Read(PackedContentFolder() + "/cdn/manifest.json").value());
        for (const auto& [path, file] : manifest.at("paths").items()) {
            if (path.starts_with("patches/base.json")) {
                return std::to_string(file.at("v").get<int64_t>());
            }
        }
        throw std::runtime_error("the manifest names no base patch");
    }

    // A mission's defence, or a raid, is the player's; every other battle is the player's attack.
    static bool IsDefence(const nlohmann::json& kept) {
        const nlohmann::json& record = kept.at("replayData");
        return record.is_object() && record.value("battleType", "") == "PveDefend";
    }

    // Puts the battle into a new player's log, as the attack or the defence of that player, with its replay beside it.
    void StartWithTheBattle(const nlohmann::json& kept) {
        nlohmann::json entry = kept.at("battleLog");
        const char* side = IsDefence(kept) ? "defender" : "attacker";
        game.options.faction = entry.at(side).at("faction") == "rovuz" ? FactionType::Rovuz : FactionType::Empire;
        game.StartWith([&](nlohmann::json& player) {
            entry[side]["playerId"] = PlayerCredentials::PlayerId();
            entry["cmsVersion"] = CurrentContentVersion();
            player["battleLogs"] = nlohmann::json::array({entry});
        });
        // Asked for only when the log's button is touched.
        nlohmann::json replay = kept;
        replay["battleLog"] = entry;
        game.Server().WithWorld([&](server::World& world) {
            world.SaveReplay(PlayerCredentials::PlayerId(), entry.at("battleId").get<std::string>(), replay);
        });
    }

    void Replay(const nlohmann::json& kept) {
        // The log lists the battles between players; a mission's battle is replayed by the call that a row makes.
        if (const nlohmann::json& entry = kept.at("battleLog"); !entry.value("missionId", "").empty()) {
            const nlohmann::json& defender = entry.at("defender");
            const std::string defenderId =
                IsDefence(kept) ? PlayerCredentials::PlayerId() : defender.at("playerId").get<std::string>();
            const FactionType faction = defender.at("faction") == "rovuz" ? FactionType::Rovuz : FactionType::Empire;
            Service::PvpManager->ReplayBattle(entry.at("battleId"),
                                              New<BattleParticipant>(defenderId, defender.at("name"), faction), "");
            return;
        }
        game.Tap("ButtonLog");
        game.Tap(IsDefence(kept) ? "TabDefense" : "TabAttack");
        game.Advance(1s);
        game.Tap(UXUtils::FormatAppendedName("BtnReplay", "BattleLogItem0"));
    }

    GameHarness game;
};

TEST_P(RecordedBattle, ReplaysToItsOutcome) {
    const nlohmann::json kept = Read(GetParam());
    StartWithTheBattle(kept);
    Replay(kept);
    game.WaitForState<BattlePlaybackState>();
    game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the result", 400s);

    const BattlePlaybackController* playback = Service::BattlePlaybackController;
    ASSERT_TRUE(playback->PlaybackBattleAttr && playback->RecordBattleAttr);
    EXPECT_TRUE(BattleAttributes::Equals(playback->PlaybackBattleAttr, playback->RecordBattleAttr));
    const nlohmann::json& entry = kept.at("battleLog");
    EXPECT_EQ(playback->PlaybackBattleAttr->DamagePercentage, entry.at("baseDamagePercent").get<int32_t>());
    EXPECT_EQ(playback->PlaybackBattleAttr->LootCreditsEarned, entry.at("looted").at("credits").get<int32_t>());

    game.Tap("ButtonPrimaryAction");
    game.WaitForState<HomeState>();
}

INSTANTIATE_TEST_SUITE_P(Records, RecordedBattle, testing::ValuesIn(RecordFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = fs::path(info.param).stem();
                             std::ranges::replace(name, '-', '_');
                             return name;
                         });

// Another player's record is outside input. One that cannot be set up counts as not found; an action
// that cannot be carried out is skipped with a line in the log, and the rest plays on.
struct DamagedRecord {
    const char* name;
    std::function<void(nlohmann::json& record)> damage;
    bool playable;
    // What the log says of it, if anything.
    const char* complaint = nullptr;
};

class DamagedBattle : public RecordedBattle {
protected:
    // Records that the shipped content lacks, with entries that cannot be used.
    static void LoadBrokenGarrisonAndScript() {
        Catalog* catalog = New<Catalog>();
        catalog->ParseCatalog(New<RuzFile>(SheetFileOf({
            {"DefenseEncountersProfiles",
             R"(uid,groups
brokenProfile,"empireHQ2,death|empireHQ2,death,empireRifleman1,many,false,100"
lateProfile,"empireHQ2,death,empireHeavy1,2,false,100,")"},
            {"BattleScripts", R"(uid,scripts
brokenScript,"empireHQ2,death")"},
        })));
        Service::StaticDataController->Load<EncounterProfileVO>(catalog, "DefenseEncountersProfiles");
        Service::StaticDataController->Load<BattleScriptVO>(catalog, "BattleScripts");
    }
};

TEST_F(DamagedBattle, IsNotFoundOrSkipsWhatItCannotDo) {
    const auto firstAction = [](nlohmann::json& record) -> nlohmann::json& { return record["battleActions"][0]; };
    const DamagedRecord cases[] = {
        {"a unit that the content lacks", [&](nlohmann::json& r) { firstAction(r)["troopId"] = "nobody1"; }, true,
         "Skipped a replay action"},
        {"an action past the battle's end", [&](nlohmann::json& r) { firstAction(r)["time"] = 2000000000; }, true,
         "Skipped a replay action"},
        {"a troop that the attacker did not bring",
         [](nlohmann::json& r) { r["attackerDeploymentData"]["troop"].erase("rovuzSkimmer1"); }, true,
         "No TroopData found for : rovuzSkimmer1"},
        {"a defender's squad without a squad center",
         [](nlohmann::json& r) { r["donatedTroops"] = {{"empireRifleman1", 3}}; }, true},
        {"defenders of a building that are too few or unreadable",
         [](nlohmann::json& r) { r["defenseEncounterProfile"] = "brokenProfile"; }, true, "has a malformed entry"},
        {"a battle script entry that is too short", [](nlohmann::json& r) { r["battleScript"] = "brokenScript"; }, true,
         "has a malformed entry"},
        {"a hero inside the base",
         [](nlohmann::json& r) { r["battleActions"][2].update({{"boardX", 0}, {"boardZ", 0}}); }, true,
         "Skipped a replay action"},
        {"an action of no known kind", [&](nlohmann::json& r) { firstAction(r)["actionId"] = "Dance"; }, true},
        {"no attacker's means", [](nlohmann::json& r) { r.erase("attackerDeploymentData"); }, true, "Data found for :"},
        {"a condition that the content lacks", [](nlohmann::json& r) { r["victoryConditions"] = {"nonsense"}; }, false},
        {"a null condition", [](nlohmann::json& r) { r["victoryConditions"] = {nullptr}; }, false},
        {"a record that is no object", [](nlohmann::json& r) { r = nlohmann::json::array({1, 2}); }, false,
         "Cannot read a replay"},
    };
    for (const DamagedRecord& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        nlohmann::json kept = Read("depot-rovuz-5-drops");
        damaged.damage(kept["replayData"]);
        StartWithTheBattle(kept);
        LoadBrokenGarrisonAndScript();
        Replay(kept);
        if (damaged.playable) {
            game.WaitForState<BattlePlaybackState>();
            game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the result", 400s);
            game.Tap("ButtonPrimaryAction");
        } else {
            game.WaitUntil([&] { return game.CanTap("BtnPrimary"); }, "the alert");
            const std::vector<std::string> texts = game.VisibleTexts();
            EXPECT_TRUE(std::ranges::find(texts, Service::Lang->Get("REPLAY_DATA_NOT_FOUND")) != texts.end());
            game.Tap("BtnPrimary");
        }
        game.WaitForState<HomeState>();
        if (damaged.complaint) {
            EXPECT_GE(game.Log().Take(damaged.complaint), 1);
        }
        EXPECT_EQ(game.Log().Lines(), std::vector<std::string>());
        game.Log().Take("");
    }
}

// Keeps the uids of the defenders that come onto the board.
class PlacedDefenders final : public Object, public virtual IEventObserver {
public:
    PlacedDefenders() { Service::EventManager->RegisterObserver(this, {EventId::TroopPlacedOnBoard}); }

    EatResponse OnEvent(EventId, const Cookie& cookie) override {
        const SmartEntity* troop = cookie.As<SmartEntity>();
        if (troop->TeamComp->TeamType == TeamType::Defender) {
            Uids.push_back(troop->TroopComp->TroopType->Uid());
        }
        return EatResponse::NotEaten;
    }

    std::vector<std::string> Uids;
};

// An empty last field of a building's defenders takes the default delay; the entry is not thrown away.
TEST_F(DamagedBattle, DefendersWithAnEmptyLastDitchDelayStillDefend) {
    nlohmann::json kept = Read("depot-rovuz-5-drops");
    kept["replayData"]["defenseEncounterProfile"] = "lateProfile";
    StartWithTheBattle(kept);
    LoadBrokenGarrisonAndScript();
    const Ref placed = New<PlacedDefenders>();
    Replay(kept);
    game.WaitForState<BattlePlaybackState>();
    game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the result", 400s);
    EXPECT_EQ(game.Log().Take("malformed"), 0);
    EXPECT_EQ(std::ranges::count(placed->Uids, "empireHeavy1"), 2);
    game.Tap("ButtonPrimaryAction");
    game.WaitForState<HomeState>();
}

// Whether squad troops can still come, and so keep a replay going, depends on what the attacker had
// brought, not on the viewer's own squad.
TEST_F(DamagedBattle, ASquadDropDependsOnTheAttackersSquadTroops) {
    const std::pair<nlohmann::json, bool> cases[] = {
        {nlohmann::json::object(), false},
        {{{"rovuzRifleman1", 0}}, false},
        {{{"rovuzRifleman1", 3}}, true},
    };
    for (const auto& [troops, canDrop] : cases) {
        SCOPED_TRACE(troops.dump());
        nlohmann::json kept = Read("depot-rovuz-5-drops");
        kept["replayData"]["donatedTroopsAttacker"] = troops;
        StartWithTheBattle(kept);
        Replay(kept);
        game.WaitForState<BattlePlaybackState>();
        EXPECT_EQ(Service::CombatController->CanPlayerDeploySquadTroops(), canDrop);
        game.Tap("ButtonHome");
        game.Tap("ButtonPrimaryAction");
        game.WaitForState<HomeState>();
    }
}

}  // namespace
}  // namespace kelvos
