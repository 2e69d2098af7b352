#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/ICurrencyController.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/Spending.h"
#include "game/player/Building.h"
#include "game/player/ContractTO.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/Map.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/Inventory.h"
#include "game/server/ServerActions.h"
#include "game/server/ServerTime.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadServices.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/perks/PerkViewController.h"
#include "game/squads/records/PerksInfo.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/ActivePerksInfoScreen.h"
#include "game/squads/screens/SquadLevelUpCelebrationScreen.h"
#include "game/squads/screens/SquadUpgradeScreen.h"
#include "game/startup/assets/GameShaders.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/screens/StoreScreen.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/scene/SceneObject.h"
#include "server/World.h"
#include "support/GameHarness.h"
#include "support/ProtocolPlayer.h"
#include "support/SquadEdits.h"

namespace kelvos {
namespace {

// A member of a squad of the third level, which has unlocked the first tiers of the two generator perks.
class SquadPerks : public testing::TestWithParam<FactionType> {
protected:
    void SetUp() override {
        game.options.faction = GetParam();
        game.StartWith([this](nlohmann::json& model) {
            model["map"]["buildings"].push_back(
                {{"key", "bld_squad"}, {"uid", Faction() + "SquadBuilding1"}, {"x", 14}, {"z", 14}});
            if (secondCreditGenerator) {
                model["map"]["buildings"].push_back(
                    {{"key", "bld_credits2"}, {"uid", Faction() + "CreditGenerator1"}, {"x", 14}, {"z", -14}});
            }
            model["inventory"]["storage"]["reputation"] = {{"amount", 10}, {"capacity", 10}};
            // Rangers, whose shards have unlocked them, train at the first barracks.
            model["upgrades"]["troop"][Faction() + "Ranger"] = 1;
        });
        // The squad's owner is somebody else on the server, and its perks are the world's.
        owner = std::make_unique<ProtocolPlayer>(game.OtherPlayer());
        owner->SignUp(Faction());
        const std::string squadId = owner->FoundSquad({.name = "Elders", .icon = "SquadSymbols_02"});
        game.Server().WithWorld([&](server::World& world) {
            server::SquadRecord squad = world.ExistingSquad(squadId);
            SquadEdits::UnlockFirstPerks(squad.extra);
            world.SaveSquad(squad);
        });
        Service::SquadController->TakeAction(SquadMsgUtils::CreateJoinSquadMessage(squadId, "test", nullptr, {}));
        game.Advance(1s);
        ASSERT_NE(CurrentSquad(), nullptr);
        if (tutorialSeen) {
            Service::SharedPlayerPrefs->SetPref(GameConstants::SQUADPERK_TUTORIAL_ACTIVE_PREF, "3");
            game.SyncWithServer();
        }
    }

    std::string Faction() const { return GetParam() == FactionType::Empire ? "empire" : "rovuz"; }
    std::string Shot(const std::string& name) const { return name + "_" + Faction(); }
    Squad* CurrentSquad() const { return Service::SquadController->StateManager->GetCurrentSquad(); }

    BuildingTypeVO* Generator(const std::string& kind) const {
        return Service::StaticDataController->Get<BuildingTypeVO>(Faction() + kind + "Generator1");
    }

    CurrentPlayer* Player() const { return Service::CurrentPlayer; }
    // The key of the base's credit generator, or none.
    std::string CreditGeneratorKey() const {
        for (const Building* building : Player()->Map->Buildings) {
            if (building->Uid == Generator("Credit")->Uid()) {
                return building->Key;
            }
        }
        return {};
    }
    static std::string Card(const std::string& group) { return "BtnAvActCardPerks (PerkCard_" + group + ")"; }

    void OpenPerks() {
        game.Tap("ButtonChat");
        game.Advance(1s);
        game.Tap("SocialPerksBtn");
        game.Advance(1s);
    }

    // The first tier of the credit generator's perk, switched on from its card.
    void ActivateTheCreditGenerator() {
        OpenPerks();
        game.Tap(Card("creditGen"));
        game.Advance(1s);
        game.Tap("BtnModalOneCurrencyPerks");
        game.Advance(1s);
    }

    // Over the planets, the troop time's first tier switched on from its card without the credits that it takes,
    // and the offer to buy what it lacks taken up.
    void PayWhatTheTroopTimeLacksOverThePlanets() {
        game.Tap("ButtonBattle");
        game.WaitForState<GalaxyState>(90s);
        game.Advance(3s);
        OpenPerks();
        game.Tap(Card("troopTime"));
        game.Advance(1s);
        game.Tap("BtnModalTwoCurrencyPerks");
        game.Advance(1s);
        game.Tap("BtnPay");
        game.Advance(1s);
    }

    // What another member of the squad puts into a perk, with reputation of his own.
    void OwnerInvests(const std::string& perkId, int amount) {
        game.Server().WithWorld([&](server::World& world) {
            nlohmann::json document = world.Player(owner->Id());
            document["playerModel"]["inventory"]["storage"]["reputation"]["amount"] = amount;
            world.SavePlayer(owner->Id(), document);
        });
        owner->Do(ServerAction::PLAYER_PERKS_INVEST, {{"perkId", perkId}, {"repToInvest", std::to_string(amount)}});
    }

    // How often the text of a string id is on the screen.
    int64_t CountOfText(const std::string& stringId) const {
        const std::vector<std::string> texts = game.VisibleTexts();
        return std::ranges::count(texts, Service::Lang->Get(stringId));
    }

    // The currencies that the tray beside the panel shows, in its order.
    std::vector<std::string> TrayRows() const {
        std::vector<std::string> rows;
        for (const char* id : {"Credit", "Alloy", "Contraband", "Points", "Crystal", "Reputation"}) {
            if (!game.AreasOf(Concat("CurrencyIcon", id)).empty()) {
                rows.emplace_back(id);
            }
        }
        return rows;
    }

    static bool HasTextContaining(const std::vector<std::string>& texts, const std::string& part) {
        return std::ranges::any_of(texts,
                                   [&](const std::string& text) { return text.find(part) != std::string::npos; });
    }

