#include <map>
#include <regex>

#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/events/EpisodeController.h"
#include "game/events/TelvaneScreen.h"
#include "game/events/TournamentController.h"
#include "game/events/episodes/EpisodeInfoScreen.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/player/progress/TournamentProgress.h"
#include "game/server/ServerActions.h"
#include "game/server/TournamentRank.h"
#include "game/squads/SquadController.h"
#include "game/squads/chat/ChatCryptographyUtils.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/store/crates/CrateScreens.h"
#include "game/story/EpisodeProgressInfo.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "play/road/RoadStations.h"
#include "runtime/engine/io/Input.h"
#include "runtime/kits/DesktopNotifications.h"
#include "runtime/kits/ILocalNotifications.h"
#include "runtime/kits/Kits.h"
#include "server/World.h"
#include "support/PlayerEdits.h"
#include "support/ProtocolPlayer.h"
#include "support/StoreVisits.h"

namespace kelvos {
namespace {

// The harness's clock begins at noon on the first of June 2024. A month on, the first episode has begun and
// planet1's conflict of the first of July is in its second day.
constexpr int64_t MONTH_AHEAD = 31 * 24 * 3600;

// What the player would call theirs after a restart.
struct Holdings {
    Belongings belongings;
    std::map<std::string, int> prizes;
    std::string squad;
    std::string episodeTask;
    int conflictRating = 0;

    bool operator==(const Holdings&) const = default;
};

// A player whose base has grown, in the live game: an episode's task, a crate and its prize, a conflict climbed
// by battles won, crystals from the store, a setting, a squad that a friend on another client joins and talks
// in, and a restart that finds it all again. Each by touches on what is on the screen.
class LiveGame : public RoadStations {
protected:
    using Json = ProtocolPlayer::Json;
    // Sieges sent into each battle, and battles fought.
    static constexpr int SIEGES = 10;
    static constexpr int BATTLES = 4;

    void SetUp() override { game.options.serverAheadSeconds = MONTH_AHEAD; }

    template <class Screen>
    static Screen* Opened() {
        return Service::ScreenController->GetHighestLevelScreen<Screen>();
    }

    // A base of some weeks: room for every kind of unit, a squad building, a navigation center, an army of
    // sieges that overruns the first opponents, and the credits to found a squad.
    void Begin() {
        game.StartWith([this](nlohmann::json& player) {
            PlayerEdits::AddBuilding(player, Uid("NavigationCenter1"), 8, 8);
            PlayerEdits::AddBuilding(player, Uid("SquadBuilding1"), 14, 14);
            PlayerEdits::AddBuilding(player, Uid("FleetCommand1"), -14, -20);
            PlayerEdits::AddBuilding(player, Uid("HeroMobilizer1"), -10, -20);
            PlayerEdits::SetCurrency(player, "credits", 8000);
            PlayerEdits::SetCurrency(player, "crystals", 500);
            PlayerEdits::SetUnits(player, "troop", Siege(), BATTLES * SIEGES);
        });
    }

    std::string Siege() const { return Uid("Siege3"); }

    bool Shows(std::string_view text) const {
        return std::ranges::any_of(game.VisibleTexts(),
                                   [text](const std::string& shown) { return Text::Contains(shown, text); });
    }

    void TypeInto(const std::string& input, const std::string& text) {
        game.Tap(input);
        engine::Input::QueueText(text);
        game.Step(2);
    }

    // The episode.

    static EpisodeTaskProgressInfo* Task() { return Player().EpisodeProgressInfo->currentTask; }

    // The screen renders a second after it loads, and plays the change from what was seen before.
    void WaitForEpisode(const std::string& station) {
        game.WaitUntil([this] { return Opened<EpisodeInfoScreen>() && game.IsShown("LabelTaskProgress"); },
                       "the episode screen");
        game.Advance(6s);
        Station("live-" + station);
    }

    // Reveals every reward of the crate that is opening, as a player taps through it, with a look at the first.
    void TapThroughCrate(const std::string& station) {
        game.WaitUntil([] { return Opened<InventoryCrateCollectionScreen>() != nullptr; }, "the crate opening", 60s);
        game.Advance(3s);
        Station("live-" + station + "-landed");
        game.Tap("BtnPrimary");
        game.Advance(3s);
        Station("live-" + station + "-reward");
        for (int tap = 0; tap < 12 && Opened<InventoryCrateCollectionScreen>(); ++tap) {
            game.Advance(2s);
            if (game.CanTap("BtnPrimary")) {
                game.Tap("BtnPrimary");
            }
        }
        game.Advance(1s);
    }

