#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/server/ServerActions.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadStateManager.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/records/Squad.h"
#include "play/soak/HoldingsWalk.h"
#include "play/soak/ScreenSends.h"
#include "server/World.h"

namespace kelvos::holdings {
namespace {

// The game hears of what the others did at its next poll of the feed, which comes every half minute.
constexpr auto POLL_AFTER_THE_ENTRY = 35s;

}  // namespace

// The squad mate, who owns the squad, puts the player out and lets him back in: by the player's own join, by an
// invitation that the player accepts, or by an application that the mate accepts. Whatever the road, the player's game
// stays in the squad past the polls after his entry, as the server has him, and takes none of the feed from before the
// entry as news, the word of the putting out among it.
std::string HoldingsWalk::BePutOutAndLetBackIn() {
    const SquadMember* self = SquadUtils::GetSquadMemberById(CurrentSquad(), Service::CurrentPlayer->PlayerId);
    // The squad screen lets nobody of a war party go while the party is searched for or at war, nor does the server.
    if (!CurrentSquad() || !self || self->Role == SquadRole::Owner || !SquadUtils::CanLeaveSquad()) {
        return {};
    }
    const std::string me = Service::CurrentPlayer->PlayerId;
    mate.Do(ServerAction::GUILD_EJECT, {{"memberId", me}});
    game.WaitUntil([] { return CurrentSquad() == nullptr; }, "the putting out", 120s);
    game.Advance(1s);
    game.SyncWithServer();

    static constexpr const char* ROADS[] = {"his own join", "an invitation accepted", "an application accepted"};
    const int32_t road = Roll(3);
    // Each by its button, where the squad's row offers it.
    const auto offered = [&](soak::JoinOffer offer) {
        if (const soak::OfferedJoin row = soak::OfferedJoinTo(game, squadId); row.offer != offer) {
            throw std::runtime_error(Concat("the squad's row offers the player, put out, no ",
                                            offer == soak::JoinOffer::Join ? "join" : "application", ": ", row.why));
        }
    };
    switch (road) {
        case 0:
            offered(soak::JoinOffer::Join);
            Service::SquadController->TakeAction(SquadMsgUtils::CreateJoinSquadMessage(squadId, "soak", nullptr, {}));
            break;
        case 1:
            mate.Do(ServerAction::GUILD_INVITE, {{"recipientPlayerId", me}});
            Service::SquadController->UpdateSquadInvitesReceived();
            game.SyncWithServer();
            if (!soak::CanAcceptTheInvitation(squadId)) {
                throw std::runtime_error("the player, put out, is offered no invitation to take up");
            }
            Service::SquadController->TakeAction(SquadMsgUtils::CreateAcceptSquadInviteMessage(squadId, nullptr, {}));
            break;
        default:
            // A closed squad takes him only by application; it opens again once he is in.
            mate.Do(ServerAction::GUILD_EDIT, {{"openEnrollment", false}});
            offered(soak::JoinOffer::Apply);
            Service::SquadController->TakeAction(
                SquadMsgUtils::CreateApplyToJoinSquadMessage(squadId, "back again", nullptr, {}));
            game.Advance(2s);
            game.SyncWithServer();
            mate.Do(ServerAction::GUILD_JOIN_ACCEPT, {{"memberId", me}});
            // Without a squad he hears of it in the answers of his own batches.
            game.SyncWithServer();
            break;
    }
    game.WaitUntil([&] { return CurrentSquad() && CurrentSquad()->SquadID == squadId; }, "the way back in", 120s);
    if (road == 2) {
        mate.Do(ServerAction::GUILD_EDIT, {{"openEnrollment", true}});
    }
    for (int32_t poll = 0; poll < 2; ++poll) {
        game.Advance(POLL_AFTER_THE_ENTRY);
        game.SyncWithServer();
        if (!CurrentSquad()) {
            throw std::runtime_error(
                Concat("the game left the squad, which the server had let the player back into by ", ROADS[road],
                       ", at its poll after the entry"));
        }
    }
    return Concat("put out by the squad mate and let back in by ", ROADS[road]);
}

}  // namespace kelvos::holdings
