#include <cstdlib>
#include <filesystem>
#include <random>

#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/core/Engine.h"
#include "game/core/IEventObserver.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/events/TelvaneScreen.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/server/ServerActions.h"
#include "game/server/ServerConstants.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadStateManager.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/squadwar/screens/SquadWarInfoScreen.h"
#include "game/squadwar/screens/SquadWarScreen.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/store/crates/CrateScreens.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/screens/account/SettingsScreen.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "game/views/camera/input/UserInputManager.h"
#include "play/soak/SquadAtWar.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/io/Input.h"
#include "runtime/engine/scene/SceneObject.h"
#include "server/World.h"
#include "support/GameHarness.h"
#include "support/PlayerEdits.h"
#include "support/ProtocolPlayer.h"
#include "support/SoakSettings.h"
#include "support/WorldChangeWatch.h"

namespace kelvos {
namespace {

// The buttons of the home screen that open the areas of the game, the headquarters' own to the crates, and the
// ways back home from the editor, a building being placed and the galaxy, where the monkey would otherwise linger.
constexpr std::string_view DOORS[] = {
    "ButtonClans",    "ButtonChat",        "ButtonWar",      "Newspaper",
    "ButtonStore",    "ButtonLeaderboard", "ButtonSettings", "ButtonContext (ButtonContextParent_Inventory)",
    "ButtonExitEdit", "BtnCloseGalaxy",    "buttonCancel",
};

// Does whatever a finger, a key or a window can do, without any idea of the game but for the doors above.
class Monkey {
public:
    Monkey(GameHarness& game, uint32_t seed) : game(game), random(seed) {}

    // Gives a description of what it did.
    std::string Act() {
        const int32_t roll = Between(0, 999);
        if (roll < 100) {
            return TapDoor();
        }
        if (roll < 500) {
            return TapElement();
        }
        if (roll < 700) {
            return TapPoint(AnyPoint(), "the screen");
        }
        if (roll < 830) {
            return TapBuilding();
        }
        if (roll < 920) {
            return Drag();
        }
        if (roll < 935) {
            game.Hold(AnyPoint(), 1200ms);
            return "hold";
        }
        if (roll < 950) {
            engine::Input::QueueWheel(static_cast<float>(Between(-3, 3)));
            return "wheel";
        }
        if (roll < 985) {
            engine::Input::QueueKey(engine::InputKey::Escape);
            return "back";
        }
        return roll < 993 ? Wait() : (roll < 997 ? Pause() : Resize());
    }

    int32_t Between(int32_t low, int32_t high) { return low + static_cast<int32_t>(random() % (high - low + 1)); }

private:
    Vec2 AnyPoint() {
        return {static_cast<float>(Between(0, engine::Screen::Width() - 1)),
                static_cast<float>(Between(0, engine::Screen::Height() - 1))};
    }

    std::string TapPoint(Vec2 point, const std::string& what) {
        game.Press(point);
        game.Release(point);
        return "tap " + what;
    }

    // A button that leads to another area, if one is in sight: a random touch would seldom find the small ones.
    // Without one in sight it goes back, towards the home screen where they are.
    std::string TapDoor() {
        std::vector<std::string> doors;
        for (const std::string& name : game.TappableElements()) {
            if (std::ranges::find(DOORS, name) != std::end(DOORS)) {
                doors.push_back(name);
            }
        }
        if (doors.empty()) {
            engine::Input::QueueKey(engine::InputKey::Escape);
            return "back";
        }
        const std::string& name = doors[Between(0, CountOf(doors) - 1)];
        return TapPoint(*game.PointOfElement(name), name);
    }

    std::string TapElement() {
        const std::vector<std::string> names = game.TappableElements();
        if (names.empty()) {
            return Wait();
        }
        const std::string& name = names[Between(0, CountOf(names) - 1)];
        return TapPoint(*game.PointOfElement(name), name);
    }

