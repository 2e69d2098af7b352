#include <nlohmann/json.hpp>

#include "game/core/EventManager.h"
#include "game/core/IEventObserver.h"
#include "game/core/Service.h"
#include "game/events/TelvaneController.h"
#include "game/events/TelvaneScreen.h"
#include "game/events/newsfeed/CommandCenterTelvaneTab.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/player/inventory/ShardShopData.h"
#include "game/server/ServerTime.h"
#include "game/server/commands/SquadWarCommands.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/records/events/NewsFeedRecords.h"
#include "game/staticdata/sheets/Catalog.h"
#include "game/staticdata/sheets/RuzFile.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/crates/CrateScreens.h"
#include "game/store/crates/TimedEventPrizeUtils.h"
#include "game/store/screens/StoreScreen.h"
#include "game/store/shards/ShardShopController.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/screens/ElementScope.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "runtime/engine/io/Input.h"
#include "runtime/engine/scene/SceneObject.h"
#include "server/World.h"
#include "support/GameHarness.h"
#include "support/PlayerEdits.h"
#include "support/SampleData.h"
#include "support/TestLayouts.h"

namespace kelvos {
namespace {

// The texts that the feed's command-center events carried, in order.
class FeedEvents final : public Object, public virtual IEventObserver {
public:
    FeedEvents() {
        Service::EventManager->RegisterObserver(
            this, {EventId::TelvaneCommandCenterFeature, EventId::TelvaneCommandCenterTab, EventId::WarLaunchFlow,
                   EventId::GoToShardShopClickedFromTelvane});
    }

    EatResponse OnEvent(EventId id, const Cookie& cookie) override {
        texts.push_back(Concat(ToString(id), " ", cookie.TryAs<std::string>().value_or("")));
        return EatResponse::NotEaten;
    }

    int Count(const std::string& text) const { return static_cast<int>(std::ranges::count(texts, text)); }
    int CountEndingWith(std::string_view end) const {
        return static_cast<int>(std::ranges::count_if(texts, [end](const std::string& t) { return t.ends_with(end); }));
    }

    std::vector<std::string> texts;
};

std::string On(const std::string& element, const std::string& itemUid) {
    return UXUtils::FormatAppendedName(element, itemUid);
}

// A player of either side with a base around a headquarters of the level asked for.
class CommandCenter : public testing::TestWithParam<FactionType> {
protected:
    using Edit = std::function<void(nlohmann::json& player)>;

    // The content's minimum headquarters of the shard shop, which the game knows only once it has started.
    static constexpr int SHARD_SHOP_HQ = 4;

    void SetUp() override { game.options.faction = GetParam(); }

    void StartAt(int hqLevel, const Edit& edit = {}) {
        const std::string faction = GetParam() == FactionType::Empire ? "empire" : "rovuz";
        game.StartWith([&](nlohmann::json& player) {
            for (nlohmann::json& building : player["map"]["buildings"]) {
                if (building["key"] == "bld_1") {
                    building["uid"] = Concat(faction, "HQ", hqLevel);
                }
            }
            PlayerEdits::SetCurrency(player, "crystals", 5000);
            if (edit) {
                edit(player);
            }
        });
        events = New<FeedEvents>();
        ASSERT_EQ(GameConstants::SHARD_SHOP_MINIMUM_HQ, SHARD_SHOP_HQ);
    }

    static nlohmann::json DailyCrate(int64_t received) {
        return {{"uid", "crateDaily_1"}, {"crateId", "crateDaily"}, {"context", "daily"}, {"planet", "planet1"},
                {"hqLevel", 5},          {"received", received},    {"expires", 0}};
    }

    // With a daily crate waiting, or with the next one due in two hours.
    Edit WithDailyCrate(bool waiting) {
        const int64_t now = game.ServerNow();
        return [now, waiting](nlohmann::json& player) {
            if (waiting) {
                player["prizes"]["crates"]["available"]["crateDaily_1"] = DailyCrate(now - 60);
                player["prizes"]["crates"]["nextDailyCrateTime"] = now + 20 * 3600;
            } else {
                player["prizes"]["crates"]["nextDailyCrateTime"] = now + 2 * 3600;
            }
        };
    }

