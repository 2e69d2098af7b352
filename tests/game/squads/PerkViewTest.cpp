/*
 * Checks which perk groups carry a badge and how far the perk news counts as seen.
 * PerkViewController works from the current player's squad, its level and its available perks, and
 * keeps the badges in the preferences as text. The fixture therefore sets up static data,
 * preferences, player and squad before a test adds a badge.
 */
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/server/ServerAPI.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadServices.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/perks/PerkViewController.h"
#include "game/squads/records/Squad.h"
#include "game/staticdata/text/Lang.h"
#include "support/CoreFixture.h"
#include "support/SampleData.h"

namespace kelvos {
namespace {

// Gives the player a squad with one available perk in each of five groups. Group e unlocks only at
// squad level 5, which the new squad has not reached.
class PerkViews : public CoreFixture {
protected:
    static constexpr uint32_t NOW = 70'000;

    PerkViews() {
        PlayerCredentials::SetPlayerId("me");
        LoadSampleData({{"Perks",
                         "uid,perkGroup,perkTier:int,squadLevelUnlock:int\n"
                         "perk_a1,a,1,1\nperk_b1,b,1,1\nperk_c1,c,1,1\nperk_d1,d,1,1\nperk_e1,e,1,5"}});
        New<Lang>("en_US");
        New<SharedPlayerPrefs>();
        New<CurrentPlayer>()->Init();
        New<ServerAPI>("", 0, Service::Engine, nullptr, nullptr, nullptr)->StartSession(NOW);
        Service::ServerAPI->Enabled = false;
        New<LeaderboardController>();
        New<SquadController>();
        New<PerkManager>();
        views = New<PerkViewController>();
        // Needs the LeaderboardController made above, which owns the lookup of squads by id.
        Squad* squad = Service::LeaderboardController->GetOrCreateSquad("s1");
        for (const char* group : {"a", "b", "c", "d", "e"}) {
            squad->Perks->Available[group] = Concat("perk_", group, "1");
        }
        // Without a squad there are no badges at all, so this has to be in place before the tests
        // add any.
        Service::CurrentPlayer->Squad = squad;
    }

    // The constants are static and would otherwise outlive the fixture.
    ~PerkViews() override { GameConstants::Clear(); }

    PerkViewController* views = nullptr;
};

TEST_F(PerkViews, TheNewestBadgesAreKeptUpToTheLimit) {
    for (const char* perk : {"perk_a1", "perk_b1", "perk_c1", "perk_d1"}) {
        views->AddToPerkBadgeList(perk);
    }
    // The limit is three: the fourth badge pushes out a, the oldest, and the rest keep their
    // order.
    EXPECT_EQ(views->GetListOfBadgedPerkGroups(), (std::vector<std::string>{"b", "c", "d"}));
    views->RemovePerkGroupFromBadgeList("c");
    // Groups are stored, not perk uids, with a blank between them.
    EXPECT_EQ(Service::SharedPlayerPrefs->GetPref<std::string>("perk_badges"), "b d");
    EXPECT_TRUE(views->IsPerkGroupBadged("d"));
    EXPECT_FALSE(views->IsPerkGroupBadged("c"));
}

TEST_F(PerkViews, AGroupThatTheSquadsLevelHasNotReachedCarriesNoBadge) {
    views->AddToPerkBadgeList("perk_e1");
    views->AddToPerkBadgeList("perk_a1");
    // Only a counts, although e was added first.
    EXPECT_EQ(views->GetBadgedPerkCount(), 1);
    // Leaving the squad takes the badges with it.
    Service::CurrentPlayer->Squad = nullptr;
    // No squad gives no list at all, which is different from an empty one.
    EXPECT_EQ(views->GetListOfBadgedPerkGroups(), std::nullopt);
}

// By the server's numbers of the messages, up to what the login's model holds, and never back.
TEST_F(PerkViews, PerkNewsIsSeenUpToWhatTheLoginBrought) {
    // Nothing has been stored yet, which reads as 0.
    EXPECT_EQ(views->GetPerkNewsSeenUpTo(), 0);
    Service::SquadController->StateManager->LoginNotificationId = 40;
    views->UpdatePerkNewsSeen();
    EXPECT_EQ(views->GetPerkNewsSeenUpTo(), 40);
    Service::SquadController->StateManager->LoginNotificationId = 12;
    views->UpdatePerkNewsSeen();
    // The later login brought only 12, and the mark stays at the higher 40.
    EXPECT_EQ(views->GetPerkNewsSeenUpTo(), 40);
}

}  // namespace
}  // namespace kelvos