    std::string TapBuilding() {
        const auto buildings = Service::EntityController
                                   ? EntitiesOf(Service::EntityController->GetNodeList<BuildingNode>())
                                   : std::vector<SmartEntity*>();
        if (buildings.empty()) {
            return Wait();
        }
        // The headquarters often, for the way to the crates below it.
        const auto headquarters = std::ranges::find_if(buildings, [](const SmartEntity* entity) {
            return entity->BuildingComp->BuildingTO->Key == soak::HEADQUARTERS;
        });
        const SmartEntity* chosen = headquarters != buildings.end() && Between(0, 3) == 0
                                        ? *headquarters
                                        : buildings[Between(0, CountOf(buildings) - 1)];
        const Building* building = chosen->BuildingComp->BuildingTO;
        return TapPoint(game.PointOfBuilding(building->Key), std::string(building->Uid));
    }

    // Sometimes with a second finger, which makes it a pinch.
    std::string Drag() {
        const Vec2 from = AnyPoint();
        const Vec2 to = AnyPoint();
        const std::optional<Vec2> second = Between(0, 4) == 0 ? std::optional(AnyPoint()) : std::nullopt;
        game.Press(from);
        if (second) {
            game.Press(*second, 1);
        }
        game.MoveTo(Lerp(from, to, 0.5f));
        game.MoveTo(to);
        game.Release(to);
        if (second) {
            game.Release(*second, 1);
        }
        return second ? "pinch" : "drag";
    }

    std::string Wait() {
        game.Advance(2s);
        return "wait";
    }

    std::string Pause() {
        game.Application().SetPaused(true);
        game.Clock().Advance(Between(0, 9) == 0 ? 3600 : 5);
        game.Application().SetPaused(false);
        return "pause";
    }

    std::string Resize() {
        engine::Screen::Resize(Between(800, 2400), Between(600, 1400));
        return "resize";
    }

    GameHarness& game;
    std::mt19937 random;
};

// The battle's cards of two levels of one unit, such as a prize's troops above the level researched, stand at one
// place of the row, which the row's list tells in a warning: that is no finding.
void TakeCardsOfTwoLevels(LogCapture& log) {
    constexpr std::string_view ITEM = "Item ";
    constexpr std::string_view MARK = " matches order of ";
    constexpr size_t PLACE_DIGITS = 8;
    const auto unitOf = [](std::string card) -> std::string {
        // A card that stands in the row already is named after its place, as "00000003_rovuzHeavy1".
        if (card.size() > PLACE_DIGITS && card[PLACE_DIGITS] == '_') {
            card.erase(0, PLACE_DIGITS + 1);
        }
        if (const auto* troop = Service::StaticDataController->GetOptional<TroopTypeVO>(card)) {
            return troop->UpgradeGroup();
        }
        const auto* starship = Service::StaticDataController->GetOptional<SpecialAttackTypeVO>(card);
        return starship ? starship->UpgradeGroup() : std::string();
    };
    for (const std::string& line : std::vector(log.Lines())) {
        const size_t item = line.find(ITEM);
        const size_t mark = line.find(MARK);
        if (item == std::string::npos || mark == std::string::npos || item > mark) {
            continue;
        }
        const std::string unit = unitOf(line.substr(item + ITEM.size(), mark - item - ITEM.size()));
        if (!unit.empty() && unit == unitOf(line.substr(mark + MARK.size()))) {
            log.Take(line);
        }
    }
}

// A troop request that a mate's or a resident's gift left no room for, given just before the request's own batch ran,
// is a race that the player loses however he plays: no finding, once the game has told him so and played on. Only as
// many are taken as the server refused the game's requests as overtaken, so that a refusal of anything else stays.
int32_t TakeOvertakenTroopRequests(GameHarness& game, int32_t act, int32_t& met) {
    constexpr std::string_view REFUSALS[] = {"Refused guild.troops.request: the squad building is full",
                                             "Refused guild.war.troops.request: the war troops are complete"};
    if (met == 0) {
        return 0;
    }
    game.WaitUntil([&] { return soak::IsOvertakenToldShown(game); },
                   Concat("the word that the squad has changed; seed ", SoakSeed(), ", act ", act), 10s);
    int32_t taken = 0;
    for (const std::string_view refusal : REFUSALS) {
        taken += game.Log().Take(refusal);
    }
    EXPECT_EQ(taken, met) << "lines of troop requests refused as overtaken; seed " << SoakSeed() << ", act " << act;
    met = 0;
    return taken;
}

// The game's troop requests, for its squad or its war, that the server answered and those that it refused as
// overtaken, each time that it ran them, by the answers as the server gave them.
struct TroopRequestsServed {
    int32_t answered = 0;
    int32_t overtaken = 0;
};

// What runs just before the server takes a batch that holds one of them comes first, within the game's poll.
GameHarness::Interceptor CountTroopRequests(TroopRequestsServed& served, std::function<void()> beforeARequest) {
    return [&served, beforeARequest](const engine::HttpRequest& request, const GameHarness::Serve& serve) {
        const bool asks = Text::Contains(request.url, "/batch/") && Text::Contains(request.body, "troops.request");
        if (asks && beforeARequest) {
            beforeARequest();
        }
        engine::HttpResponse response = serve(request);
        if (!asks) {
            return std::optional(response);
        }
        const nlohmann::json batch =
            nlohmann::json::parse(Text::UrlUnescape(request.body.substr(request.body.find('=') + 1)), nullptr, false);
        const nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
        if (!batch.is_object() || !answer.is_object() || !answer.contains("data")) {
            return std::optional(response);
        }
        const nlohmann::json& commands = batch.at("commands");
        const nlohmann::json& entries = answer.at("data");
        for (size_t i = 0; i < commands.size() && i < entries.size(); ++i) {
            const std::string action = commands[i].value("action", "");
            if (action != ServerAction::GUILD_TROOPS_REQUEST && action != ServerAction::GUILD_WAR_TROOPS_REQUEST) {
                continue;
            }
            ++served.answered;
            served.overtaken +=
                entries[i].value("status", 0) == static_cast<int32_t>(ServerConstants::STATUS_CODE_GUILD_OVERTAKEN);
        }
        return std::optional(response);
    };
}

// Where an act left the game: its state, the screen on top and whether input is denied, for the account of the
// last acts that a finding gives.
std::string Whereabouts() {
    const std::vector<UXElement*> screens =
        Service::ScreenController ? Service::ScreenController->ScreensFromTop() : std::vector<UXElement*>();
    return Concat(
        Service::GameStateMachine ? TypeId::Of(Service::GameStateMachine->CurrentState()).Name() : "reloading",
        screens.empty() ? "" : ", " + screens.front()->RootName(),
        Service::UserInputInhibitor && Service::UserInputInhibitor->IsDenying() ? ", denied" : "");
}

template <class T>
bool IsOpen() {
    return Service::ScreenController && Service::ScreenController->GetHighestLevelScreen<T>() != nullptr;
}

// The areas that a run is to reach, each by what shows it; an act counts for each that it ends in. A screen that
// is not written yet opens nothing, and its area is only counted.
struct Area {
    const char* name;
    bool (*isShown)();
    bool isBuilt = true;
};
constexpr Area AREAS[] = {
    {"the squad screen",
     [] {
         const auto* screen = Service::ScreenController
                                  ? Service::ScreenController->GetHighestLevelScreen<SquadSlidingScreen>()
                                  : nullptr;
         return screen && !screen->IsClosed();
     }},
    {"the war board",
     [] {
         return IsOpen<SquadWarScreen>() || IsOpen<SquadWarInfoScreen>() ||
                (Service::GameStateMachine && Service::GameStateMachine->IsIn<WarBoardState>());
     }},
    {"the news feed", [] { return IsOpen<TelvaneScreen>(); }},
    {"the crates",
     [] {
         return IsOpen<PrizeInventoryScreen>() || IsOpen<CrateInfoModalScreen>() ||
                IsOpen<InventoryCrateCollectionScreen>();
     }},
    {"the settings", [] { return IsOpen<SettingsScreen>(); }},
};

// A player of a squad at war, with a squad building, a crate to open and a little to spend, so that every area has
// something to show.
void StartInASquadAtWar(GameHarness& game) {
    const std::string faction = game.options.faction == FactionType::Empire ? "empire" : "rovuz";
    game.StartWith([&](nlohmann::json& player) {
        soak::RaiseHeadquarters(player, soak::WAR_LEVEL);
        PlayerEdits::AddBuilding(player, faction + "SquadBuilding1", 14, 14);
        PlayerEdits::SetCurrency(player, "crystals", 2000);
        player["prizes"]["crates"]["available"]["crateSupply_1"] = {
            {"uid", "crateSupply_1"}, {"crateId", "crateSupply"}, {"context", "soak"}, {"planet", "planet1"},
            {"hqLevel", 1},           {"received", 1000},         {"expires", 0}};
        player["prizes"]["crateCount"] = 1;
    });
    soak::JoinASquadAtWar(game, soak::WarPart::Fights);
}

// The monkey let loose on a player of a squad at war; each act gives an account of what it did and where that left
// the game.
class MonkeyRun {
public:
    explicit MonkeyRun(uint32_t seed) : seed(seed) {
        game.options.faction = seed % 2 ? FactionType::Empire : FactionType::Rovuz;
        // The loading screen's pictures come late, which leaves the monkey time to press while the world changes.
        game.assetDelay = [](const std::string& asset) {
            return asset.starts_with("gui_battleTrans") || asset.starts_with("planet_loading") ? 20 : 0;
        };
        game.interceptor = CountTroopRequests(troopRequests, [this] { FillTheRoomFirst(); });
        StartInASquadAtWar(game);
        // Two mates of the squad, with troops to give: each gives at most so many to one request, fewer than the
        // squad building holds.
        const std::string faction = game.options.faction == FactionType::Empire ? "empire" : "rovuz";
        for (int32_t mate = 0; mate < 2; ++mate) {
            ProtocolPlayer& giver = givers.emplace_back(game.OtherPlayer());
            giver.SignUp(faction);
            game.Server().WithWorld([&](server::World& world) {
                nlohmann::json document = world.Player(giver.Id());
                document["playerModel"]["inventory"]["subStorage"]["troop"]["storage"][faction + "Rifleman1"] = {
                    {"amount", 100000}, {"capacity", -1}, {"scale", 1}};
                world.SavePlayer(giver.Id(), document);
            });
            giver.Do(ServerAction::GUILD_JOIN,
                     {{"guildId", Service::SquadController->StateManager->GetCurrentSquad()->SquadID}});
        }
        monkey.emplace(game, seed);
    }

    std::string Act() {
        WorldChangeWatch::Keep(watch);
        std::string account = monkey->Act();
        game.Step(monkey->Between(1, 8));
        // A player who leaves by the quit question comes back.
        if (game.Application().QuitRequested()) {
            game.Restart();
            account += ", left and came back";
        }
        return account + Concat(" (", Whereabouts(), ")");
    }

    // Where the game stands: what the player has and what it sent, which two runs of one seed share.
    std::string End() {
        std::string end = Concat(Whereabouts(), "; ", Text::Join(game.SentActions(), ", "), "; ");
        if (!PlayerCredentials::PlayerId().empty()) {
            game.Server().WithWorld(
                [&](server::World& world) { end += world.Player(PlayerCredentials::PlayerId()).dump(); });
        }
        return end;
    }

    int32_t PressesWhileChanging() const { return watch ? watch->PressesWhileChanging : 0; }

    const uint32_t seed;
    // The game's troop requests; those refused as overtaken since the log was last read.
    TroopRequestsServed troopRequests;
    GameHarness game;
    std::optional<Monkey> monkey;

private:
    // Now and then, as the game's troop request goes to the server, the mates give the player's last request what his
    // squad building has room for, just before the server takes the new one: the game, which has not heard of the
    // gifts, asks with the building full, and the server refuses the request as overtaken.
    void FillTheRoomFirst() {
        if (givers.empty() || fills() % 3 != 0 || PlayerCredentials::PlayerId().empty()) {
            return;
        }
        for (ProtocolPlayer& giver : givers) {
            GiveWhatTheRoomTakes(giver);
        }
    }

