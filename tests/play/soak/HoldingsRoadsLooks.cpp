#include "game/board/BuildingController.h"
#include "game/core/EventManager.h"
#include "game/core/IEventObserver.h"
#include "game/core/Service.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/events/TelvaneController.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/server/ServerTime.h"
#include "game/squads/SquadController.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/staticdata/cells/ConstantCells.h"
#include "game/staticdata/records/events/NewsFeedRecords.h"
#include "game/ui/framework/UXUtils.h"
#include "play/soak/HoldingsWalk.h"
#include "runtime/base/DateTime.h"
#include "server/World.h"
#include "support/SoakSettings.h"

namespace kelvos::holdings {
namespace {

// The tabs of the news feed by the names that their openings report; any other is the command center's.
constexpr const char* LOG_TAB = "transmission_log";
constexpr const char* POPUP = "incoming_transmission";
constexpr const char* DEV_NOTES_TAB = "dev_notes";

// How long a restart takes by the server's clock, with some to spare.
constexpr int64_t RESTARTED_WITHIN = 60;

// How many of the server's messages the feed lists, the newest first.
constexpr size_t MESSAGES_LISTED = 20;

// Calls back each time the news feed opens a tab or its popup, and each time the prize inventory opens, in the frame
// in which the game marks what they show as seen.
class FeedLooks final : public Object, public virtual IEventObserver {
public:
    using OnLook = std::function<void(const std::string& tab)>;

    explicit FeedLooks(OnLook onLook) : onLook(std::move(onLook)) {
        Service::EventManager->RegisterObserver(this, {EventId::TelvaneTabOpened, EventId::HUDInventoryScreenOpened});
    }
    EatResponse OnEvent(EventId id, const Cookie& cookie) override {
        onLook(id == EventId::HUDInventoryScreenOpened ? std::string() : cookie.TryAs<std::string>().value_or(""));
        return EatResponse::NotEaten;
    }

private:
    OnLook onLook;
};

// Watches the looks again at each of the game's requests, the first of a start among them, before it hands the request
// on: each start makes the game's services anew.
struct LookWatchingInterceptor {
    std::function<void()> watch;
    GameHarness::Interceptor inner;