    GameHarness game;
    // Made once the game's server is there.
    std::unique_ptr<ProtocolPlayer> owner;
    // Whether the player has read the perks' tutorial before the test begins.
    bool tutorialSeen = true;
    bool secondCreditGenerator = false;
};

TEST_P(SquadPerks, EachUnseenLevelIsCelebratedWithTheSlotsAndPerksThatItBrings) {
    Service::SharedPlayerPrefs->SetPref(GameConstants::SQUADPERK_TUTORIAL_ACTIVE_PREF, "2");
    Service::SquadController->SetLastViewedSquadLevelUp(1);
    Service::PerkViewController->ShowSquadLevelUpIfPending();
    game.Advance(1s);

    // Level 2 first: it grants no slot of its own, and opens the second credit tier and the drill.
    EXPECT_EQ(game.TextOf("LabelSquadLevel"), "2");
    EXPECT_EQ(game.TextOf("LabelTitle"), Service::Lang->Get("SQUAD_LEVEL_UP_CELEBRATION_TITLE"));
    EXPECT_EQ(CountOfText("SQUAD_LEVEL_UP_CELEBRATION_SLOT"), 0);
    EXPECT_EQ(CountOfText("perk_title_creditGen"), 1);
    EXPECT_EQ(CountOfText("perk_title_troopTime"), 1);
    game.Screenshot(Shot("squad_levelup_2"));

    game.Tap("ButtonPrimaryAction");
    game.Advance(1s);
    EXPECT_EQ(game.TextOf("LabelSquadLevel"), "3");
    EXPECT_EQ(CountOfText("SQUAD_LEVEL_UP_CELEBRATION_SLOT"), 1);
    EXPECT_EQ(CountOfText("perk_title_materialGen"), 1);
    EXPECT_EQ(CountOfText("perk_title_relocation"), 1);
    game.Screenshot(Shot("squad_levelup_3"));
    game.Tap("ButtonPrimaryAction");
    game.Advance(1s);
    EXPECT_EQ(Service::ScreenController->GetHighestLevelScreen<SquadLevelUpCelebrationScreen>(), nullptr);

    // Seen once, a level is not celebrated again.
    Service::PerkViewController->ShowSquadLevelUpIfPending();
    game.Advance(1s);
    EXPECT_EQ(Service::ScreenController->GetHighestLevelScreen<SquadLevelUpCelebrationScreen>(), nullptr);
}

TEST_P(SquadPerks, AGeneratorListsTheActivePerksThatTouchItUntilTheyEnd) {
    Squad* squad = CurrentSquad();
    ASSERT_TRUE(Service::PerkManager->ActivatePlayerPerk("perk_creditGen1", squad->Perks->Available, "SquadLevel3"));
    game.SyncWithServer();

    Service::PerkViewController->ShowActivePerksScreen(Generator("Credit"));
    game.Advance(1s);
    const std::vector<std::string> texts = game.VisibleTexts();
    ASSERT_EQ(CountOfText("perk_title_creditGen"), 1);
    EXPECT_TRUE(HasTextContaining(texts, Service::Lang->Get("PERK_STAT_CREDIT_GEN") + "+20%"));
    EXPECT_TRUE(HasTextContaining(texts, "59m"));
    game.Screenshot(Shot("active_perks_credits"));

    // The perk ends: its row goes within a second, and with it the screen.
    int updates = 0;
    struct Counter final : Object, virtual IEventObserver {
        explicit Counter(int& count) : count(count) {}
        EatResponse OnEvent(EventId, const Cookie&) override {
            ++count;
            return EatResponse::NotEaten;
        }
        int& count;
    };
    Counter* counter = New<Counter>(updates);
    Service::EventManager->RegisterObserver(counter, EventId::ActivePerksUpdated);
    game.Advance(61min);
    EXPECT_EQ(Service::ScreenController->GetHighestLevelScreen<ActivePerksInfoScreen>(), nullptr);
    EXPECT_GE(updates, 1);

    // A generator of materials was never touched by it: the screen closes as soon as it has loaded.
    Service::PerkViewController->ShowActivePerksScreen(Generator("Materials"));
    game.Advance(1s);
    EXPECT_EQ(Service::ScreenController->GetHighestLevelScreen<ActivePerksInfoScreen>(), nullptr);
    Service::EventManager->UnregisterObserver(counter, EventId::ActivePerksUpdated);
}

// An active perk that the content does not know is left out of the generator's list, which shows the others.
TEST_P(SquadPerks, AnActivePerkWithoutARecordIsLeftOutOfTheList) {
    Squad* squad = CurrentSquad();
    ASSERT_TRUE(Service::PerkManager->ActivatePlayerPerk("perk_creditGen1", squad->Perks->Available, "SquadLevel3"));
    game.SyncWithServer();
    auto* unknown = New<ActivatedPerkData>();
    unknown->PerkId = "perk_fromAnotherContent1";
    unknown->EndTime = static_cast<uint32_t>(game.ServerNow() + 3600);
    Player()->PerksInfo->Perks->ActivatedPerks.emplace_back(unknown);

    Service::PerkViewController->ShowActivePerksScreen(Generator("Credit"));
    game.Advance(1s);
    ASSERT_NE(Service::ScreenController->GetHighestLevelScreen<ActivePerksInfoScreen>(), nullptr);
    EXPECT_EQ(CountOfText("perk_title_creditGen"), 1);
    game.Tap("BtnClose");
    game.Advance(1s);
    EXPECT_EQ(Service::ScreenController->GetHighestLevelScreen<ActivePerksInfoScreen>(), nullptr);
}

TEST_P(SquadPerks, AMemberActivatesPerksInHisSlotsCancelsOneAndBuysTheEndOfItsCooldown) {
    OpenPerks();
    EXPECT_EQ(game.TextOf("LabelSquadLvlPerks"), "3");
    EXPECT_EQ(game.TextOf("LabelSquadLvlProgressPerks"), "10 / 150");
    game.Screenshot(Shot("perks_activate"));
    // What the perks cost is paid from the currencies on the tray, which stands on the screen beside the panel.
    const std::vector<Rect> tray = game.AreasOf("CurrencyTrayBg");
    const std::vector<Rect> close = game.AreasOf("BtnCloseSquad");
    ASSERT_EQ(tray.size(), 1u);
    ASSERT_FALSE(close.empty());
    EXPECT_GT(tray[0].x, close[0].XMax());
    EXPECT_GT(tray[0].y, 0.0f);
    EXPECT_LT(tray[0].YMax(), static_cast<float>(game.options.height));
    EXPECT_LT(tray[0].XMax(), static_cast<float>(game.options.width));
    EXPECT_TRUE(Contains(game.VisibleTexts(), Service::Lang->ThousandsSeparated(Player()->CurrentCreditsAmount())));

    // The first activation ever is free.
    const int32_t credits = Player()->CurrentCreditsAmount();
    game.Tap(Card("creditGen"));
    game.Advance(1s);
    EXPECT_TRUE(game.IsShown("PanelContainerModalPerks"));
    game.Screenshot(Shot("perks_activation_view"));
    game.Tap("BtnModalOneCurrencyPerks");
    game.Advance(1s);
    EXPECT_FALSE(game.IsShown("PanelContainerModalPerks"));
    EXPECT_TRUE(Service::PerkManager->IsPerkActive("perk_creditGen1"));
    EXPECT_EQ(Player()->CurrentCreditsAmount(), credits);
    EXPECT_EQ(game.TextOf("LabelPerkTitleActSlotPerks (PerkSlot_1)"), Service::Lang->Get("perk_title_creditGen"));
    EXPECT_FALSE(game.IsShown(Card("creditGen"))) << "an active perk sits in its slot";

    // The second pays its price, and fills the squad's last slot.
    const int32_t materials = Player()->CurrentMaterialsAmount();
    game.Tap(Card("materialGen"));
    game.Advance(1s);
    game.Tap("BtnModalOneCurrencyPerks");
    game.Advance(1s);
    EXPECT_TRUE(Service::PerkManager->IsPerkActive("perk_materialGen1"));
    EXPECT_EQ(Player()->CurrentMaterialsAmount(), materials - 200);
    game.Screenshot(Shot("perks_two_active"));
    // An active perk's name stands clear of the button that takes it out of its slot.
    for (const Rect& name : game.AreasOf("LabelPerkTitleActSlotPerks")) {
        for (const Rect& remove : game.AreasOf("SpriteRemoveActSlotPerks")) {
            EXPECT_FALSE(name.Overlaps(remove));
        }
    }
    EXPECT_EQ(game.AreasOf("SpriteRemoveActSlotPerks").size(), 2u);
    game.Tap(Card("troopTime"));
    game.Advance(1s);
    game.Tap("BtnModalTwoCurrencyPerks");
    game.Advance(0.5s);
    EXPECT_TRUE(Contains(game.VisibleTexts(), Service::Lang->Get("PERK_ACTIVATE_NO_SLOT_AVAILABLE")));
    EXPECT_TRUE(game.IsShown("PanelContainerModalPerks")) << "the view waits for a free slot";
    game.Tap("BtnClose");
    game.Advance(1s);

    // The generator shows what is active on it.
    game.Tap("BtnCloseSquad");
    game.Advance(1s);
    // The first tap collects what the generator has made, the second selects it.
    game.TapBuilding(game.KeyOf("CreditGenerator"));
    game.Advance(1s);
    game.TapBuilding(game.KeyOf("CreditGenerator"));
    game.Tap("ButtonContext (ButtonContextParent_Info)");
    game.Advance(1s);
    game.Tap("btnPerks");
    game.Advance(1s);
    EXPECT_EQ(CountOfText("perk_title_creditGen"), 1);
    game.Screenshot(Shot("perks_on_generator"));
    // The list of perks, then the generator's screen beneath it.
    game.Tap("BtnClose");
    game.Advance(1s);
    game.Tap("BtnClose");
    game.Advance(1s);
    OpenPerks();

    // Cancelled, a perk cools down at once, with the crystal price of the rest of the wait.
    game.Tap("BtnRemoveActSlotPerks (PerkSlot_1)");
    game.Advance(1s);
    game.Tap("BtnPrimary_2option");
    game.Advance(1s);
    EXPECT_TRUE(Service::PerkManager->IsPerkGroupInCooldown("creditGen"));
    EXPECT_TRUE(game.IsShown("CoolDownGroupAvActCardPerks (PerkCard_creditGen)"));
    EXPECT_GT(std::stoi(game.TextOf("CostReadyNowPerksLabel (PerkCard_creditGen)")), 0);
    game.Screenshot(Shot("perks_cooldown"));

    const int32_t crystals = Player()->CurrentCrystalsAmount();
    game.Tap(Card("creditGen"));
    game.Advance(1s);
    game.Tap("BtnPay");
    game.SyncWithServer();
    game.Advance(1s);
    EXPECT_LT(Player()->CurrentCrystalsAmount(), crystals);
    EXPECT_FALSE(Service::PerkManager->IsPerkGroupInCooldown("creditGen"));
    EXPECT_TRUE(game.IsShown(Card("creditGen")));
    EXPECT_TRUE(Contains(game.SentActions(), std::string(ServerAction::PLAYER_PERKS_CANCEL)));
    EXPECT_TRUE(Contains(game.SentActions(), std::string(ServerAction::PLAYER_PERKS_SKIP_COOLDOWN)));

    // Shut, the panel takes its tray with it: the base shows its currencies at the top, once.
    game.Tap("BtnCloseSquad");
    game.Advance(1s);
    EXPECT_TRUE(game.AreasOf("CurrencyTrayBg").empty());
    game.Tap("ButtonChat");
    game.Advance(1s);
    EXPECT_EQ(game.AreasOf("CurrencyTrayBg").size(), 1u);
}

// A perk's cancellation answered once the perk has ended by the game's clock is told so and sends nothing, where the
// question closed without a word and the game logged an error.
TEST_P(SquadPerks, ACancellationAnsweredAfterThePerksEndSaysThatItHasEnded) {
    ActivateTheCreditGenerator();
    ActivatedPerkData* perk = Service::PerkManager->GetPlayerPerk("perk_creditGen1");
    ASSERT_TRUE(Service::PerkManager->IsPerkActive(perk));
    perk->EndTime = ServerTime::Time() + 2;
    game.Tap("BtnRemoveActSlotPerks (PerkSlot_1)");
    game.Advance(1s);
    game.WaitUntil([&] { return ServerTime::Time() >= perk->EndTime; }, "the perk's end");
    game.Tap("BtnPrimary_2option");
    game.Advance(1s);
    EXPECT_TRUE(Contains(game.VisibleTexts(), Service::Lang->Get("PERK_ENDED_BEFORE_CANCEL")));
    game.Screenshot(Shot("perks_ended_before_cancel"));
    EXPECT_FALSE(Contains(game.SentActions(), std::string(ServerAction::PLAYER_PERKS_CANCEL)));
}

// The crystals for the rest of a cooldown, agreed to once the cooldown has ended by the game's clock, are told so
// and neither spent nor sent, where the question closed without a word.
TEST_P(SquadPerks, ACooldownsPriceAnsweredAfterItsEndSaysThatItHasEnded) {
    ActivateTheCreditGenerator();
    ASSERT_TRUE(Service::PerkManager->CancelPlayerPerk("perk_creditGen1"));
    game.Advance(1s);
    uint32_t& cooldownEnd = Service::CurrentPlayer->PerksInfo->Perks->Cooldowns.at("creditGen");
    cooldownEnd = ServerTime::Time() + 2;
    game.Tap(Card("creditGen"));
    game.Advance(1s);
    game.WaitUntil([&] { return ServerTime::Time() >= cooldownEnd; }, "the cooldown's end");
    const int32_t crystals = Player()->CurrentCrystalsAmount();
    game.Tap("BtnPay");
    game.Advance(1s);
    EXPECT_TRUE(Contains(game.VisibleTexts(), Service::Lang->Get("PERK_COOLDOWN_ENDED_BEFORE_PURCHASE")));
    EXPECT_EQ(Player()->CurrentCrystalsAmount(), crystals);
    EXPECT_FALSE(Contains(game.SentActions(), std::string(ServerAction::PLAYER_PERKS_SKIP_COOLDOWN)));
}

// The perks' tabs show the reputation that they are paid with on the tray; the other tabs show the tray that the
// panel opened with, where it kept the perks' currencies after a tap on another tab.
TEST_P(SquadPerks, TheTrayShowsTheReputationOnlyWhileThePerksAreShown) {
    game.Tap("ButtonChat");
    game.Advance(1s);
    const std::vector<std::string> panel = TrayRows();
    EXPECT_EQ(panel, (std::vector<std::string>{"Credit", "Alloy", "Crystal"}));
    game.Tap("SocialPerksBtn");
    game.Advance(1s);
    EXPECT_EQ(TrayRows(), (std::vector<std::string>{"Credit", "Alloy", "Crystal", "Reputation"}));
    for (const char* tab : {"SocialOverviewBtn", "SocialChatBtn", "SocialMembersBtn"}) {
        game.Tap("SocialPerksBtn");
        game.Advance(1s);
        game.Tap(tab);
        game.Advance(1s);
        EXPECT_EQ(TrayRows(), panel) << tab;
        EXPECT_EQ(game.AreasOf("CurrencyTrayBg").size(), 1u) << tab;
    }
    // The upgrades are paid with reputation alone.
    game.Tap("SocialPerksBtn");
    game.Advance(1s);
    game.Tap("TabUpgradePerks");
    game.Advance(1s);
    EXPECT_EQ(TrayRows(), std::vector<std::string>{"Reputation"});
    game.Tap("SocialChatBtn");
    game.Advance(1s);
    EXPECT_EQ(TrayRows(), panel);
    game.Tap("SocialPerksBtn");
    game.Advance(1s);
    EXPECT_EQ(TrayRows(), std::vector<std::string>{"Reputation"}) << "the tab that was left open";
}

TEST_P(SquadPerks, WhatAnActivationLacksIsBoughtWithCrystals) {
    GameUtils::SpendCurrency(Player()->CurrentCreditsAmount(), 0, 0, false);
    Service::PerkManager->ActivatePlayerPerk("perk_materialGen1", CurrentSquad()->Perks->Available, "SquadLevel3");
    game.SyncWithServer();
    OpenPerks();
    const int32_t crystals = Player()->CurrentCrystalsAmount();
    game.Tap(Card("troopTime"));
    game.Advance(1s);
    game.Tap("BtnModalTwoCurrencyPerks");
    game.Advance(1s);
    game.Screenshot(Shot("perks_pay_missing"));
    game.Tap("BtnPay");
    game.Advance(1s);
    EXPECT_TRUE(Service::PerkManager->IsPerkActive("perk_troopTime1"));
    EXPECT_LT(Player()->CurrentCrystalsAmount(), crystals);
    EXPECT_EQ(Player()->CurrentCreditsAmount(), 0);
    EXPECT_TRUE(Contains(game.SentActions(), std::string(ServerAction::PLAYER_STORE_MULTIBUY)));
}

// Over the planets the squad panel stands above the other screens: the offer to buy what an activation lacks stands
// above it, where the player reads and answers it.
TEST_P(SquadPerks, WhatAnActivationLacksIsOfferedAboveThePanelOverThePlanets) {
    GameUtils::SpendCurrency(Player()->CurrentCreditsAmount(), 0, 0, false);
    Service::PerkManager->ActivatePlayerPerk("perk_materialGen1", CurrentSquad()->Perks->Available, "SquadLevel3");
    game.SyncWithServer();
    const int32_t crystals = Player()->CurrentCrystalsAmount();
    PayWhatTheTroopTimeLacksOverThePlanets();
    EXPECT_TRUE(Service::PerkManager->IsPerkActive("perk_troopTime1"));
    EXPECT_LT(Player()->CurrentCrystalsAmount(), crystals);
}

// Over the planets, with the crystals short as well, the word that they are short stands above the panel, where the
// player reads it and is taken to buy them; nothing is switched on or bought.
TEST_P(SquadPerks, CrystalsShortOfWhatAnActivationLacksAreToldAboveThePanelOverThePlanets) {
    GameUtils::SpendCurrency(Player()->CurrentCreditsAmount(), 0, 0, false);
    Service::PerkManager->ActivatePlayerPerk("perk_materialGen1", CurrentSquad()->Perks->Available, "SquadLevel3");
    game.SyncWithServer();
    Player()->Inventory->ModifyCrystals(-Player()->CurrentCrystalsAmount());
    PayWhatTheTroopTimeLacksOverThePlanets();
    EXPECT_TRUE(Contains(game.VisibleTexts(), Service::Lang->Get("NOT_ENOUGH_CRYSTALS_BUY_MORE")));
    game.Tap("BtnPrimary");
    game.WaitForState<HomeState>(90s);
    game.WaitUntil([] { return Service::ScreenController->GetHighestLevelScreen<StoreScreen>() != nullptr; },
                   "the store", 30s);
    EXPECT_FALSE(Service::PerkManager->IsPerkActive("perk_troopTime1"));
    game.SyncWithServer();
    EXPECT_FALSE(Contains(game.SentActions(), std::string(ServerAction::PLAYER_STORE_MULTIBUY)));
}

TEST_P(SquadPerks, MembersInvestInTheNextTierAndAnUnlockIsCelebratedBeforeTheTierAfter) {
    Service::SharedPlayerPrefs->SetPref(GameConstants::SQUADPERK_TUTORIAL_ACTIVE_PREF, "2");
    OpenPerks();
    game.Tap("TabUpgradePerks");
    game.Advance(1s);
    EXPECT_TRUE(game.IsShown("UpgradeMainGroupPerks"));
    EXPECT_FALSE(game.IsShown("ActivateGroupPerks"));
    EXPECT_EQ(game.TextOf("LabelPerkLvlUpCardPerks (PerkCard_creditGen)"), "I");
    EXPECT_EQ(game.TextOf("LabelpBarUpInvestAmtPerks (PerkCard_creditGen)"), "0/40");
    EXPECT_EQ(game.TextOf("LabelPerkLvlUpCardPerks (PerkCard_relocation)"),
              Service::Lang->Get("PERK_UPGRADE_CARD_UNLOCK_TIER"));
    EXPECT_TRUE(game.IsShown("LockedGroupUpCardPerks (PerkCard_troopTime)")) << "its second tier needs level 4";
    game.Screenshot(Shot("perks_upgrade"));

    // The member has 10 reputation: the amount starts there and cannot pass it.
    game.Tap("BtnUpCardPerks (PerkCard_creditGen)");
    game.Advance(1s);
    EXPECT_TRUE(game.IsShown("UpgradeSelectedGroupPerks"));
    EXPECT_FALSE(game.IsShown("TabGroupPerks"));
    EXPECT_EQ(game.TextOf("LabelAmount"), "10");
    EXPECT_FALSE(game.CanTap("BtnScrollForward"));
    game.Tap("BtnScrollBack");
    EXPECT_EQ(game.TextOf("LabelAmount"), "9");
    game.Tap("BtnScrollForward");
    EXPECT_EQ(game.TextOf("LabelAmount"), "10");
    game.Screenshot(Shot("perks_invest"));
    game.Tap("BtnInvestPerks");
    game.Advance(1s);
    EXPECT_EQ(Player()->CurrentReputationAmount(), 0);
    EXPECT_EQ(game.TextOf("LabelAmount"), "0");
    game.Advance(6s);
    EXPECT_EQ(game.TextOf("LabelSquadProgressValueUpSelectedPerks"), "10/40");
    game.Tap("BtnInvestPerks");
    EXPECT_TRUE(Contains(game.VisibleTexts(), Service::Lang->Get("PERK_UPGRADE_INVEST_NOT_ENOUGH_REPUTATION")));

    // Another member completes the price: the view gives way to the celebration, then opens on the tier after.
    game.Server().WithWorld([&](server::World& world) {
        nlohmann::json document = world.Player(owner->Id());
        document["playerModel"]["inventory"]["storage"]["reputation"]["amount"] = 30;
        world.SavePlayer(owner->Id(), document);
    });
    owner->Do(ServerAction::PLAYER_PERKS_INVEST, {{"perkId", "perk_creditGen2"}, {"repToInvest", "30"}});
    game.Advance(6s);
    EXPECT_TRUE(game.IsShown("BtnContinuePerkUpgradeCeleb"));
    EXPECT_FALSE(game.IsShown("UpgradeSelectedGroupPerks"));
    game.Screenshot(Shot("perks_unlock_celebration"));
    game.Tap("BtnContinuePerkUpgradeCeleb");
    game.Advance(1s);
    EXPECT_TRUE(game.IsShown("UpgradeSelectedGroupPerks"));
    EXPECT_TRUE(game.IsShown("GroupInvestmentLocked")) << "the third tier needs squad level 4";
    EXPECT_EQ(game.TextOf("LabelSquadLvlUpSelectedPerks"), "4");
    game.Tap("BtnBack");
    game.Advance(1s);
    EXPECT_TRUE(game.IsShown("TabGroupPerks"));
    // The group's card now offers the third tier, which waits for the squad's level.
    EXPECT_TRUE(game.IsShown("LockedGroupUpCardPerks (PerkCard_creditGen)"));
    EXPECT_EQ(game.TextOf("LabelSquadLvlProgressPerks"), "50 / 150");
}

// The game's count of the server's time runs some seconds behind the feed's: a mate's unlock that the next poll brings
// after the player has looked at the perks is news all the same, however soon before the look it was made.
TEST_P(SquadPerks, ATierThatAMateUnlocksJustBeforeThePlayerLooksIsShownAfterTheNextPoll) {
    const auto polls = [this] {
        return std::ranges::count(game.SentActions(), std::string(ServerAction::GUILD_NOTIFICATIONS_GET));
    };
    const auto before = polls();
    game.WaitUntil([&] { return polls() > before; }, "a poll", 40s);
    game.SyncWithServer();
    OwnerInvests("perk_creditGen2", 40);
    game.Advance(5s);
    OpenPerks();
    ASSERT_EQ(CurrentSquad()->Perks->Available["creditGen"], "perk_creditGen1") << "the poll came before the look";

    const auto looked = polls();
    game.WaitUntil([&] { return polls() > looked; }, "the next poll", 40s);
    game.Advance(2s);
    EXPECT_EQ(CurrentSquad()->Perks->Available["creditGen"], "perk_creditGen2");
}

TEST_P(SquadPerks, AnUnlockWhileAPerkIsShownIsCelebratedOnceTheViewHasGoneAndNotOnAGoneScreen) {
    Service::SharedPlayerPrefs->SetPref(GameConstants::SQUADPERK_TUTORIAL_ACTIVE_PREF, "2");
    OpenPerks();
    game.Tap(Card("creditGen"));
    game.Advance(1s);
    ASSERT_TRUE(game.IsShown("BtnModalOneCurrencyPerks"));

    // Another member completes the second credit tier: the view closes, and half a second later the celebration.
    OwnerInvests("perk_creditGen2", 40);
    game.WaitUntil([this] { return !game.IsShown("BtnModalOneCurrencyPerks"); }, "the activation view to close");
    EXPECT_FALSE(game.IsShown("BtnContinuePerkUpgradeCeleb"));
    game.Advance(1s);
    EXPECT_TRUE(game.IsShown("BtnContinuePerkUpgradeCeleb"));
    game.Tap("BtnContinuePerkUpgradeCeleb");
    game.Advance(1s);

    // The same while the squad screen goes away within that half second: nothing is celebrated on it.
    game.Tap(Card("materialGen"));
    game.Advance(1s);
    OwnerInvests("perk_materialGen2", 40);
    game.WaitUntil([this] { return !game.IsShown("BtnModalOneCurrencyPerks"); }, "the activation view to close");
    Service::UXController->HUD->DestroySquadScreen();
    game.Advance(2s);
    EXPECT_FALSE(game.IsShown("BtnContinuePerkUpgradeCeleb"));
}

TEST_P(SquadPerks, TheSquadBuildingsUpgradeComparesItsRoomAndReputationWithTheNextLevel) {
    game.TapBuilding("bld_squad");
    game.Tap("ButtonContext (ButtonContextParent_Upgrade)");
    game.Advance(1s);
    ASSERT_NE(Service::ScreenController->GetHighestLevelScreen<SquadUpgradeScreen>(), nullptr);
    const std::vector<std::string> texts = game.VisibleTexts();
    EXPECT_TRUE(Contains(texts, Service::Lang->Get("UPGRADE_FIELD_CAPACITY")));
    EXPECT_TRUE(Contains(texts, Service::Lang->Get("BUILDING_REPUTATION")));
    // The reputation that the next level holds, as the constants list it by level: 10, then 20.
    EXPECT_TRUE(Contains(texts, "+10"));
    game.Screenshot(Shot("squad_building_upgrade"));
    // The headquarters that the next level needs is written clear of the squad's symbol.
    const std::vector<Rect> symbol = game.AreasOf("SpriteSquadSymbol");
    const std::vector<Rect> requirement = game.AreasOf("LabelUpgradeHQStorage");
    ASSERT_EQ(symbol.size(), 1u);
    ASSERT_EQ(requirement.size(), 1u);
    EXPECT_FALSE(symbol[0].Overlaps(requirement[0]));
}

// Units keep the training perk that was active as they were ordered, after it has ended too, and the server times
// them so: a restart gives back the queue as the game showed it.
TEST_P(SquadPerks, UnitsOrderedUnderATrainingPerkEndWhenTheGameShowedAfterARestart) {
    ASSERT_TRUE(
        Service::PerkManager->ActivatePlayerPerk("perk_troopTime1", CurrentSquad()->Perks->Available, "SquadLevel3"));
    std::string barracks;
    for (const Building* building : Player()->Map->Buildings) {
        if (building->Uid == Faction() + "Barracks1") {
            barracks = building->Key;
        }
    }
    auto* ranger = Service::StaticDataController->Get<TroopTypeVO>(Faction() + "Ranger1");
    const auto order = [&](int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(Service::ISupportController->StartTroopTrainContract(ranger, game.Entity(barracks)));
        }
    };
    const auto endTimes = [&] {
        std::vector<uint32_t> ends;
        for (const Contract* contract : Service::ISupportController->FindAllTroopContractsForBuilding(barracks)) {
            ends.push_back(contract->ContractTO->EndTime);
        }
        return ends;
    };
    // The barracks hold ten.
    order(7);
    game.Advance(2s);
    ASSERT_TRUE(Service::PerkManager->CancelPlayerPerk("perk_troopTime1"));
    order(3);
    const std::vector<uint32_t> shown = endTimes();
    ASSERT_EQ(shown.size(), 10u);
    // Six seconds each: five under the perk's 15 percent, rounded down, and six once it has ended.
    EXPECT_EQ(shown[6] - shown[0], 6u * 5u);
    EXPECT_EQ(shown[9] - shown[6], 3u * 6u);
    game.SyncWithServer();
    game.Restart();
    // Those that were due meanwhile have come out; the rest stay at their times, with some of the perk's among them.
    const std::vector<uint32_t> left = endTimes();
    ASSERT_GT(left.size(), 3u);
    EXPECT_EQ(left, std::vector<uint32_t>(shown.end() - std::ssize(left), shown.end()));
}

// What a credit generator makes under its perk while the credits are full stays in it, on the server as in the game.
TEST_P(SquadPerks, AGeneratorKeepsWhatItsPerkMadeBeyondFullStoragesAfterARestart) {
    const std::string key = CreditGeneratorKey();
    ASSERT_FALSE(key.empty());
    Service::ICurrencyController->CollectCurrency(game.Entity(key));
    Player()->Inventory->ModifySoftCurrency(CurrencyType::Credits, 1'000'000);
    // The activation reports the full storages.
    ASSERT_TRUE(
        Service::PerkManager->ActivatePlayerPerk("perk_creditGen1", CurrentSquad()->Perks->Available, "SquadLevel3"));
    game.Advance(5min);
    Service::ICurrencyController->CollectCurrency(game.Entity(key));
    const Building& generator = *game.Entity(key)->BuildingComp->BuildingTO;
    const int32_t kept = generator.CurrentStorage;
    const uint32_t collected = generator.LastCollectTime;
    // Five minutes at 2 a second, a fifth more.
    EXPECT_GT(kept, 600);
    game.SyncWithServer();
    game.Restart();
    const Building& restarted = *game.Entity(key)->BuildingComp->BuildingTO;
    EXPECT_EQ(restarted.CurrentStorage, kept);
    EXPECT_EQ(restarted.LastCollectTime, collected);
}

// Each activation first banks what the generators have made into them, under the perks of the while: the server
// keeps it too, so that a restart finds them as the game left them.
TEST_P(SquadPerks, AnActivationBanksTheGeneratorsOnTheServerAsInTheGame) {
    ASSERT_TRUE(
        Service::PerkManager->ActivatePlayerPerk("perk_creditGen1", CurrentSquad()->Perks->Available, "SquadLevel3"));
    game.Advance(7s);
    ASSERT_TRUE(
        Service::PerkManager->ActivatePlayerPerk("perk_materialGen1", CurrentSquad()->Perks->Available, "SquadLevel3"));
    std::map<std::string, std::pair<int32_t, uint32_t>> banked;
    for (const Building* building : Player()->Map->Buildings) {
        if (building->Uid == Generator("Credit")->Uid() || building->Uid == Generator("Materials")->Uid()) {
            banked[building->Key] = {building->CurrentStorage, building->LastCollectTime};
        }
    }
    ASSERT_EQ(banked.size(), 2u);
    game.SyncWithServer();
    game.Restart();
    for (const auto& [key, held] : banked) {
        const Building& generator = *game.Entity(key)->BuildingComp->BuildingTO;
        EXPECT_EQ(std::pair(generator.CurrentStorage, generator.LastCollectTime), held) << key;
    }
}

// An activation while the player visits a squad mate banks the player's own generators, not the mate's that the board
// shows: in the game as on the server, so that a restart finds them as the game left them.
TEST_P(SquadPerks, AnActivationDuringAVisitBanksTheHomeGeneratorsAsTheServerDoes) {
    std::map<std::string, std::pair<int32_t, uint32_t>> atHome;
    for (const Building* building : Player()->Map->Buildings) {
        if (building->Uid == Generator("Credit")->Uid() || building->Uid == Generator("Materials")->Uid()) {
            atHome[building->Key] = {building->CurrentStorage, building->LastCollectTime};
        }
    }
    ASSERT_EQ(atHome.size(), 2u);
    game.Advance(30s);
    Service::NeighborVisitManager->VisitNeighbor(owner->Id());
    game.WaitForState<NeighborVisitState>();
    game.Advance(2s);
    ASSERT_TRUE(
        Service::PerkManager->ActivatePlayerPerk("perk_creditGen1", CurrentSquad()->Perks->Available, "SquadLevel3"));
    const uint32_t activatedAt = ServerTime::Time();
    game.Tap("ButtonHome");
    game.WaitForState<HomeState>();
    std::map<std::string, std::pair<int32_t, uint32_t>> banked;
    for (const auto& [key, before] : atHome) {
        const Building& generator = *game.Entity(key)->BuildingComp->BuildingTO;
        banked[key] = {generator.CurrentStorage, generator.LastCollectTime};
        EXPECT_EQ(generator.LastCollectTime, activatedAt) << key << " was not banked";
    }
    game.SyncWithServer();
    game.Restart();
    for (const auto& [key, held] : banked) {
        const Building& generator = *game.Entity(key)->BuildingComp->BuildingTO;
        EXPECT_EQ(std::pair(generator.CurrentStorage, generator.LastCollectTime), held) << key;
    }
}

// A cooldown bought off leaves the ended perk's record until the next activation banks what it made: what the generator
// made under the perk stays in it, in the game and after a restart.
TEST_P(SquadPerks, BuyingTheEndOfACooldownKeepsWhatTheGeneratorMadeUnderThePerk) {
    const std::string key = CreditGeneratorKey();
    ASSERT_FALSE(key.empty());
    Service::ICurrencyController->CollectCurrency(game.Entity(key));
    ASSERT_TRUE(
        Service::PerkManager->ActivatePlayerPerk("perk_creditGen1", CurrentSquad()->Perks->Available, "SquadLevel3"));
    game.Advance(1min);
    ASSERT_TRUE(Service::PerkManager->CancelPlayerPerk("perk_creditGen1"));
    game.Advance(5s);
    const uint32_t at = ServerTime::Time() + 60;
    const auto made = [&] {
        const Building& generator = *game.Entity(key)->BuildingComp->BuildingTO;
        return generator.CurrentStorage + Service::PerkManager->GetAccruedCurrencyIncludingPerkAdjustedRate(
                                              Generator("Credit"), generator.LastCollectTime, at);
    };
    const int32_t underThePerk = made();
    // A minute at 2 a second, a fifth more, and the plain seconds after it.
    ASSERT_GT(underThePerk, 144);
    ASSERT_TRUE(Service::PerkManager->IsPerkGroupInCooldown("creditGen"));
    Service::PerkManager->PurchaseCooldownSkip("perk_creditGen1");
    game.SyncWithServer();
    ASSERT_FALSE(Service::PerkManager->IsPerkGroupInCooldown("creditGen"));
    EXPECT_EQ(made(), underThePerk);
    game.Restart();
    EXPECT_EQ(made(), underThePerk);
}

// The same member, with two credit generators.
class TwoGenerators : public SquadPerks {
protected:
    TwoGenerators() { secondCreditGenerator = true; }