    void GiveWhatTheRoomTakes(ProtocolPlayer& giver) {
        const std::string me = PlayerCredentials::PlayerId();
        const std::string faction = game.options.faction == FactionType::Empire ? "empire" : "rovuz";
        const TroopTypeVO* rifleman = Service::StaticDataController->GetOptional<TroopTypeVO>(faction + "Rifleman1");
        std::string requestId;
        int64_t room = 0;
        game.Server().WithWorld([&](server::World& world) {
            const std::optional<server::SquadMembership> membership = world.MembershipOf(me);
            // The random touches may have taken the player out of the mates' squad, or into another.
            const std::optional<server::SquadMembership> giversMembership = world.MembershipOf(giver.Id());
            if (!membership || !giversMembership || giversMembership->squadId != membership->squadId) {
                return;
            }
            for (const server::SquadMessage& message :
                 world.MessagesSince(membership->squadId, me, 0, server::World::ALL)) {
                if (message.type == "troopRequest" && message.senderId == me) {
                    requestId = std::to_string(message.id);
                }
            }
            const nlohmann::json model = world.Player(me)["playerModel"];
            for (const nlohmann::json& building : model["map"]["buildings"]) {
                if (const BuildingTypeVO* type =
                        Service::StaticDataController->GetOptional<BuildingTypeVO>(building.value("uid", ""));
                    type && type->Type() == BuildingType::Squad) {
                    room = type->Storage();
                }
            }
            for (const nlohmann::json& senders : model.value("donatedTroops", nlohmann::json::object())) {
                for (const nlohmann::json& count : senders) {
                    room -= (rifleman ? rifleman->Size() : 1) * count.get<int64_t>();
                }
            }
        });
        if (requestId.empty() || !rifleman || room < rifleman->Size()) {
            return;
        }
        int64_t& given = givenTo[requestId][giver.Id()];
        const int64_t amount =
            std::min<int64_t>(room / rifleman->Size(), GameConstants::MAX_PER_USER_TROOP_DONATION - given);
        if (amount <= 0) {
            return;
        }
        const int32_t status = giver.StatusOf(
            ServerAction::GUILD_TROOPS_DONATE,
            {{"recipientId", me}, {"requestId", requestId}, {"troopsDonated", {{rifleman->Uid(), amount}}}});
        // Within the room and the giver's most for one request, the gift is taken.
        EXPECT_EQ(status, ServerConstants::STATUS_CODE_SUCCESS)
            << "a mate's gift of " << amount << " to the player's request " << requestId << " with room for " << room
            << "; seed " << seed;
        given += status == ServerConstants::STATUS_CODE_SUCCESS ? amount : 0;
    }

