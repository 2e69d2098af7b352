#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/server/ServerActions.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/perks/PerkViewController.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/ActivePerksInfoScreen.h"
#include "game/squads/screens/SquadLevelUpCelebrationScreen.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "server/World.h"
#include "support/GameHarness.h"
#include "support/ProtocolPlayer.h"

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
        });
        // The squad's owner is somebody else on the server, and its perks are the world's.
        ProtocolPlayer owner = game.OtherPlayer();
        owner.SignUp(Faction());
        const std::string squadId = owner
                                        .Do(ServerAction::GUILD_CREATE, {{"openEnrollment", true},
                                                                         {"minScoreAtEnrollment", 0},
                                                                         {"icon", "SquadSymbols_02"},
                                                                         {"name", "Elders"},
                                                                         {"description", ""}})
                                        .at("id");
        game.Server().WithWorld([&](server::World& world) {
            server::SquadRecord squad = world.ExistingSquad(squadId);
            squad.extra["level"] = 3;
            squad.extra["totalRepInvested"] = 160;
            squad.extra["perks"] = {
                {"available", {{"creditGen", "perk_creditGen1"}, {"materialGen", "perk_materialGen1"}}},
                {"inProgress", nlohmann::json::object()}};
            world.SaveSquad(squad);
        });
        Service::SquadController->TakeAction(SquadMsgUtils::CreateJoinSquadMessage(squadId, "test", nullptr, {}));
        game.Advance(1s);
        ASSERT_NE(CurrentSquad(), nullptr);
    }

    std::string Faction() const { return GetParam() == FactionType::Empire ? "empire" : "rovuz"; }
    std::string Shot(const std::string& name) const { return name + "_" + Faction(); }
    Squad* CurrentSquad() const { return Service::SquadController->StateManager->GetCurrentSquad(); }

    BuildingTypeVO* Generator(const std::string& kind) const {
        return Service::StaticDataController->Get<BuildingTypeVO>(Faction() + kind + "Generator1");
    }

    // How often the text of a string id is on the screen.
    int64_t CountOfText(const std::string& stringId) const {
        const std::vector<std::string> texts = game.VisibleTexts();
        return std::ranges::count(texts, Service::Lang->Get(stringId));
    }

    static bool HasTextContaining(const std::vector<std::string>& texts, const std::string& part) {
        return std::ranges::any_of(texts,
                                   [&](const std::string& text) { return text.find(part) != std::string::npos; });
    }

    GameHarness game;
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
    // The server stamps the perk's end by its own clock, which the game's estimate may trail by a second.
    game.Advance(5s);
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

INSTANTIATE_TEST_SUITE_P(Faction, SquadPerks, testing::Values(FactionType::Empire, FactionType::Rovuz),
                         [](const testing::TestParamInfo<FactionType>& info) {
                             return info.param == FactionType::Empire ? "Empire" : "Rovuz";
                         });

}  // namespace
}  // namespace kelvos