    std::vector<std::string> CreditGeneratorKeys() const {
        std::vector<std::string> keys;
        for (const Building* building : Player()->Map->Buildings) {
            if (building->Uid == Generator("Credit")->Uid()) {
                keys.push_back(building->Key);
            }
        }
        return keys;
    }

    // Whether a building's model is drawn with a perk's glow.
    bool Glows(const std::string& key) const {
        const SmartEntity* building = game.Entity(key);
        engine::SceneObject* model =
            building && building->SceneObjectViewComp ? building->SceneObjectViewComp->MainSceneObject() : nullptr;
        for (const engine::Renderer* renderer :
             model ? model->GetComponentsInChildren<engine::Renderer>(true) : std::vector<engine::Renderer*>()) {
            const engine::Material* material = renderer->SharedMaterial();
            if (material && material->GetShader() &&
                material->GetShader()->Name().ends_with(GameShaders::BUILDING_PERK_EFFECT_HIGHLIGHT)) {
                return true;
            }
        }
        return false;
    }

    std::vector<bool> GeneratorsGlow() const {
        std::vector<bool> glows;
        for (const std::string& key : CreditGeneratorKeys()) {
            glows.push_back(Glows(key));
        }
        return glows;
    }

    // The credit perk, as the activation screen gives it: both generators glow.
    void Activate() {
        ASSERT_EQ(CreditGeneratorKeys().size(), 2u);
        ASSERT_TRUE(Service::PerkManager->ActivatePlayerPerk("perk_creditGen1", CurrentSquad()->Perks->Available,
                                                             "SquadLevel3"));
        Service::PerkViewController->HighlightActivePerkBuildings();
        game.SyncWithServer();
        game.Advance(1s);
        ASSERT_EQ(GeneratorsGlow(), std::vector<bool>({true, true}));
    }
};

// When a perk ends, every building that it boosted stops glowing, not only the one whose time was watched.
TEST_P(TwoGenerators, EveryBuildingOfAnEndedPerkStopsGlowing) {
    Activate();
    game.Advance(61min);
    EXPECT_EQ(GeneratorsGlow(), std::vector<bool>({false, false}));
}

// A perk that ends while the player is in the galaxy has stopped glowing when he comes home.
TEST_P(TwoGenerators, APerkThatEndsInTheGalaxyGlowsNoMoreAtHome) {
    Activate();
    game.Tap("ButtonBattle");
    game.WaitForState<GalaxyState>(90s);
    game.Advance(61min);
    game.Tap("BtnClosePlanetView");
    game.WaitForState<HomeState>(90s);
    game.Advance(1s);
    EXPECT_EQ(GeneratorsGlow(), std::vector<bool>({false, false}));
}

INSTANTIATE_TEST_SUITE_P(Faction, TwoGenerators, testing::Values(FactionType::Empire, FactionType::Rovuz),
                         [](const testing::TestParamInfo<FactionType>& info) {
                             return info.param == FactionType::Empire ? "Empire" : "Rovuz";
                         });

// The same member, who has never read the perks' tutorial.
class NewToPerks : public SquadPerks {
protected:
    NewToPerks() { tutorialSeen = false; }