    Ref<WorldChangeWatch> watch;
    std::vector<ProtocolPlayer> givers;
    // What each mate has given to each of the player's requests.
    std::map<std::string, std::map<std::string, int64_t>> givenTo;
    std::mt19937 fills{seed};
};

TEST(Soak, MonkeyBreaksNothing) {
    constexpr size_t REMEMBERED_ACTS = 12;
    constexpr int32_t ACTS_BETWEEN_INPUT_CHECKS = 100;
    // A long run tells how far it has come, for a run that has to be stopped before its end.
    constexpr int32_t ACTS_BETWEEN_PROGRESS_LINES = 10000;
    constexpr int32_t BRIEF_RUN = 500;
    // Enough acts to reach every area whatever the seed; ./test's brief run only counts them.
    constexpr int32_t ACTS_TO_REACH_ALL = 2000;

    MonkeyRun run(SoakSeed());
    GameHarness& game = run.game;
    // Where to write each act's account and the end, for a comparison of two runs.
    const char* accountsFile = std::getenv("KELVOS_MONKEY_ACCOUNTS");
    std::string accounts;
    std::deque<std::string> lastActs;
    std::map<std::string, int32_t> actsByState;
    std::map<std::string, int32_t> actsByArea;
    int32_t overtakenRequests = 0;

    const int32_t count = SoakCount(BRIEF_RUN);
    for (int32_t act = 1; act <= count; ++act) {
        lastActs.push_back(run.Act());
        accounts += lastActs.back() + "\n";
        if (lastActs.size() > REMEMBERED_ACTS) {
            lastActs.pop_front();
        }
        TakeCardsOfTwoLevels(game.Log());
        overtakenRequests += TakeOvertakenTroopRequests(game, act, run.troopRequests.overtaken);
        ASSERT_TRUE(game.Log().Lines().empty()) << "Seed " << SoakSeed() << ", act " << act
                                                << ", after: " << Text::Join({lastActs.begin(), lastActs.end()}, "; ");
        ASSERT_EQ(run.PressesWhileChanging(), 0)
            << "A press reached the game while its world changed. Seed " << SoakSeed() << ", act " << act
            << ", after: " << Text::Join({lastActs.begin(), lastActs.end()}, "; ");

        ++actsByState[Service::GameStateMachine ? TypeId::Of(Service::GameStateMachine->CurrentState()).Name()
                                                : "reloading"];
        for (const Area& area : AREAS) {
            actsByArea[area.name] += area.isShown() ? 1 : 0;
        }
        if (act % ACTS_BETWEEN_PROGRESS_LINES == 0) {
            fmt::print("{} acts so far\n", act);
            std::fflush(stdout);
        }
        if (act % ACTS_BETWEEN_INPUT_CHECKS == 0) {
            const auto canPlay = [&] {
                return Service::UserInputInhibitor && !Service::UserInputInhibitor->IsDenying() &&
                       Service::UserInputManager->Enabled() && !game.TappableElements().empty();
            };
            game.WaitUntil(
                canPlay,
                Concat("input, at act ", act, " after: ", Text::Join({lastActs.begin(), lastActs.end()}, "; ")), 60s);
        }
    }

    for (const auto& [state, acts] : actsByState) {
        fmt::print("{:>8} in {}\n", acts, state);
    }
    // A long run reaches every area, or one of them has become unreachable.
    for (const Area& area : AREAS) {
        fmt::print("{:>8} in {}\n", actsByArea[area.name], area.name);
        if (count >= ACTS_TO_REACH_ALL && area.isBuilt) {
            EXPECT_GT(actsByArea[area.name], 0) << area.name << " was never reached; seed " << SoakSeed();
        }
    }
    fmt::print(
        "{} acts, {} commands, {} reloads, {} troop requests and {} of them lost to a gift that came first, no "
        "finding\n",
        count, game.SentActions().size(), Engine::NumReloads, run.troopRequests.answered, overtakenRequests);
    if (accountsFile) {
        ASSERT_TRUE(Files::WriteAtomically(accountsFile, accounts + run.End()));
    }
}

// A finding is only of use if its seed shows it again: two runs of one seed, each in a process of its own as
// scripts/soak makes them, act alike and end alike, ids of players, squads and requests included.
TEST(Soak, MonkeyRepeatsItsSeed) {
    constexpr int32_t ACTS = 150;
    const TemporaryFolder folder;
    const auto play = [&](const std::string& name) {
        const std::string accounts = folder.Path() + "/" + name;
        const std::string command =
            Concat("KELVOS_SOAK_COUNT=", ACTS, " KELVOS_SOAK_SEED=", SoakSeed(), " KELVOS_MONKEY_ACCOUNTS='", accounts,
                   "' '", std::filesystem::read_symlink("/proc/self/exe").string(),
                   "' --gtest_filter=Soak.MonkeyBreaksNothing >/dev/null 2>&1");
        EXPECT_EQ(std::system(command.c_str()), 0) << "The run of seed " << SoakSeed() << " found something";
        return Text::Split(Files::Read(accounts).value_or(""), '\n');
    };
    const std::vector<std::string> first = play("first");
    const std::vector<std::string> second = play("second");
    ASSERT_EQ(first.size(), static_cast<size_t>(ACTS + 1)) << "each act and the end";
    for (size_t line = 0; line < first.size(); ++line) {
        ASSERT_EQ(first[line], second[line]) << "The runs of seed " << SoakSeed() << " part at act " << line + 1
                                             << " (the end is act " << ACTS + 1 << ")";
    }
}

}  // namespace
}  // namespace kelvos
