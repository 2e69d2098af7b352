#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/server/ServerActions.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/records/Squad.h"
#include "game/squadwar/SquadWarManager.h"
#include "play/squadwar_play/SquadOfThree.h"
#include "server/World.h"
#include "support/GameHarness.h"
#include "support/ProtocolPlayer.h"

namespace kelvos {
namespace {

using WireJson = ProtocolPlayer::Json;

// The roads by which a player goes from one squad into another.
enum class Road { OwnLeave, PutOut, InvitationAccepted, ApplicationAccepted };

struct RoadCase {
    const char* name;
    Road road;
    // Whether he has left the old squad on his own before the road into the new one.
    bool squadlessFirst = false;
};

// The player of a squad whose war is in its cooldown, and a recruiter's squad of a higher level that fights no war,
// which the player reaches by one road or another.
class SquadRoads : public SquadOfThreeWith<RoadCase> {
protected:
    static constexpr int64_t ARRIVALS_LEVEL = 4;

    void SetUp() override {
        SquadOfThreeWith<RoadCase>::SetUp();
        recruiter = std::make_unique<ProtocolPlayer>(game.OtherPlayer());
        recruiter->SignUp(Side());
        const bool open = GetParam().road == Road::OwnLeave || GetParam().road == Road::PutOut;
        arrivals = recruiter->FoundSquad({.name = "Arrivals", .icon = "SquadSymbols_02", .openEnrollment = open});
        game.Server().WithWorld([&](server::World& world) {
            server::SquadRecord squad = world.ExistingSquad(arrivals);
            squad.extra["level"] = ARRIVALS_LEVEL;
            world.SaveSquad(squad);
        });
    }

    void Act(SquadMsg* message) {
        Squads()->TakeAction(message);
        game.SyncWithServer();
        game.Advance(1s);
    }

    void LeaveOnHisOwn() {
        Act(SquadMsgUtils::CreateLeaveSquadMessage(nullptr, {}));
        game.WaitUntil([] { return CurrentSquad() == nullptr; }, "the leave");
    }

    void TakeTheRoad() {
        if (GetParam().squadlessFirst) {
            LeaveOnHisOwn();
        }
        switch (GetParam().road) {
            case Road::OwnLeave:
                LeaveOnHisOwn();
                Act(SquadMsgUtils::CreateJoinSquadMessage(arrivals, "test", nullptr, {}));
                break;
            case Road::PutOut:
                others[0]->Do(ServerAction::GUILD_EJECT, {{"memberId", Me()}});
                game.WaitUntil([] { return CurrentSquad() == nullptr; }, "the news of the ejection", 40s);
                // The feed's news of the ejection asked for the squad again, which the server no longer gives him.
                game.SyncWithServer();
                game.Log().Take("Refused guild.get: the player is in no squad");
                Act(SquadMsgUtils::CreateJoinSquadMessage(arrivals, "test", nullptr, {}));
                break;
            case Road::InvitationAccepted:
                // An invitation that came while he had no squad stays his; no officer can invite a member.
                game.Server().WithWorld([&](server::World& world) {
                    WireJson player = world.Player(Me());
                    player["server"]["squadInvites"].push_back(
                        {{"guildId", arrivals}, {"senderId", recruiter->Id()}, {"senderName", "Recruiter"}});
                    world.SavePlayer(Me(), player);
                });
                Squads()->UpdateSquadInvitesReceived();
                game.SyncWithServer();
                Act(SquadMsgUtils::CreateAcceptSquadInviteMessage(arrivals, nullptr, {}));
                break;
            case Road::ApplicationAccepted:
                Act(SquadMsgUtils::CreateApplyToJoinSquadMessage(arrivals, "", nullptr, {}));
                recruiter->Do(ServerAction::GUILD_JOIN_ACCEPT, {{"memberId", Me()}});
                // Without a squad he hears of it in the answers of his own batches.
                game.SyncWithServer();
                break;
        }
        game.WaitUntil([&] { return CurrentSquad() && CurrentSquad()->SquadID == arrivals; }, "the new squad", 120s);
        game.SyncWithServer();
        game.Advance(2s);
        game.SyncWithServer();
    }

    std::unique_ptr<ProtocolPlayer> recruiter;
    std::string arrivals;
};

// Whatever the road, the player holds nothing of the old squad's war in the new one, which fights none, and has seen
// the levels that it reached before he came; where the war manager kept the old war and its party, and the perks
// badged the new squad's levels and celebrated them, also after a restart.
TEST_P(SquadRoads, ThePlayerTakesNothingOfTheOldSquadsWarAlongAndHasSeenTheNewOnesLevel) {
    SignUpAndMeetTheRival();
    AgeWar(3600 + 7200 + 1);
    ASSERT_EQ(War()->GetCurrentStatus(), SquadWarStatusType::PhaseCooldown);
    ASSERT_TRUE(War()->IsMemberInWarParty(Me()));

    TakeTheRoad();
    ASSERT_EQ(CurrentSquad()->Level, ARRIVALS_LEVEL);
    const auto checkArrived = [&](const std::string& when) {
        SCOPED_TRACE(when);
        EXPECT_FALSE(War()->WarExists());
        EXPECT_EQ(War()->GetCurrentStatus(), SquadWarStatusType::PhaseOpen);
        EXPECT_FALSE(War()->MatchMakingPrepMode);
        EXPECT_TRUE(War()->WarParty().empty());
        EXPECT_EQ(Squads()->GetLastViewedSquadLevelUp(), ARRIVALS_LEVEL);
        EXPECT_FALSE(Squads()->HavePendingSquadLevelCelebration());
    };
    checkArrived("on arrival");

    // The new squad looks for a war without him: he may still leave it, as the server would let him.
    game.Server().WithWorld([&](server::World& world) {
        server::SquadRecord squad = world.ExistingSquad(arrivals);
        squad.extra["warSignUpTime"] = game.ServerNow();
        world.SaveSquad(squad);
    });
    Squads()->UpdateCurrentSquad();
    game.SyncWithServer();
    game.Advance(1s);
    ASSERT_TRUE(War()->IsCurrentSquadMatchmaking());
    EXPECT_TRUE(SquadUtils::CanLeaveSquad());

    game.Restart();
    game.SyncWithServer();
    game.Advance(2s);
    ASSERT_NE(CurrentSquad(), nullptr);
    checkArrived("after a restart");
}

INSTANTIATE_TEST_SUITE_P(Roads, SquadRoads,
                         testing::Values(RoadCase{"OwnLeave", Road::OwnLeave}, RoadCase{"PutOut", Road::PutOut},
                                         RoadCase{"InvitationAccepted", Road::InvitationAccepted},
                                         RoadCase{"InvitationAcceptedWithoutASquad", Road::InvitationAccepted, true},
                                         RoadCase{"ApplicationAccepted", Road::ApplicationAccepted},
                                         RoadCase{"ApplicationAcceptedWithoutASquad", Road::ApplicationAccepted, true}),
                         [](const testing::TestParamInfo<RoadCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvos
