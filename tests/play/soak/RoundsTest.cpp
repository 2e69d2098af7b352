#include "game/core/Service.h"
#include "game/events/TelvaneScreen.h"
#include "game/player/BattleEntry.h"
#include "game/player/BattleHistory.h"
#include "game/player/BattleParticipant.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/CreatureTrapData.h"
#include "game/squads/SquadMsgManager.h"
#include "game/squads/chat/ChatCryptographyUtils.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/squadwar/board/SquadWarBoardElements.h"
#include "game/squadwar/board/WarBoardBuildingController.h"
#include "game/squadwar/screens/SquadWarScreen.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/views/camera/battle/ProjectileViewManager.h"
#include "game/views/fx/audio/AudioManager.h"
#include "play/soak/SquadAtWar.h"
#include "runtime/engine/scene/SceneObject.h"
#include "support/GameHarness.h"
#include "support/ObjectCensus.h"
#include "support/PlayerEdits.h"
#include "support/SoakSettings.h"

namespace kelvos {
namespace {

// Home, a battle, its replay and home again, over and over in one game, without a reload. A player in a squad at
// war also looks into the squad's screen, the war board and the news feed in every round.
class Rounds {
public:
    static constexpr int32_t TROOPS_PER_BATTLE = 8;
    // Enough to keep the starports full to the end, so that their contents look alike in every round.
    static constexpr int32_t TROOPS_IN_RESERVE = 200;

    // With the squad, the player starts in a squad at war, with the headquarters that its screens ask for.
    enum class Setting { Alone, InASquadAtWar };

    Rounds(int32_t count, Setting setting) : setting(setting) {
        // A resident may give troops to another in the turns that the search's own batch runs first, after the squad
        // buildings were emptied: the base is offered without them, as every opponent is to defend alike each time.
        game.interceptor =
            GameHarness::EditAnswer(ServerAction::PLAYER_PVP_GET_NEXT_TARGET, [](nlohmann::json& answer) {
                for (nlohmann::json& entry : answer["data"]) {
                    if (entry["result"].is_object() && entry["result"].contains("guildTroops")) {
                        entry["result"]["guildTroops"] = nlohmann::json::object();
                    }
                }
            });
        game.options.faction = SoakSeed() % 2 ? FactionType::Empire : FactionType::Rovuz;
        const std::string faction = game.options.faction == FactionType::Empire ? "empire" : "rovuz";
        troop = faction + "Rifleman1";
        game.StartWith([&](nlohmann::json& player) {
            PlayerEdits::SetCurrency(player, "credits", 5000);
            PlayerEdits::SetUnits(player, "troop", troop, TROOPS_PER_BATTLE * count + TROOPS_IN_RESERVE);
            if (setting == Setting::InASquadAtWar) {
                soak::RaiseHeadquarters(player, soak::WAR_LEVEL);
                PlayerEdits::AddBuilding(player, faction + "SquadBuilding1", 14, 14);
            }
        });
        if (setting == Setting::InASquadAtWar) {
            // Read before: the perks' tutorial, which only the first look at the squad screen tells, would stand
            // before the first round's.
            Service::SharedPlayerPrefs->SetPref(GameConstants::SQUADPERK_TUTORIAL_ACTIVE_PREF, "3");
            soak::JoinASquadAtWar(game, soak::WarPart::Watches);
            HoldTheWarInAction(count);
            FillTheFeed();
        }
        WarmTheSoundEffects();
    }

    // Ends at home, once everything that the round let go of is gone. Gives the opponent's id.
    std::string Play() {
        EmptyTheResidentsSquadBuildings();
        game.Tap("ButtonBattle");
        game.Tap("BtnBattleAction");
        game.WaitForState<BattleStartState>();
        game.Tap(Concat("CheckboxTroop (", troop, ")"));
        for (int32_t unit = 0; unit < TROOPS_PER_BATTLE; ++unit) {
            game.TapCell(static_cast<float>(unit - TROOPS_PER_BATTLE / 2), -21);
        }
        WaitForResult();

        game.Tap("ButtonReplayBattle");
        game.WaitForState<BattlePlaybackState>();
        WaitForResult();

        game.Tap("ButtonPrimaryAction");
        game.WaitForState<HomeState>();
        game.Advance(5s);
        if (setting == Setting::InASquadAtWar) {
            VisitTheSquad();
            VisitTheWarBoard();
            VisitTheNews();
        }
        return Log().back()->DefenderID();
    }

    // The objects alive at home, less those of the battle log, which rightly grows by one entry a battle, and
    // the shots' views that wait in their pool, which holds as many as were ever in flight at once.
    static size_t Level() {
        const auto pooled = static_cast<size_t>(Service::ProjectileViewManager->PooledCount());
        return Object::LiveCount() - Logged().size() - pooled;
    }

    // The objects of each type alive at home, the battle log's left out as Level leaves them out.
    static ObjectCensus Census() { return ObjectCensus::Take(Logged()); }

    // At home every shot has landed, or gone with its world.
    static int32_t ShotsInFlight() { return Service::ProjectileViewManager->ActiveCount(); }

    GameHarness game;

private:
    static const std::vector<Ref<BattleEntry>>& Log() {
        return Service::CurrentPlayer->BattleHistory->GetBattleHistory();
    }

    static std::unordered_set<const Object*> Logged() {
        std::unordered_set<const Object*> logged;
        const auto add = [&](const Object* object) {
            if (object) {
                logged.insert(object);
            }
        };
        for (const BattleEntry* entry : Log()) {
            add(entry);
            add(entry->Attacker.Get());
            add(entry->Defender.Get());
            add(entry->AttackerDeployedData.Get());
            add(entry->DefenderDeployedData.Get());
            for (const auto& trap : entry->AttackerCreatureTraps) {
                add(trap.Get());
            }
            for (const auto& trap : entry->DefenderCreatureTraps) {
                add(trap.Get());
            }
        }
        return logged;
    }

    // A sound effect is kept once it has been heard, such as a stinger first heard at the first win with three
    // stars, many rounds in: they are all heard once before the count begins.
    void WarmTheSoundEffects() {
        for (const AudioTypeVO* sound : Service::StaticDataController->GetAll<AudioTypeVO>()) {
            if (sound->Category() == AudioCategory::Effect) {
                Service::AudioManager->LoadAudio(sound->Uid());
            }
        }
        game.Advance(5s);
    }

    // The troops in a squad building defend it, and the residents' fill and empty as they give each other troops
    // between the rounds: so that every opponent defends alike each time it is met, none holds any.
    void EmptyTheResidentsSquadBuildings() {
        game.Server().WithWorld([](server::World& world) {
            for (const std::string& residentId : world.ResidentIds()) {
                nlohmann::json resident = world.Player(residentId);
                resident["playerModel"]["donatedTroops"] = nlohmann::json::object();
                world.SavePlayer(residentId, resident);
            }
        });
    }

    void WaitForResult() {
        game.WaitUntil([this] { return game.CanTap("ButtonPrimaryAction"); }, "the result", 400s);
        game.Advance(2s);
    }

    // Sets the war's times on the server, in seconds from now, and fetches the war again.
    void SetWarTimes(const std::map<std::string, int64_t>& fromNow) {
        const std::string warId = Service::SquadController->WarManager->CurrentSquadWar->WarId;
        const int64_t now = game.ServerNow();
        game.Server().WithWorld([&](server::World& world) {
            nlohmann::json war = nlohmann::json::parse(world.Setting("war." + warId));
            for (const auto& [time, seconds] : fromNow) {
                war[time] = now + seconds;
            }
            world.SetSetting("war." + warId, war.dump());
        });
        Service::SquadController->UpdateCurrentSquadWar();
        game.SyncWithServer();
        game.Advance(2s);
    }

    // Plays the war's action phase through in a quarter of an hour, in which the rivals make every attack that they
    // had planned, and draws out its end over all the rounds: the feed holds the war's news, and no more of it
    // comes while the rounds are counted.
    void HoldTheWarInAction(int32_t rounds) {
        constexpr int64_t ACTION = 15 * 60;
        constexpr int64_t GRACE = 60;
        constexpr int64_t COOLDOWN = 30 * 60;
        constexpr int64_t SECONDS_A_ROUND = 20 * 60;
        SetWarTimes({{"prepGraceStartTime", -GRACE},
                     {"prepEndTime", 0},
                     {"actionGraceStartTime", ACTION - GRACE},
                     {"actionEndTime", ACTION},
                     {"cooldownEndTime", ACTION + COOLDOWN}});
        game.Advance(std::chrono::seconds(ACTION - GRACE - 10));
        const int64_t end = ACTION + rounds * SECONDS_A_ROUND;
        SetWarTimes(
            {{"actionGraceStartTime", end - GRACE}, {"actionEndTime", end}, {"cooldownEndTime", end + COOLDOWN}});
        game.Advance(1min);
    }