    static TelvaneScreen* Feed() { return Service::ScreenController->GetHighestLevelScreen<TelvaneScreen>(); }
    static CommandCenterTelvaneTab* Tab() {
        TelvaneScreen* feed = Feed();
        return feed ? Cast<CommandCenterTelvaneTab>(feed->Tab(TelvaneControllerType::CommandCenter)) : nullptr;
    }
    static std::vector<Ref<CommandCenterVO>>& Featured() {
        return Service::TelvaneController->CommandCenterController->FeaturedItems;
    }

    // Opens the feed from the HUD and waits for its command center.
    void OpenFeed() {
        game.Tap("Newspaper");
        game.WaitUntil([] { return Feed() && Feed()->IsLoaded() && Feed()->CurrentTab() == Tab() && Tab(); },
                       "the command center");
        game.Advance(2s);
    }

    // The uid of the entry in the middle of the carousel.
    static std::string Centered() {
        const std::string name = Tab() ? Tab()->GetBITabName() : "";
        const size_t bar = name.find('|');
        return bar == std::string::npos ? "" : name.substr(bar + 1);
    }

    static UXGrid* Dots() { return ElementScope(Feed()).Grid("PageDotGrid"); }

    // The dots are named as their entries' items are, so they are touched where they are.
    void TapDot(int index) { game.TapAt(ScreenPointOf(Dots()->GetItem(index)->Root())); }

    // Takes a picture, and checks that no text on it is a missing string or an unfilled pattern.
    void Look(const std::string& name) {
        game.Screenshot(Concat("command-center-", Text::ToLower(ToString(GetParam())), "-", name));
        for (const std::string& text : game.VisibleTexts()) {
            EXPECT_FALSE(Text::Contains(text, "LANG:") || Text::Contains(text, "{")) << name << ": " << text;
        }
    }

    // Reads the command-center sheet again with rows added, and features those entries in this order.
    void Feature(const std::string& rows, const std::vector<std::string>& uids) {
        Catalog* catalog = New<Catalog>();
        catalog->ParseCatalog(New<RuzFile>(SheetFileOf(SampleSheets())));
        catalog->ParseCatalog(New<RuzFile>(SheetFileOf({{"CommandCenterEntries", rows}})));
        for (CommandCenterVO* record : Service::StaticDataController->GetAll<CommandCenterVO>()) {
            replaced.emplace_back(record);
        }
        Service::StaticDataController->Load<CommandCenterVO>(catalog, "CommandCenterEntries");
        Featured().clear();
        for (const std::string& uid : uids) {
            Featured().emplace_back(Service::StaticDataController->Get<CommandCenterVO>(uid));
        }
    }