    // The unit prizes that a crate of the player's side can hold, by the name the prize inventory files them under.
    std::vector<std::string> UnitPrizes() const { return {Uid("Heavy"), Uid("Commander"), Uid("Strafer")}; }

    static int PrizeOf(const std::string& group) {
        return Player().Prizes->GetTroopAmount(group) + Player().Prizes->GetSpecialAttackAmount(group);
    }

    // The conflict.

    static TournamentVO* PlanetsConflict() { return TournamentController::GetActiveTournamentOnPlanet("planet1"); }

    static Tournament* ConflictRecord() {
        const TournamentVO* conflict = PlanetsConflict();
        return conflict ? Player().TournamentProgress->GetTournament(conflict->Uid()) : nullptr;
    }

    static std::string Tier() {
        const Tournament* record = ConflictRecord();
        return record && record->CurrentRank ? record->CurrentRank->TierUid : std::string();
    }

    // Finds a match from the galaxy and sends the sieges in at one spot, and comes home with the loot.
    void WinABattle(const std::string& station = {}) {
        game.Tap("ButtonBattle");
        game.WaitForState<GalaxyState>(90s);
        game.WaitUntil([this] { return game.CanTap("BtnBattleAction"); }, "the battle button", 90s);
        game.Tap("BtnBattleAction");
        game.WaitForState<BattleStartState>();
        game.Tap(On("CheckboxTroop", Siege()));
        for (int unit = 0; unit < SIEGES; ++unit) {
            game.TapCell(-4, -21);
        }
        if (!station.empty()) {
            game.Advance(3s);
            Station("live-" + station);
        }
        game.WaitUntil([this] { return game.CanTap("ButtonPrimaryAction"); }, "the result", 240s);
        game.Advance(4s);
        if (!station.empty()) {
            Station("live-" + station + "-result");
        }
        game.Tap("ButtonPrimaryAction");
        game.WaitForState<HomeState>();
        game.Advance(2s);
    }

    // The squad.

    static const Squad* CurrentSquad() { return Service::SquadController->StateManager->GetCurrentSquad(); }
    static SquadSlidingScreen* Panel() { return Opened<SquadSlidingScreen>(); }

    // Another player of the same side on the same server.
    void MakeFriend() {
        friendPlayer = std::make_unique<ProtocolPlayer>(game.OtherPlayer());
        friendPlayer->SignUp(Faction());
        friendName = friendPlayer->Do(ServerAction::PLAYER_GET).at("name");
    }

    void Say(const std::string& squadId, const std::string& text) {
        const std::string key =
            friendPlayer->Do(ServerAction::GUILD_GET_CHAT_KEY, {{"guildId", squadId}}).at("chatMessageEncryptionKey");
        const std::string line =
            Json{{"userName", friendName}, {"text", text}, {"timestamp", std::to_string(game.ServerNow())}}.dump();
        friendPlayer->Chat({{"publish",
                             {{{"channel", ProtocolPlayer::ChatIdOf(squadId)},
                               {"message", ChatCryptographyUtils::GetEncryptedMessageWithIV(line, key)}}}}});
    }

    // What stays.

    static int Count(const std::string& uid) {
        const Inventory* inventory = Player().Inventory;
        return inventory->Troop->GetItemAmount(uid) + inventory->Hero->GetItemAmount(uid) +
               inventory->SpecialAttack->GetItemAmount(uid);
    }

    Holdings Take() const {
        Holdings now;
        now.belongings = TakeBelongings();
        for (const std::string& group : UnitPrizes()) {
            now.prizes[group] = PrizeOf(group);
        }
        now.squad = CurrentSquad() ? CurrentSquad()->SquadID : "";
        now.episodeTask = Task() ? Task()->uid : "";
        now.conflictRating = ConflictRecord() ? ConflictRecord()->Rating : 0;
        return now;
    }