    // A line in the squad's chat from one of the player's squad mates, sealed as his client would seal it.
    void SayInTheSquad(const std::string& text) {
        const kelvos::Squad* squad = Service::SquadController->StateManager->GetCurrentSquad();
        const auto mate = std::ranges::find_if(squad->MemberList, [](const Ref<SquadMember>& member) {
            return member->MemberID != Service::CurrentPlayer->PlayerId;
        });
        const std::string line =
            nlohmann::json{
                {"userName", (*mate)->MemberName}, {"text", text}, {"timestamp", std::to_string(game.ServerNow())}}
                .dump();
        game.Server().WithWorld([&](server::World& world) {
            const std::string key = world.ExistingSquad(squad->SquadID).chatKey;
            world.AddChatLine(squad->SquadID,
                              nlohmann::json{{"sender", ProtocolPlayer::ChatIdOf((*mate)->MemberID)},
                                             {"message", ChatCryptographyUtils::GetEncryptedMessageWithIV(line, key)}}
                                  .dump(),
                              game.ServerNow());
        });
    }

    static bool FeedHolds(const std::string& text) {
        const auto& messages = Service::SquadController->MsgManager->GetExistingMessages();
        return std::ranges::any_of(messages, [&](const Ref<SquadMsg>& message) {
            return message->Type == SquadMsgType::Chat && message->ChatData && message->ChatData->Message == text;
        });
    }

    // Lines up to as many messages as the feed keeps, so that from here on each new one takes the place of the
    // oldest: the war's news goes first, round by round.
    void FillTheFeed() {
        const auto held = static_cast<int32_t>(Service::SquadController->MsgManager->GetExistingMessages().size());
        const int32_t lines = Service::SquadController->MessageLimit - held;
        for (int32_t line = 1; line <= lines; ++line) {
            SayInTheSquad(Concat("line ", line, " of the feed"));
            game.Advance(1s);
        }
        const std::string last = Concat("line ", lines, " of the feed");
        game.WaitUntil([&] { return FeedHolds(last); }, "a full feed", 120s);
        game.Advance(5s);
    }

    // The squad's screen, each of its pages in turn, and the feed first, with a new line from a squad mate.
    void VisitTheSquad() {
        const auto screen = [] { return Service::ScreenController->GetHighestLevelScreen<SquadSlidingScreen>(); };
        const std::string line = Concat("round ", ++rounds);
        SayInTheSquad(line);
        game.Tap("ButtonChat");
        game.WaitUntil([&] { return screen() && screen()->IsOpen(); }, "the squad's screen");
        game.WaitUntil([&] { return FeedHolds(line); }, "the round's line in the feed", 60s);
        for (const char* page :
             {"SocialMembersBtn", "SocialOverviewBtn", "SocialWarLogBtn", "SocialPerksBtn", "SocialChatBtn"}) {
            game.Tap(page);
            game.Advance(1s);
        }
        game.Tap("BtnCloseSquad");
        game.WaitUntil([&] { return !screen() || screen()->IsClosed(); }, "the squad's screen to close");
        game.Advance(2s);
    }

    // Into the war board, until every building of the squad shown stands on it, and home again.
    void VisitTheWarBoard() {
        game.Tap("ButtonWar");
        game.WaitForState<WarBoardState>(60s);
        game.WaitUntil(
            [] {
                const auto& buildings = Service::WarBoardBuildingController->GetCurrentParticipantBuildingList();
                return Service::ScreenController->GetHighestLevelScreen<SquadWarScreen>() && !buildings.empty() &&
                       std::ranges::all_of(buildings, [](const auto& building) {
                           return building->Building->ChildCount() > 0 && building->PlayerInfo->IsLayoutLoaded();
                       });
            },
            "the war board", 60s);
        game.Advance(2s);
        // In a grace period its alert lies over the board, and its button leads home.
        game.Tap(game.CanTap("BtnCloseSquadWar") ? "BtnCloseSquadWar" : "BtnPrimary");
        game.WaitForState<HomeState>(60s);
        game.Advance(2s);
    }