    GameHarness game;
    Ref<FeedEvents> events;
    std::vector<Ref<Object>> replaced;
};

TEST_P(CommandCenter, TheCarouselMovesOnByItselfFollowsItsDotsAndASwipe) {
    StartAt(1, WithDailyCrate(false));
    ASSERT_GE(Featured().size(), 2u);
    OpenFeed();
    Look("carousel");
    const std::string first = Featured()[0]->Uid();
    const std::string second = Featured()[1]->Uid();
    EXPECT_EQ(Centered(), first);
    EXPECT_EQ(events->Count("TelvaneCommandCenterFeature " + first + "|auto"), 1);
    EXPECT_EQ(events->Count("TelvaneCommandCenterTab view"), 1);
    EXPECT_EQ(Dots()->Count(), CountOf(Featured()));

    // The first entry has its own interval; after it the carousel moves on, and says so once, as automatic.
    const float interval = Featured()[0]->CarouselAutoSwipe() > 0 ? Featured()[0]->CarouselAutoSwipe()
                                                                  : GameConstants::TELVANE_FEATURE_CAROUSEL_AUTO_SWIPE;
    // Opening the feed took two seconds of it.
    game.Advance(std::chrono::duration<double>(interval - 3.5));
    EXPECT_EQ(Centered(), first);
    game.Advance(3s);
    EXPECT_EQ(Centered(), second);
    EXPECT_EQ(events->Count("TelvaneCommandCenterFeature " + second + "|auto"), 1);
    EXPECT_EQ(events->CountEndingWith("|manual"), 0);

    // A finger held on the screen keeps it where it is.
    const Vec2 middle = *game.PointOfElement("FeaturePanel");
    game.Hold(middle, std::chrono::duration<double>(interval + 2.0));
    EXPECT_EQ(Centered(), second);

    // A dot brings its entry back, and that move is the player's.
    TapDot(0);
    game.Advance(1s);
    EXPECT_EQ(Centered(), first);
    EXPECT_EQ(events->Count("TelvaneCommandCenterFeature " + first + "|manual"), 1);

    // So is a swipe, which is told once.
    game.Drag(middle + Vec2(300, 0), middle - Vec2(300, 0));
    game.Advance(1s);
    EXPECT_EQ(Centered(), second);
    EXPECT_EQ(events->Count("TelvaneCommandCenterFeature " + second + "|manual"), 1);
    Look("carousel-swiped");
}

TEST_P(CommandCenter, AWaitingDailyCrateIsOpenedAndTheFeedComesBackAfterIt) {
    StartAt(3, WithDailyCrate(true));
    OpenFeed();
    game.Advance(2s);
    Look("daily-crate-waiting");
    EXPECT_TRUE(game.CanTap("BtnPrimaryDailyCrate"));
    EXPECT_TRUE(game.IsShown("TextureShadowDailyCrate"));
    EXPECT_FALSE(game.IsShown("LabelCountdownDailyCrate"));
    EXPECT_FALSE(game.IsShown("BtnGetMoreDailyCrate"));
    EXPECT_TRUE(game.IsShown("ParticlesDailyCrate"));

    game.Tap("BtnPrimaryDailyCrate");
    game.WaitUntil([] { return Service::ScreenController->GetHighestLevelScreen<CrateInfoModalScreen>(); },
                   "the crate's dialog");
    game.Advance(1s);
    game.Tap("BtnCrateInfoCTA");
    game.WaitUntil([] { return Service::ScreenController->GetHighestLevelScreen<InventoryCrateCollectionScreen>(); },
                   "the crate opening", 60s);
    // The feed goes once the crate's dialog has.
    game.WaitUntil([] { return Feed() == nullptr; }, "the feed to close");
    for (int tap = 0; tap < 12 && Service::ScreenController->GetHighestLevelScreen<InventoryCrateCollectionScreen>();
         ++tap) {
        game.Advance(2s);
        if (game.CanTap("BtnPrimary")) {
            game.Tap("BtnPrimary");
        }
    }
    game.WaitUntil([] { return Tab() != nullptr; }, "the feed again");
    game.Advance(2s);
    Look("daily-crate-opened");
    // The crate has gone, and the next one counts down.
    EXPECT_TRUE(game.IsShown("LabelCountdownDailyCrate"));
    EXPECT_TRUE(game.CanTap("BtnGetMoreDailyCrate"));
}

TEST_P(CommandCenter, WithoutADailyCrateTheNextCountsDownAndTheStoreSellsOthers) {
    StartAt(3, WithDailyCrate(false));
    OpenFeed();
    Look("daily-crate-next");
    EXPECT_FALSE(game.IsShown("BtnPrimaryDailyCrate"));
    EXPECT_FALSE(game.IsShown("TextureShadowDailyCrate"));
    const std::string before = game.TextOf("LabelCountdownDailyCrate");
    EXPECT_FALSE(before.empty());
    game.Advance(61s);
    EXPECT_NE(game.TextOf("LabelCountdownDailyCrate"), before);

    game.Tap("BtnGetMoreDailyCrate");
    game.Advance(2s);
    StoreScreen* store = Service::ScreenController->GetHighestLevelScreen<StoreScreen>();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(game.IsShown(On("ButtonItemCard", "crateSupply")));
    EXPECT_EQ(Feed(), nullptr);
}

TEST_P(CommandCenter, TheShardShopShowsItsOfferFromTheMinimumHeadquartersOn) {
    StartAt(SHARD_SHOP_HQ, WithDailyCrate(false));
    game.WaitUntil([] { return Service::ShardShopController->CurrentShopData != nullptr; }, "the shard offer");
    OpenFeed();
    game.Advance(2s);
    Look("shard-shop");
    EXPECT_EQ(Tab()->BottomRightViewType(), CommandCenterTelvaneTab::BOTTOM_RIGHT_VIEW_SHARD_SHOP);
    EXPECT_TRUE(game.IsShown("FragmentStoreGroup"));
    EXPECT_FALSE(game.IsShown("SquadWarGroup"));
    const int offers = std::min(CountOf(Service::ShardShopController->CurrentShopData->ShardOffers),
                                CommandCenterTelvaneTab::MAX_SHARD_SHOP_ITEMS);
    EXPECT_EQ(ElementScope(Feed()).Grid("GridFragmentContainer")->Count(), offers);
    EXPECT_FALSE(game.TextOf("LabelFragmentStoreExpiration").empty());

    game.Tap("BtnFragmentStoreSeeDeals");
    game.Advance(2s);
    EXPECT_NE(Service::ScreenController->GetHighestLevelScreen<StoreScreen>(), nullptr);
    EXPECT_TRUE(game.IsShown("ButtonFragmentCard"));
    EXPECT_EQ(Feed(), nullptr);
    EXPECT_EQ(events->Count("GoToShardShopClickedFromTelvane "), 1);
}

TEST_P(CommandCenter, BelowTheShardShopsHeadquartersTheWarPanelInvitesToAWar) {
    StartAt(SHARD_SHOP_HQ - 1, WithDailyCrate(false));
    OpenFeed();
    EXPECT_EQ(Tab()->BottomRightViewType(), CommandCenterTelvaneTab::BOTTOM_RIGHT_VIEW_SQUAD_WAR);
    EXPECT_TRUE(game.IsShown("SquadWarGroup"));
    EXPECT_TRUE(game.IsShown("WarStart"));
    EXPECT_FALSE(game.IsShown("WarPrepAction"));
    EXPECT_FALSE(game.IsShown("FragmentStoreGroup"));
    EXPECT_EQ(game.TextOf("BtnLabelSquadWar"), Service::Lang->Get("WAR_START_TITLE"));
    Look("war-open");
}

// A war between the player's squad and another, in its preparation for another minute and a half.
nlohmann::json WarInPreparation(int64_t now, const std::string& ourFaction, const std::string& theirFaction) {
    const auto side = [](const std::string& id, const std::string& name, const std::string& faction, int score) {
        return nlohmann::json{{"guildId", id},
                              {"name", name},
                              {"faction", faction},
                              {"participants",
                               {{{"id", id + "-1"},
                                 {"name", name + " One"},
                                 {"level", 3},
                                 {"turns", 3},
                                 {"victoryPoints", 3},
                                 {"score", score},
                                 {"attacksWon", 0},
                                 {"defensesWon", 0}}}}};
    };
    return {{"id", "war-1"},
            {"guild", side("squad-ours", "Home Guard", ourFaction, 4)},
            {"rival", side("squad-theirs", "Red Comet", theirFaction, 7)},
            {"buffBases", nlohmann::json::array()},
            {"startTime", now - 1000},
            {"prepGraceStartTime", now + 90},
            {"prepEndTime", now + 120},
            {"actionGraceStartTime", now + 3600},
            {"actionEndTime", now + 3700},
            {"cooldownEndTime", now + 7200},
            {"currentWarId", "war-1"},
            {"warSignUpTime", 0}};
}

TEST_P(CommandCenter, InAWarsPreparationThePanelCountsDownAndLeadsToTheWarBoard) {
    StartAt(SHARD_SHOP_HQ - 1, WithDailyCrate(false));
    const bool empire = GetParam() == FactionType::Empire;
    // The player fights in a resident's squad of his side.
    std::string squad;
    game.Server().WithWorld([&](server::World& world) {
        world.AddPlayer("resident-elder", "",
                        {{"name", "Old Elder"}, {"playerModel", {{"faction", empire ? "empire" : "rovuz"}}}}, true);
        squad = world.AddSquad({.name = "Home Guard", .faction = empire ? "empire" : "rovuz", .openEnrollment = true});
        world.AddMember(squad, "resident-elder", server::SquadRank::Owner, 0);
    });
    Service::SquadController->TakeAction(SquadMsgUtils::CreateJoinSquadMessage(squad, "test", nullptr, {}));
    game.Advance(2s);
    auto* response = New<GetSquadWarStatusResponse>();
    response->FromObject(Json::Parse(
        WarInPreparation(game.ServerNow(), empire ? "empire" : "rovuz", empire ? "rovuz" : "empire").dump()));
    SquadWarManager* war = Service::SquadController->WarManager;
    war->UpdateSquadWar(SquadWarData::FromStatusResponse(response));
    ASSERT_EQ(war->GetCurrentStatus(), SquadWarStatusType::PhasePrep);

    OpenFeed();
    Look("war-preparation");
    EXPECT_TRUE(game.IsShown("WarPrepAction"));
    EXPECT_FALSE(game.IsShown("WarStart"));
    EXPECT_EQ(game.TextOf("SquadWarLabelSquadNameLeft"), "Home Guard");
    EXPECT_EQ(game.TextOf("SquadWarLabelSquadNameRight"), "Red Comet");
    EXPECT_EQ(game.TextOf("BtnLabelSquadWar"), Service::Lang->Get("WAR_TELVANE_PREPARE"));

    // Once a second, and never below nothing.
    const std::string early = game.TextOf("SquadWarTimerLabelPrepAction");
    game.Advance(10s);
    const std::string later = game.TextOf("SquadWarTimerLabelPrepAction");
    EXPECT_NE(early, later);
    EXPECT_FALSE(later.empty());

    game.Tap("BtnSquadWar");
    game.Advance(1s);
    EXPECT_EQ(Feed(), nullptr);
    EXPECT_EQ(events->Count("WarLaunchFlow "), 1);
    // The server of this test knows no such war; the client's fetches of it are refused.
    game.Log().Take("Server: Refused guild.war.status: the squad has no such war");
}

INSTANTIATE_TEST_SUITE_P(BothSides, CommandCenter, testing::Values(FactionType::Empire, FactionType::Rovuz),
                         [](const testing::TestParamInfo<FactionType>& info) { return ToString(info.param); });

// The tests that need only one side.
class CommandCenterEntries : public CommandCenter {};

TEST_P(CommandCenterEntries, AStoreButtonClosesTheFeedAndARewardIsClaimedOnce) {
    StartAt(3, WithDailyCrate(false));
    OpenFeed();
    const Ref<CommandCenterVO> store = Service::StaticDataController->Get<CommandCenterVO>("cc_crystal_sale");
    const Ref<CommandCenterVO> reward = Service::StaticDataController->Get<CommandCenterVO>("cc_welcome_reward");
    ASSERT_NE(std::ranges::find(Featured(), store), Featured().end());
    ASSERT_NE(std::ranges::find(Featured(), reward), Featured().end());

    // The reward's button goes grey with the received text, and a second tap claims nothing.
    const int rewardIndex = static_cast<int>(std::ranges::find(Featured(), reward) - Featured().begin());
    TapDot(rewardIndex);
    game.Advance(1s);
    const std::string rewardButton = On("NewsItemHalfBtnAction", reward->Uid());
    game.Tap(rewardButton);
    game.Advance(1s);
    // What came is told in a dialog over the feed.
    game.Tap("BtnPrimary");
    game.Advance(1s);
    Look("reward-claimed");
    EXPECT_EQ(game.TextOf(On("NewsItemHalfBtnActionLabel", reward->Uid())),
              Service::Lang->Get("tq_reward_been_claimed"));
    EXPECT_FALSE(game.CanTap(rewardButton));
    game.SyncWithServer();
    EXPECT_EQ(std::ranges::count(game.SentActions(), "player.telvane.claimReward"), 1);
    EXPECT_EQ(events->Count(Concat("TelvaneCommandCenterTab reward|", reward->Uid(), "|cta_button")), 1);
    // The reward's crystals wait in the prize inventory, and the server lets them be taken out.
    CurrentPlayer& player = *Service::CurrentPlayer;
    const int crystals = player.CurrentCrystalsAmount();
    ASSERT_EQ(player.Prizes->GetResourceAmount("crystals"), 50);
    TimedEventPrizeUtils::TransferPrizeFromInventory(PrizeType::Currency, "crystals");
    game.SyncWithServer();
    EXPECT_EQ(player.CurrentCrystalsAmount(), crystals + 50);
    EXPECT_EQ(std::ranges::count(game.SentActions(), "player.inventory.transfer"), 1);

    // The store's closes the feed before the tab refreshes its buttons, which then finds nothing to do.
    const int storeIndex = static_cast<int>(std::ranges::find(Featured(), store) - Featured().begin());
    TapDot(storeIndex);
    game.Advance(1s);
    game.Tap(On("NewsItemFullBtnAction", store->Uid()));
    game.Advance(2s);
    EXPECT_EQ(Feed(), nullptr);
    EXPECT_NE(Service::ScreenController->GetHighestLevelScreen<StoreScreen>(), nullptr);
    EXPECT_EQ(events->Count(Concat("TelvaneCommandCenterTab store|", store->Uid(), "|cta_button")), 1);
}

// A mouse that rests on the carousel, as on the welcome gift's Claim while its words are read, holds the page as a
// finger does: it does not move on under the pointer, and the click claims the gift rather than opening the store.
TEST_P(CommandCenterEntries, AMouseRestingOnTheCarouselHoldsItsPageForTheClick) {
    StartAt(3, WithDailyCrate(false));
    OpenFeed();
    const Ref<CommandCenterVO> reward = Service::StaticDataController->Get<CommandCenterVO>("cc_welcome_reward");
    TapDot(static_cast<int>(std::ranges::find(Featured(), reward) - Featured().begin()));
    game.Advance(1s);
    ASSERT_EQ(Centered(), reward->Uid());
    const Vec2 claim = *game.PointOfElement(On("NewsItemHalfBtnAction", reward->Uid()));
    engine::Input::QueuePointerMove(claim);
    const float interval = reward->CarouselAutoSwipe() > 0 ? reward->CarouselAutoSwipe()
                                                           : GameConstants::TELVANE_FEATURE_CAROUSEL_AUTO_SWIPE;
    game.Advance(std::chrono::duration<double>(interval + 3.0));
    EXPECT_EQ(Centered(), reward->Uid());

    game.TapAt(claim);
    game.Advance(1s);
    Look("mouse-claim");
    EXPECT_EQ(Service::ScreenController->GetHighestLevelScreen<StoreScreen>(), nullptr);
    EXPECT_TRUE(Contains(Service::CurrentPlayer->TelvaneRewards, "ltr_welcome"));
    game.Tap("BtnPrimary");

    // Once the pointer has left it, the carousel moves on again.
    engine::Input::QueuePointerMove(Vec2(10, 10));
    game.Advance(std::chrono::duration<double>(interval + 3.0));
    EXPECT_NE(Centered(), reward->Uid());
}

TEST_P(CommandCenterEntries, EntriesOfEachLayoutAndThoseThatCannotBeShown) {
    StartAt(3, WithDailyCrate(false));
    // The first is a promotion, so that the feed opens on the command center.
    Feature(
        R"(uid, layout:int, priority:int, startDate, endDate, titleText, bodyText, image, btn1, btn1action, btn1data, btn2, btn2action, btn2data, carouselAutoSwipe:float, isPromo:flag
cc_quarter, 3, 1, "00:00,01-01-2020", "00:00,01-01-2040", cc_join_squad_title, cc_join_squad_body, telvane_squads, cc_btn_squads, squadlist, , tq_facebook_cta, web, https://example.invalid/, 8, yes
cc_wide, 4, 2, "00:00,01-01-2020", "00:00,01-01-2040", cc_join_squad_title, cc_join_squad_body, telvane_squads, cc_btn_squads, squadlist, , , , , 0, no
cc_lost_reward, 2, 3, "00:00,01-01-2020", "00:00,01-01-2040", cc_welcome_reward_title, cc_welcome_reward_body, telvane_reward, cc_btn_reward, reward, ltr_gone, , , , 0, no
)",
        {"cc_quarter", "cc_wide", "cc_lost_reward"});
    OpenFeed();
    Look("layouts");
    EXPECT_EQ(game.Log().Take("Telvane Command Layout: 4 not supported."), 1);