    // Made once the game's server is there.
    std::unique_ptr<ProtocolPlayer> friendPlayer;
    std::string friendName;
};

TEST_P(LiveGame, AnEpisodeACrateAConflictTheStoreASettingAndAFriendsSquadAllOutlastARestart) {
    Begin();
    ASSERT_TRUE(Service::EpisodeController->IsEpisodeWidgetActive());
    ASSERT_NE(PlanetsConflict(), nullptr);
    game.WaitUntil([this] { return game.CanTap("Episode"); }, "the episode's button");
    Station("live-base");
    // The button counts down to the end of the episode, as its screen does.
    EXPECT_EQ(game.TextOf("LabelNoticeEpisode"), "Ends in 12w 5d");

    // Battles won climb the conflict's tiers: the first explains its medals, a better tier is celebrated.
    WinABattle("pvp");
    ASSERT_NE(ConflictRecord(), nullptr) << "the battle joined the conflict";
    game.WaitUntil([this] { return game.CanTap("BtnPrimary"); }, "the victory bonus message");
    Station("live-conflict-bonus");
    game.Tap("BtnPrimary");
    game.Advance(1s);
    const std::string firstTier = Tier();
    EXPECT_FALSE(firstTier.empty());
    bool celebrated = false;
    for (int battle = 1; battle < BATTLES; ++battle) {
        WinABattle();
        if (!celebrated && Tier() != firstTier) {
            game.WaitUntil([this] { return game.IsShown("LabelTierLevel"); }, "the tier celebration");
            game.Advance(1s);
            Station("live-conflict-tier-up");
            game.Advance(5s);
            celebrated = true;
        }
    }
    EXPECT_TRUE(celebrated) << "battles won climb the tiers";
    // The whole army went into them, which leaves its housing free for what comes next.
    EXPECT_EQ(Count(Siege()), 0);

    // The planet's panel leads to the tier ladder, with the player's own tier marked.
    game.Tap("ButtonBattle");
    game.WaitForState<GalaxyState>(90s);
    game.WaitUntil([] { return Service::GalaxyViewController->State() == GalaxyViewState::PlanetView; },
                   "the planet's details", 90s);
    game.Advance(1.5s);
    Station("live-conflict-panel");
    // The time left keeps its distance from the top league's count of crates beside it.
    const std::vector<Rect> timeLeft = game.AreasOf("LabelInProgressEventTimer");
    const std::vector<Rect> topCrates = game.AreasOf("LabelTopLeagueCrateCount");
    ASSERT_EQ(timeLeft.size(), 1u);
    ASSERT_EQ(topCrates.size(), 1u);
    EXPECT_GT(timeLeft[0].x - topCrates[0].XMax(), 30.0f) << "the time left crowds the top league's crates";
    game.Tap("BtnInProgressViewLeagues");
    game.WaitUntil([this] { return game.IsShown(On("LabelLeagueLevel", "tier10")); }, "the tier ladder");
    game.Advance(1s);
    Station("live-conflict-tiers");
    EXPECT_TRUE(game.IsShown(On("CurrentLeague", Tier()))) << "the player's own tier";
    game.Tap("BtnClose");
    game.Advance(1s);
    game.Tap("BtnBackToGalaxy");
    game.Tap("BtnCloseGalaxy");
    game.WaitForState<HomeState>();
    game.Advance(1s);

    // The episode's first task is to train troops: its story first, then its screen.
    game.Tap("Episode");
    game.WaitUntil([this] { return game.CanTap("BtnNext"); }, "the episode's story");
    game.Advance(1s);
    Station("live-episode-story");
    ExpectPortraitWhole();
    game.Tap("BtnNext");
    WaitForEpisode("episode");
    // The pin of the player's place stands on the progress bar, over the first stretch's thumb.
    const std::vector<Rect> pin = game.AreasOf("SpriteProgressIndicator");
    const std::vector<Rect> thumb = game.AreasOf("SpriteBarEpisodeProgressThumb_1");
    ASSERT_EQ(pin.size(), 1u);
    ASSERT_EQ(thumb.size(), 1u);
    EXPECT_NEAR(pin[0].Center().x, thumb[0].Center().x, 20.0f);
    EXPECT_NEAR(pin[0].y, thumb[0].YMax(), 20.0f) << "just above the thumb";
    ASSERT_NE(Task(), nullptr);
    EXPECT_EQ(Task()->uid, "epTrain1");
    const int target = Task()->target;
    EXPECT_EQ(game.TextOf("LabelTaskProgress"), Concat("0/", target));
    game.Tap("BtnClose");
    game.Advance(1s);

    // Riflemen from the barracks, as many as the task asks.
    const std::string rifleman = Uid("Rifleman1");
    const int riflemen = Count(rifleman);
    game.TapBuilding(game.KeyOf("Barracks"));
    TapContextButton("Train");
    game.Advance(1s);
    for (int unit = 0; unit < target; ++unit) {
        game.Tap(On("ButtonTroopItemCard", rifleman));
    }
    game.Advance(1s);
    Station("live-training");
    // As in the prize inventory, the card's level stands on its plate.
    const std::vector<Rect> riflemanLevel = game.AreasOf(On("LabelTroopLevel", rifleman));
    const std::vector<Rect> riflemanPlate = game.AreasOf(On("LabelTroopLevelPlate", rifleman));
    ASSERT_EQ(riflemanLevel.size(), 1u);
    ASSERT_EQ(riflemanPlate.size(), 1u);
    EXPECT_EQ(riflemanPlate[0].Intersection(riflemanLevel[0]), riflemanLevel[0]);
    // A unit that the barracks cannot train yet is shaded, and its price still reads clearly over the shade.
    int shaded = 0;
    for (const std::string& name : game.TappableElements()) {
        constexpr std::string_view CARD = "ButtonTroopItemCard (";
        if (!name.starts_with(CARD) || !name.ends_with(")")) {
            continue;
        }
        const std::string unit = name.substr(CARD.size(), name.size() - CARD.size() - 1);
        if (!game.IsShown(On("SpriteDim", unit))) {
            continue;
        }
        ++shaded;
        const std::optional<float> price = game.SeenLightness(On("CostLabel", unit));
        ASSERT_TRUE(price.has_value()) << unit;
        EXPECT_GT(*price, 0.5f) << unit;
    }
    EXPECT_GT(shaded, 0) << "the barracks has units still to unlock";
    game.Tap("BtnClose");
    game.Advance(1s);
    LetGo();
    game.WaitUntil([&] { return Count(rifleman) == riflemen + target; }, "the riflemen", 600s);
    EXPECT_GE(Task()->count, target);

    // The task is done once its count is reached; without research to follow, its crate is opened at once,
    // reward by reward.
    game.Tap("Episode");
    WaitForEpisode("episode-task-done");
    EXPECT_TRUE(Task()->completed);
    EXPECT_FALSE(game.CanTap("BtnTimer")) << "a task without a time gate has no research to begin";
    int prizesBefore = 0;
    for (const std::string& group : UnitPrizes()) {
        prizesBefore += PrizeOf(group);
    }
    game.Tap("BtnPrimary");
    TapThroughCrate("crate");
    EXPECT_EQ(Task()->uid, "epPoints1") << "the next task follows";
    game.Advance(5s);
    Station("live-episode-next-task");
    EXPECT_FALSE(game.IsShown("SpriteComplexTaskIcon")) << "a task of points shows no unit";
    game.Tap("BtnClose");
    game.Advance(1s);

    // The crate's unit waits in the prize inventory, which the headquarters opens, and a tap takes it out.
    std::string prize;
    for (const std::string& group : UnitPrizes()) {
        if (PrizeOf(group) > 0) {
            prize = group;
        }
    }
    int prizesAfter = 0;
    for (const std::string& group : UnitPrizes()) {
        prizesAfter += PrizeOf(group);
    }
    ASSERT_GT(prizesAfter, prizesBefore) << "the crate held a unit";
    game.TapBuilding(game.KeyOf("HQ"));
    TapContextButton("Inventory");
    game.Advance(1s);
    game.Tap("BtnTroops");
    game.Advance(1s);
    Station("live-prizes");
    // The unit's level, a Roman numeral, stands on its plate, where it reads as a level and not as a stray letter.
    const std::vector<Rect> level = game.AreasOf(On("LabelLevel", prize));
    const std::vector<Rect> plate = game.AreasOf(On("SpriteLevelPlate", prize));
    ASSERT_EQ(level.size(), 1u);
    ASSERT_EQ(plate.size(), 1u);
    EXPECT_EQ(plate[0].Intersection(level[0]), level[0]);
    // The card's info button tells of the unit, and leaves the prize where it was.
    game.Tap(On("BtnItemInfo", prize));
    game.Advance(1s);
    Station("live-prize-info");
    ExpectOnPlates("LabelLevel", "LabelLevelPlate");
    game.Back();
    game.Advance(1s);
    ASSERT_TRUE(game.CanTap(On("InventoryCard", prize)));
    game.Tap("BtnCrates");
    game.Advance(1s);
    Station("live-prize-crates");
    game.Tap("BtnTroops");
    game.Advance(1s);
    const int waiting = PrizeOf(prize);
    game.Tap(On("InventoryCard", prize));
    game.Advance(1s);
    Station("live-prize-taken");
    EXPECT_EQ(PrizeOf(prize), waiting - 1) << prize;
    game.Tap("BtnClose");
    game.Advance(1s);
    LetGo();

    // Crystals from the local store, which asks first and takes no money.
    StoreVisits::OpenCrystals(game);
    Station("live-store-crystals");
    // The best pack's badge stands in the margin below its picture, whose model fills the middle half of its box,
    // and clear of the pack's name and amount.
    const std::string best = "iapCrystalsLarge";
    const std::vector<Rect> badge = game.AreasOf(On("SpritePackageBg", best));
    const std::vector<Rect> picture = game.AreasOf(Concat("Projector Quad (", On("SpriteItemImage", best), ")"));
    ASSERT_EQ(badge.size(), 1u);
    ASSERT_EQ(picture.size(), 1u);
    EXPECT_LT(badge[0].YMax(), picture[0].y + picture[0].height / 4) << "the badge covers the picture";
    ExpectApart(On("SpritePackageBg", best), On("LabelName", best));
    ExpectApart(On("SpritePackageBg", best), On("LabelCurrencyAmount", best));
    const int crystals = Player().CurrentCrystalsAmount();
    game.Tap(StoreVisits::SmallCrystalsCard());
    game.Advance(1s);
    Station("live-store-confirmation");
    EXPECT_TRUE(Shows("No money changes hands on this server"));
    StoreVisits::ConfirmThePurchase(game);
    EXPECT_EQ(Player().CurrentCrystalsAmount(), crystals + 500);
    if (game.CanTap("BtnClose")) {
        game.Tap("BtnClose");
        game.Advance(1s);
    }

    // The music goes off.
    game.Tap("ButtonSettings");
    game.Advance(1s);
    Station("live-settings");
    game.Tap("BtnMusic");
    EXPECT_EQ(PlayerSettings::GetMusicVolume(), 0.0f);
    game.Tap("BtnClose");
    game.Advance(1s);

    // The news feed, and back to the base.
    game.Tap("Newspaper");
    game.WaitUntil([] { return Opened<TelvaneScreen>() && Opened<TelvaneScreen>()->IsLoaded(); }, "the news feed");
    game.Advance(3s);
    Station("live-news");
    for (int back = 0; back < 3 && Opened<TelvaneScreen>(); ++back) {
        game.Back();
        game.Advance(1s);
    }
    EXPECT_FALSE(Opened<TelvaneScreen>());

    // A squad of the player's own, founded from the squad building.
    game.TapBuilding(game.KeyOf("SquadBuilding"));
    TapContextButton("Info");
    game.Advance(1s);
    Station("live-squad-intro");
    game.Tap("ButtonCreateSquad");
    game.Advance(1s);
    TypeInto("LabelInputNameSquad", "Vanguard");
    TypeInto("LabelInputSquadDesc", "newcomers welcome");
    Station("live-squad-founding");
    game.Tap("BtnPay");
    game.WaitUntil([] { return CurrentSquad() != nullptr && !ProcessingScreen::IsShowing(); }, "the new squad");
    game.Advance(2s);
    LetGo();
    const std::string squadId = CurrentSquad()->SquadID;
    EXPECT_EQ(CurrentSquad()->SquadName, "Vanguard");

    // A friend on a second client joins it and says hello; the player sees both in the squad's feed.
    MakeFriend();
    friendPlayer->Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    game.WaitUntil([] { return Service::SquadController->ServerManager->CanPublishMessage(); }, "the squad's channel");
    Say(squadId, "hello from the other side");
    game.Tap("ButtonChat");
    ReadThePerkTutorial();
    game.WaitUntil([] { return Panel() && Panel()->IsOpen() && !ProcessingScreen::IsShowing(); }, "the feed");
    // The open panel polls the feed more often; the news of the join has come by then.
    game.WaitUntil(
        [this] { return Shows("hello from the other side") && Shows("joined the squad") && Shows(friendName); },
        "the friend's line and the news of the join", 60s);
    game.Advance(1s);
    Station("live-squad-chat");
    // The news of the join asks for the squad again, and the friend stands among its members.
    game.WaitUntil([] { return CurrentSquad()->MemberCount == 2; }, "the squad of two");
    game.Tap("SocialMembersBtn");
    game.Advance(1s);
    Station("live-squad-members");
    EXPECT_TRUE(Shows(friendName));
    game.Tap("BtnCloseSquad");
    game.Advance(1s);

    // An upgrade left running, to be found again.
    const std::string hq = game.KeyOf("HQ");
    StartUpgrade(hq);

    // Quit: the reminders are scheduled as the game goes, on the device's clock, which runs a month behind the
    // server's. Start again: all is where it was.
    game.SyncWithServer();
    const Holdings before = Take();
    const int64_t dailyCrateOnDevice =
        int64_t{Player().Prizes->Crates->NextDailyCrateTime} - game.options.serverAheadSeconds;
    const Ref<kits::DesktopNotifications> reminders =
        &dynamic_cast<kits::DesktopNotifications&>(*kits::LocalNotifications);
    reminders->ClearAllNotifications();
    game.Quit();
    const auto scheduled = [&](const std::string& uid) {
        std::vector<int64_t> seconds;
        for (const kits::LocalNotification& reminder : reminders->Pending()) {
            if (reminder.uid == uid) {
                seconds.push_back(reminder.fireTimeMs / 1000);
            }
        }
        return seconds;
    };
    const std::vector<int64_t> dailyCrate = scheduled("daily_crate_next");
    ASSERT_EQ(dailyCrate.size(), 1u) << "the daily crate's reminder";
    EXPECT_NEAR(static_cast<double>(dailyCrate[0]), static_cast<double>(dailyCrateOnDevice), 10.0);
    EXPECT_FALSE(scheduled("notif4").empty()) << "the come-back reminders";
    EXPECT_FALSE(scheduled("notif5").empty()) << "the come-back reminders";
    game.Start();
    Station("live-restarted");
    const Holdings after = Take();
    EXPECT_EQ(after.belongings.buildings, before.belongings.buildings);
    EXPECT_EQ(after.belongings.units, before.belongings.units);
    EXPECT_EQ(after.belongings.currencies, before.belongings.currencies);
    EXPECT_EQ(after.prizes, before.prizes);
    EXPECT_EQ(after.squad, squadId);
    EXPECT_EQ(after.episodeTask, "epPoints1");
    EXPECT_EQ(after.conflictRating, before.conflictRating);
    EXPECT_EQ(PlayerSettings::GetMusicVolume(), 0.0f);
    EXPECT_TRUE(Service::ISupportController->FindCurrentContract(hq));

    // The squad's feed still holds the friend's hello.
    game.Tap("ButtonChat");
    game.WaitUntil([] { return Panel() && Panel()->IsOpen() && !ProcessingScreen::IsShowing(); }, "the feed");
    game.WaitUntil([this] { return Shows("hello from the other side"); }, "the friend's line again", 60s);
    game.Advance(1s);
    Station("live-squad-chat-again");

    // The squad panel's handle stays over the planet screen, beside its cards; a page that covers the base, as the
    // headquarters' celebration does, covers the handle too.
    game.Tap("BtnCloseSquad");
    game.Advance(1s);
    game.Tap("ButtonBattle");
    game.WaitForState<GalaxyState>(90s);
    game.Advance(3s);
    Station("live-planet-squad");
    EXPECT_TRUE(game.CanTap("ButtonChat"));
    ExpectApart("SpriteChatHandle", "CardCampaign");
    ExpectApart("SpriteChatHandle", "CardBattle");
    game.Tap("BtnClosePlanetView");
    game.WaitForState<HomeState>(90s);
    game.Advance(2s);
    game.TapBuilding(hq);
    TapContextButton("Finish_Now");
    PayIfAsked();
    game.WaitUntil([this] { return game.CanTap("ButtonPrimaryAction"); }, "the celebration", 60s);
    game.Advance(3s);
    Station("live-celebration-squad");
    EXPECT_FALSE(game.CanTap("ButtonChat"));
}

INSTANTIATE_TEST_SUITE_P(Faction, LiveGame, testing::Values(FactionType::Empire, FactionType::Rovuz), FactionTestName);

}  // namespace
}  // namespace kelvos