    static std::string Pref() {
        return Service::SharedPlayerPrefs->GetPref<std::string>(GameConstants::SQUADPERK_TUTORIAL_ACTIVE_PREF);
    }

    bool Says(const std::string& stringId) const { return Contains(game.VisibleTexts(), Service::Lang->Get(stringId)); }

    void WaitForWords(const std::string& stringId) {
        game.WaitUntil([&] { return game.CanTap("BtnNext") && Says(stringId); }, stringId, 30s);
    }
};

TEST_P(NewToPerks, TheTutorialPointsAtThePerksTellsOfThemOnceAndIsNotToldAgain) {
    ASSERT_FALSE(Service::PerkManager->HasPlayerSeenPerkTutorial());
    game.Tap("ButtonChat");
    WaitForWords("s_perk_tut_intro");
    // While it is about to be told, the news of the start wait for it.
    EXPECT_TRUE(Service::PerkManager->WillShowPerkTutorial());
    game.Screenshot(Shot("perk_tutorial_intro"));
    game.Tap("BtnNext");
    game.Advance(1s);
    EXPECT_TRUE(Service::UXController->MiscElementsManager->GetButtonHighlight()->Visible());
    game.Screenshot(Shot("perk_tutorial_pointer"));

    game.Tap("SocialPerksBtn");
    WaitForWords("s_perk_tut_invest");
    EXPECT_FALSE(Service::UXController->MiscElementsManager->GetButtonHighlight()->Visible());
    game.Screenshot(Shot("perk_tutorial_invest"));
    EXPECT_FALSE(Service::PerkManager->HasPlayerSeenPerkTutorial());
    game.Tap("BtnNext");
    WaitForWords("s_perk_tut_activate");
    // Read up to investing, the tutorial counts as seen.
    EXPECT_EQ(Pref(), "2");
    EXPECT_TRUE(Service::PerkManager->HasPlayerSeenPerkTutorial());
    game.Tap("BtnNext");
    game.Advance(2s);
    EXPECT_EQ(Pref(), "3");
    EXPECT_FALSE(game.CanTap("BtnNext"));
    EXPECT_FALSE(Service::PerkManager->WillShowPerkTutorial());
    EXPECT_TRUE(game.CanTap("TabUpgradePerks"));

    // The server keeps what was read, and the squad screen opens without the tutorial from then on.
    game.SyncWithServer();
    game.Restart();
    EXPECT_EQ(Pref(), "3");
    game.Tap("ButtonChat");
    game.Advance(2s);
    EXPECT_FALSE(game.CanTap("BtnNext"));
    game.Tap("SocialPerksBtn");
    game.Advance(2s);
    EXPECT_FALSE(game.CanTap("BtnNext"));
}

// The tutorial's lines stand over the open panel with the HUD away; once they are read, the HUD stays away until the
// panel closes, so that the panel's currency tray never lies over the buttons of the building that was selected.
TEST_P(NewToPerks, TheHudStaysBehindTheOpenPanelWhenTheTutorialEnds) {
    const std::string building = game.KeyOf("Barracks");
    game.TapBuilding(building);
    game.Advance(1s);
    ASSERT_FALSE(game.AreasOf("BackgroundContext").empty());
    game.Tap("ButtonChat");
    WaitForWords("s_perk_tut_intro");
    game.Tap("BtnNext");
    game.Advance(1s);
    game.Screenshot(Shot("perk_tutorial_read_with_building_selected"));
    EXPECT_FALSE(Service::UXController->HUD->Visible());
    const std::vector<Rect> tray = game.AreasOf("CurrencyTrayBg");
    ASSERT_EQ(tray.size(), 1u);
    for (const Rect& button : game.AreasOf("BackgroundContext")) {
        const Rect crossing = tray[0].Intersection(button);
        EXPECT_TRUE(crossing.width <= 0 || crossing.height <= 0) << "the tray lies over a building's button";
    }

    game.Tap("BtnCloseSquad");
    game.Advance(1s);
    EXPECT_TRUE(Service::UXController->HUD->Visible());
    EXPECT_TRUE(game.AreasOf("CurrencyTrayBg").empty());
}

INSTANTIATE_TEST_SUITE_P(Faction, NewToPerks, testing::Values(FactionType::Empire, FactionType::Rovuz),
                         [](const testing::TestParamInfo<FactionType>& info) {
                             return info.param == FactionType::Empire ? "Empire" : "Rovuz";
                         });

INSTANTIATE_TEST_SUITE_P(Faction, SquadPerks, testing::Values(FactionType::Empire, FactionType::Rovuz),
                         [](const testing::TestParamInfo<FactionType>& info) {
                             return info.param == FactionType::Empire ? "Empire" : "Rovuz";
                         });

}  // namespace
}  // namespace kelvos