    // The quarter entry builds both of its buttons in its table, in their order; the share button carries its icon.
    EXPECT_TRUE(game.CanTap("00000000_cc_quarter1"));
    EXPECT_TRUE(game.CanTap("00000001_cc_quarter2"));
    EXPECT_EQ(game.TextOf(On("NewsItemQuarterBtnActionLabel (cc_quarter)", "cc_quarter1")),
              Service::Lang->Get("cc_btn_squads"));
    EXPECT_EQ(game.TextOf(On("NewsItemQuarterBtnActionIconOptionLabel (cc_quarter)", "cc_quarter2")),
              Service::Lang->Get("tq_facebook_cta"));
    EXPECT_EQ(ElementScope(Feed())
                  .Sprite(On("NewsItemQuarterBtnActionIconOptionSprite (cc_quarter)", "cc_quarter2"))
                  ->SpriteName(),
              "icoFacebook");
    // An entry that names a reward that does not exist has no button to press.
    EXPECT_FALSE(game.IsShown(On("NewsItemHalfBtnAction", "cc_lost_reward")));

    // The skipped entry leaves no dot, and the others keep their places in the list as their tags.
    ASSERT_EQ(Dots()->Count(), 2);
    EXPECT_EQ(Dots()->GetItem(0)->Tag.TryAs<int32_t>(), 0);
    EXPECT_EQ(Dots()->GetItem(1)->Tag.TryAs<int32_t>(), 2);