    std::optional<engine::HttpResponse> operator()(const engine::HttpRequest& request,
                                                   const GameHarness::Serve& serve) const {
        watch();
        return inner ? inner(request, serve) : std::optional(serve(request));
    }
};

int64_t Number(const nlohmann::json& value) {
    return value.is_number() ? value.get<int64_t>() : 0;
}

}  // namespace

// The newest receipt among the crates that the prize inventory shows: those available that have not expired by the
// game's clock.
int64_t HoldingsWalk::NewestCrateShown() {
    int64_t newest = 0;
    for (const auto& [uid, crate] : Player().Prizes->Crates->Available) {
        if (!crate->DoesExpire || crate->ExpiresTimeStamp > ServerTime::Time()) {
            newest = std::max<int64_t>(newest, crate->ReceivedTimeStamp);
        }
    }
    return newest;
}

void HoldingsWalk::KeepWatchingTheLooks() {
    WatchTheLooks();
    if (!game.interceptor.target<LookWatchingInterceptor>()) {
        game.interceptor = LookWatchingInterceptor{[this] { WatchTheLooks(); }, std::move(game.interceptor)};
    }
}

void HoldingsWalk::WatchTheLooks() {
    if (!Service::EventManager) {
        return;
    }
    const bool watching = lookWatch && Service::EventManager->IsEventListenerRegistered(
                                           dynamic_cast<IEventObserver*>(lookWatch.Get()), EventId::TelvaneTabOpened);
    if (watching) {
        return;
    }
    lookWatch = New<FeedLooks>([this](const std::string& tab) {
        const TelvaneController& feed = *Service::TelvaneController;
        if (tab.empty()) {
            // The inventory opens on its crate tab.
            looks.inventory = std::max(looks.inventory.value_or(0), NewestCrateShown());
            looks.crateTab = std::max(looks.crateTab.value_or(0), NewestCrateShown());
        } else if (tab == LOG_TAB || tab == POPUP) {
            int64_t newest = 0;
            for (const Ref<TransmissionVO>& item : feed.TransmissionsController->Transmissions()) {
                newest = std::max<int64_t>(newest, item->StartTime());
            }
            looks.news = std::max(looks.news.value_or(0), newest);
        } else if (tab != DEV_NOTES_TAB) {
            int64_t newest = 0;
            for (const Ref<CommandCenterVO>& item : feed.CommandCenterController->FeaturedItems) {
                newest = std::max<int64_t>(newest, item->StartTime());
            }
            if (const CrateData* daily = Player().Prizes->Crates->GetDailyCrateIfAvailable()) {
                newest = std::max<int64_t>(newest, daily->ReceivedTimeStamp);
            }
            looks.commandCenter = std::max(looks.commandCenter.value_or(0), newest);
        }
        ++looks.made;
    });
}

// The player looks at the prize inventory, from the headquarters' button, and closes it, now and then from another
// of its tabs: the crate tab, which it opens on, is looked at either way.
bool HoldingsWalk::LookAtThePrizeInventory() {
    DismissScreens();
    SelectBuilding(HEADQUARTERS);
    const std::string button = "ButtonContext (ButtonContextParent_Inventory)";
    if (!game.CanTap(button)) {
        Service::BuildingController->EnsureDeselectSelectedBuilding();
        return false;
    }
    game.Tap(button);
    game.Advance(1s);
    if (Roll(2) == 0 && game.CanTap("BtnTroops")) {
        game.Tap("BtnTroops");
        game.Advance(0.5s);
    }
    looks.crateTab = std::max(looks.crateTab.value_or(0), NewestCrateShown());
    game.Tap("BtnClose");
    game.Advance(0.6s);
    Service::BuildingController->EnsureDeselectSelectedBuilding();
    return true;
}

// The player opens the news feed, which plays what came in or opens on its command center, looks at the log if it
// did not play it, and now and then at the command center too, and closes it.
bool HoldingsWalk::LookAtTheNews() {
    DismissScreens();
    if (!game.CanTap("Newspaper")) {
        return false;
    }
    game.Tap("Newspaper");
    game.Advance(2s);
    if (!game.IsShown("IncomingTransmissionsGroup")) {
        game.Tap(UXUtils::FormatAppendedName("NavTapProperties", "TransmissionsLogTab"));
        game.Advance(1s);
        if (Roll(2) == 0) {
            game.Tap(UXUtils::FormatAppendedName("NavTapProperties", "CommandCenterTab"));
            game.Advance(1s);
        }
    }
    CloseTheFeed();
    return true;
}

// With the game counting the server's time some seconds behind, as over a slow connection, the server gives the daily
// crate or posts news of the player's base, its research finished, and the player looks at the prize inventory and the
// news feed within those seconds; now and then the research ends just after the look, unseen. The game then starts
// again, and its badges are held against what the server holds beyond the looks.
std::string HoldingsWalk::LookAndRestart() {
    // No daily crate comes on a day that the week's table leaves blank, as on the walks of malformed tables.
    const auto blank = [](int64_t at) {
        return CellReaders::ReadDailyCrateWeek(GameConstants::CRATE_DAY_OF_THE_WEEK_REWARD)
            .CrateOn(DateTime::FromUnixSeconds(at).DayOfWeek())
            .empty();
    };
    const bool dailyCrate =
        ((walkLength >= EVERY_ROAD_WITHIN && !tally.contains(LOOK_AT_A_DAILY_CRATE)) || Roll(2) == 0) &&
        !blank(game.ServerNow() + 90) && !blank(game.ServerNow() + 180);
    const int32_t behind = 8 + Roll(5);
    game.options.loginLatencySeconds = behind;
    // The daily crate falls due a minute or two after the start, which the login tells the game of.
    int64_t dueAt = 0;
    // Where the daily crate stood before, which it goes back to: away, or where the walk's own week had it next.
    int64_t stoodAt = 0;
    RestartAndCompare(currentStep, Moment::Settled, {}, true, [&] {
        if (!dailyCrate) {
            return;
        }
        const int64_t wanted = game.ServerNow() + 100 + Roll(20);
        game.Server().WithWorld([&](server::World& world) {
            nlohmann::json player = world.Player(Player().PlayerId);
            stoodAt = player["playerModel"]["prizes"]["crates"]["nextDailyCrateTime"].get<int64_t>();
            // The walk's own crate, falling due before the game is back, comes at this start as the game named it
            // before: it is the crate to look at, where moving it on would take from the start the crate that the
            // game, and the comparison after it, hold due.
            dueAt = stoodAt <= game.ServerNow() + RESTARTED_WITHIN ? stoodAt : wanted;
            if (dueAt != stoodAt) {
                player["playerModel"]["prizes"]["crates"]["nextDailyCrateTime"] = dueAt;
                world.SavePlayer(Player().PlayerId, player);
            }
        });
        if (dueAt != stoodAt) {
            dailyCrateMovedTo = Concat(dueAt);
        }
    });
    if (::testing::Test::HasFailure()) {
        game.options.loginLatencySeconds = 0;
        return "the restart before the look";
    }
    std::vector<std::string> done = {Concat("the game ", behind, " s behind")};
    if (dailyCrate) {
        // A daily crate of an earlier day may still wait unopened, one that never expires among them: the crate that
        // comes is the newest, received as it falls due.
        game.WaitUntil(
            [&] {
                const CrateData* daily = Player().Prizes->Crates->GetDailyCrateIfAvailable();
                return daily && daily->ReceivedTimeStamp >= dueAt;
            },
            "the daily crate", 240s);
        // Its news rides with the next batch.
        game.SyncWithServer();
        if (LookAtThePrizeInventory()) {
            done.push_back("a daily crate looked at as it came");
            ++tally[LOOK_AT_A_DAILY_CRATE];
        } else {
            done.push_back("a daily crate, and no prize inventory to look at");
        }
    }
    // The lab's research, under way or begun now, finished at once.
    const std::string lab = KeyOfType(LAB);
    const bool researching = Service::ISupportController->FindBuildingContract(lab) || !Research().empty();
    const bool afterTheLook =
        researching && Roll(3) == 0 && (walkLength < EVERY_ROAD_WITHIN || tally.contains(LOOK_AT_NEWS_OF_THE_BASE));
    std::string finished;
    if (researching && !afterTheLook) {
        finished = FinishJobAt(lab);
        game.SyncWithServer();
    }
    if (Roll(2) == 0 && !dailyCrate && LookAtThePrizeInventory()) {
        done.push_back("the prize inventory");
    }
    if (!LookAtTheNews()) {
        done.push_back("no news feed to look at");
    } else if (!finished.empty()) {
        done.push_back(Concat("the news of ", finished, " looked at as it came"));
        ++tally[LOOK_AT_NEWS_OF_THE_BASE];
    } else {
        done.push_back("the news");
    }
    if (afterTheLook) {
        if (const std::string unseen = FinishJobAt(lab); !unseen.empty()) {
            game.SyncWithServer();
            done.push_back(Concat(unseen, " finished after the look"));
        }
    }
    game.options.loginLatencySeconds = 0;
    // The daily crate goes back to where it stood as the game closes, unless that has come meanwhile or comes before
    // the game is back: the crate just given then stood for it, and the next lies a day ahead, where the server would
    // give another at the start.
    RestartAndCompare(currentStep, Moment::Settled, {}, true, [&] {
        if (!dailyCrate || stoodAt <= game.ServerNow() + RESTARTED_WITHIN) {
            return;
        }
        game.Server().WithWorld([&](server::World& world) {
            nlohmann::json player = world.Player(Player().PlayerId);
            player["playerModel"]["prizes"]["crates"]["nextDailyCrateTime"] = stoodAt;
            world.SavePlayer(Player().PlayerId, player);
        });
        dailyCrateMovedTo = Concat(stoodAt);
    });
    return Text::Join(done, ", ");
}

// After a start, each badge of the news feed and of the prize inventory counts what the server holds beyond the
// player's last look there, as the newest stamp among what that look showed marks it: the server's messages and the
// content's transmissions of the log, the command center's entries and the daily crate, and the crates of the inventory
// and of its crate tab.
void HoldingsWalk::CompareTheBadges(int32_t step) {
    if (looks.made == 0 || !Service::TelvaneController) {
        return;
    }
    game.SyncWithServer();
    nlohmann::json model;
    game.Server().WithWorld([&](server::World& world) { model = world.Player(Player().PlayerId)["playerModel"]; });
    std::vector<std::string> wrong;
    const auto compare = [&](const char* badge, int32_t shown, int32_t expected, const std::optional<int64_t>& mark) {
        if (shown != expected) {
            wrong.push_back(Concat(badge, " shows ", shown, " where the server holds ", expected, " beyond the look's ",
                                   mark.value_or(0)));
        }
    };
    const TelvaneController& feed = *Service::TelvaneController;
    const nlohmann::json& crates = model["prizes"]["crates"]["available"];
    const int64_t now = ServerTime::Time();
    const auto cratesBeyond = [&](int64_t mark) {
        int32_t count = 0;
        for (const auto& [uid, crate] : crates.items()) {
            const int64_t expires = Number(crate["expires"]);
            count += Number(crate["received"]) > mark && (expires == 0 || expires > now) ? 1 : 0;
        }
        return count;
    };
    if (looks.news) {
        std::vector<nlohmann::json> messages;
        for (const nlohmann::json& message : model["telvaneMessages"]) {
            messages.push_back(message);
        }
        std::ranges::stable_sort(messages, [](const nlohmann::json& a, const nlohmann::json& b) {
            return Number(a["postingDate"]) > Number(b["postingDate"]);
        });
        const SquadWarManager* wars = Service::SquadController ? Service::SquadController->WarManager.Get() : nullptr;
        int32_t expected = 0;
        for (size_t i = 0; i < std::min(messages.size(), MESSAGES_LISTED); ++i) {
            const int64_t posted = Number(messages[i]["postingDate"]);
            const std::string type = messages[i].value("eventType", "");
            const bool war = type == "WarPreparation" || type == "WarStart" || type == "WarEnded";
            expected +=
                posted > *looks.news &&
                        (!war || (wars && wars->IsTimeWithinCurrentSquadWarPhase(static_cast<uint32_t>(posted))))
                    ? 1
                    : 0;
        }
        for (const TransmissionVO* item : Service::StaticDataController->GetAll<TransmissionVO>()) {
            expected += item->Faction() == Player().Faction() && item->StartTime() > *looks.news &&
                                item->StartTime() <= now && now < item->EndTime()
                            ? 1
                            : 0;
        }
        compare("the news log's badge", feed.TabCount(TelvaneControllerType::Transmissions), expected, looks.news);
    }
    if (looks.commandCenter) {
        int32_t expected = 0;
        for (const Ref<CommandCenterVO>& item : feed.CommandCenterController->FeaturedItems) {
            expected += item->StartTime() > *looks.commandCenter ? 1 : 0;
        }
        // The daily crate that it features is the newest that the player holds.
        int64_t daily = 0;
        for (const auto& [uid, crate] : crates.items()) {
            if (crate.value("context", "") == "daily" && !crate.value("claimed", false)) {
                daily = std::max(daily, Number(crate["received"]));
            }
        }
        expected += daily > *looks.commandCenter ? 1 : 0;
        compare("the command center's badge", feed.TabCount(TelvaneControllerType::CommandCenter), expected,
                looks.commandCenter);
    }
    if (looks.inventory) {
        compare("the prize inventory's badge", Player().Prizes->Crates->GetAvailableCountAfterLastView(),
                cratesBeyond(*looks.inventory), looks.inventory);
    }
    if (looks.crateTab) {
        const auto marked = Service::SharedPlayerPrefs->GetPref<uint32_t>("crtInvLastViewed");
        int32_t shown = 0;
        for (const auto& [uid, crate] : Player().Prizes->Crates->Available) {
            shown += crate->ReceivedTimeStamp > marked && (!crate->DoesExpire || crate->ExpiresTimeStamp > now) ? 1 : 0;
        }
        compare("the crate tab's new crates", shown, cratesBeyond(*looks.crateTab), looks.crateTab);
    }
    ++badgeComparisons;
    if (!wrong.empty()) {
        // The crates as each side holds them, and the game's marks.
        std::vector<std::string> held;
        for (const auto& [uid, crate] : crates.items()) {
            held.push_back(
                Concat("server ", uid, " received ", Number(crate["received"]), " expires ", Number(crate["expires"])));
        }
        for (const auto& [uid, crate] : Player().Prizes->Crates->Available) {
            held.push_back(Concat("game ", uid, " received ", crate->ReceivedTimeStamp, " expires ",
                                  crate->DoesExpire ? crate->ExpiresTimeStamp : 0));
        }
        held.push_back(Concat(
            "marked ", Service::SharedPlayerPrefs->GetPref<uint32_t>("HQInvLastViewTime"), " for the inventory and ",
            Service::SharedPlayerPrefs->GetPref<uint32_t>("crtInvLastViewed"), " for its crate tab, at ", now));
        wrong.insert(wrong.end(), held.begin(), held.end());
        ADD_FAILURE() << "After the start at step " << step << " (KELVOS_SOAK_SEED=" << SoakSeed() << "), "
                      << looks.made << " looks made:\n  " << Text::Join(wrong, "\n  ") << "\nThe last actions:\n  "
                      << Text::Join(std::vector<std::string>(recent.begin(), recent.end()), "\n  ");
    }
}

}  // namespace kelvos::holdings