    // The news feed, each of its tabs, the command center last as it was first.
    void VisitTheNews() {
        const auto feed = [] { return Service::ScreenController->GetHighestLevelScreen<TelvaneScreen>(); };
        game.Tap("Newspaper");
        game.WaitUntil([&] { return feed() && feed()->IsLoaded() && feed()->CurrentTab(); }, "the news feed");
        game.Advance(1s);
        for (const char* tab : {"NotesTab", "TransmissionsLogTab", "CommandCenterTab"}) {
            game.Tap(UXUtils::FormatAppendedName("NavTapProperties", tab));
            game.Advance(1s);
        }
        game.Tap("BtnClose");
        game.WaitUntil([&] { return feed() == nullptr; }, "the news feed to close");
        game.Advance(2s);
    }

    Setting setting;
    std::string troop;
    int32_t rounds = 0;
};

// What the rounds left behind, round by round: the objects alive after each, and every round that left more than
// the last round against the same opponent had, from the second time round the opponents on, with the types that
// grew.
struct RoundsOutcome {
    std::vector<std::string> figures;
    std::vector<std::string> growths;
    int32_t compared = 0;
};

// The opponents come in turn, and the game keeps the looks of each kind of building that it has loaded and a
// little of the last opponent until the next battle, so a round is held against the last that met its opponent.
// Pools and the sounds that are kept once heard are not growth (see Level and WarmTheSoundEffects); anything
// else that a round leaves behind is, however small.
RoundsOutcome PlayRounds(int32_t count, Rounds::Setting setting, const std::function<void()>& afterEachRound = {}) {
    Rounds rounds(count, setting);
    RoundsOutcome outcome;
    std::set<std::string> met;
    std::map<std::string, std::pair<size_t, ObjectCensus>> afterOpponent;
    bool secondTimeRound = false;
    for (int32_t round = 1; round <= count; ++round) {
        const std::string opponent = rounds.Play();
        if (afterEachRound) {
            afterEachRound();
        }
        const size_t level = Rounds::Level();
        ObjectCensus census = Rounds::Census();
        outcome.figures.push_back(Concat(level, " after ", opponent));
        EXPECT_EQ(Rounds::ShotsInFlight(), 0) << "round " << round;
        secondTimeRound = secondTimeRound || !met.insert(opponent).second;
        if (const auto before = afterOpponent.find(opponent); before != afterOpponent.end()) {
            if (level > before->second.first) {
                const std::string grown = census.GrowthSince(before->second.second);
                outcome.growths.push_back(Concat("round ", round, ": ", level - before->second.first, " more (",
                                                 grown.empty() ? "handles to objects already gone" : grown, ")"));
            }
            ++outcome.compared;
        }
        if (secondTimeRound) {
            afterOpponent.insert_or_assign(opponent, std::pair(level, std::move(census)));
        }
    }
    return outcome;
}

TEST(Soak, RoundsLeaveTheNumberOfObjectsLevel) {
    // Seven opponents fit a player whose headquarters may go to war, so the first comes a third time in round
    // fifteen.
    const int32_t count = SoakCount(16);
    const RoundsOutcome outcome = PlayRounds(count, Rounds::Setting::InASquadAtWar);
    EXPECT_EQ(outcome.growths, std::vector<std::string>())
        << "objects after each round: " << Text::Join(outcome.figures, ", ");
    EXPECT_GT(outcome.compared, 0) << "no opponent came a third time; play more rounds";
    fmt::print("{} rounds, objects after each: {}\n", count, Text::Join(outcome.figures, ", "));
}

// A game that holds on to one object more after every round.
class LeftBehind final : public Object {};

TEST(Soak, ALeakOfOneObjectARoundIsFoundByTheRounds) {
    std::vector<Ref<LeftBehind>> kept;
    const RoundsOutcome outcome = PlayRounds(14, Rounds::Setting::Alone, [&] { kept.emplace_back(New<LeftBehind>()); });
    EXPECT_EQ(outcome.growths.size(), static_cast<size_t>(outcome.compared));
    EXPECT_GT(outcome.compared, 0);
    // Each round is held against the round six before, which met the same of the six opponents, and the census
    // names what the rounds left behind and nothing else.
    for (const std::string& growth : outcome.growths) {
        EXPECT_TRUE(growth.ends_with(": 6 more (LeftBehind +6)")) << growth;
    }
}

}  // namespace
}  // namespace kelvos