    // The quarter entry waits its own eight seconds before the carousel moves on; two went by in opening.
    game.Advance(4s);
    EXPECT_EQ(Centered(), "cc_quarter");
    game.Advance(3s);
    EXPECT_EQ(Centered(), "cc_lost_reward");

    // Each dot still leads to its own entry, the one after the skipped entry too.
    TapDot(0);
    game.Advance(1s);
    EXPECT_EQ(Centered(), "cc_quarter");
    TapDot(1);
    game.Advance(1s);
    EXPECT_EQ(Centered(), "cc_lost_reward");
}

TEST_P(CommandCenterEntries, ClosingTheFeedLetsGoOfTheModelsItRendered) {
    StartAt(SHARD_SHOP_HQ, WithDailyCrate(true));
    game.WaitUntil([] { return Service::ShardShopController->CurrentShopData != nullptr; }, "the shard offer");
    game.Advance(2s);
    const int32_t before = Service::ProjectorManager->Projectors->ChildCount();
    OpenFeed();
    game.Advance(2s);
    // The crate and the shard cards each have a booth of their own.
    EXPECT_GT(Service::ProjectorManager->Projectors->ChildCount(), before + 1);
    game.Tap("BtnClose");
    game.WaitUntil([] { return Feed() == nullptr; }, "the feed to close");
    game.Advance(1s);
    EXPECT_EQ(Service::ProjectorManager->Projectors->ChildCount(), before);
}

INSTANTIATE_TEST_SUITE_P(OneSide, CommandCenterEntries, testing::Values(FactionType::Empire),
                         [](const testing::TestParamInfo<FactionType>& info) { return ToString(info.param); });

}  // namespace
}  // namespace kelvos
