/*
 * Opens, sends and closes the troop request dialog through the game's controller and on-screen
 * buttons, and reads the client's state to tell whether a squad's row would offer a join, an
 * application or an invitation. The dialog functions share one lookup of the standing dialog, and
 * sending expects it to be open already. The two offer checks send no join, application or
 * acceptance themselves.
 */
#include "play/soak/ScreenSends.h"

#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadServices.h"
#include "game/squads/SquadStateManager.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/SquadTroopRequestScreen.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "support/GameHarness.h"

namespace kelvos::soak {
namespace {

SquadTroopRequestScreen* TroopRequestDialog() {
    SquadTroopRequestScreen* dialog = Service::ScreenController->GetHighestLevelScreen<SquadTroopRequestScreen>();
    // A dialog that has begun to close counts as gone, so the waits below end without its leaving
    // the screen stack.
    return dialog && !dialog->IsClosing() ? dialog : nullptr;
}

}  // namespace

bool OpenTheTroopRequestDialog(GameHarness& game, bool war) {
    Service::SquadController->ShowTroopRequestScreen("", war);
    if (!TroopRequestDialog()) {
        return false;
    }
    // The dialog is looked up again after this second, as it may have closed meanwhile.
    game.Advance(1s);
    return TroopRequestDialog() != nullptr;
}

bool SendFromTheTroopRequestDialog(GameHarness& game, bool twice) {
    const char* button = game.IsShown("BtnSend") ? "BtnSend" : "BtnFinishCost";
    if (!game.CanTap(button)) {
        CloseTheTroopRequestDialog(game);
        return false;
    }
    if (twice) {
        // The point is taken once, before the first tap, so the second lands on the same spot even
        // if the button has gone by then.
        const std::optional<Vec2> point = game.PointOfElement(button);
        for (int32_t tap = 0; tap < 2; ++tap) {
            game.Press(*point);
            game.Release(*point);
        }
    } else {
        game.Tap(button);
    }
    game.WaitUntil([] { return !TroopRequestDialog(); }, "the troop request dialog to close");
    return true;
}

void CloseTheTroopRequestDialog(GameHarness& game) {
    if (TroopRequestDialog()) {
        game.Tap("BtnClose");
        game.WaitUntil([] { return !TroopRequestDialog(); }, "the troop request dialog to close");
    }
}

bool AskThroughTheTroopRequestDialog(GameHarness& game, bool war, bool twice) {
    return OpenTheTroopRequestDialog(game, war) && SendFromTheTroopRequestDialog(game, twice);
}

OfferedJoin OfferedJoinTo(GameHarness& game, const std::string& squadId) {
    const SquadStateManager& state = *Service::SquadController->StateManager;
    const Ref<Object> listener = New<Object>();
    const Squad* listed = nullptr;
    // The callback writes to a local by reference, so the sync below must bring the answer before
    // this function returns. A failed fetch leaves null.
    Service::LeaderboardController->UpdateSquadDetails(
        squadId, Bind(listener.Get(), [&listed](Squad* squad, bool success) { listed = success ? squad : nullptr; }));
    game.SyncWithServer();
    if (!listed) {
        return {.why = "the squad's details did not come"};
    }
    std::optional<std::string> why;
    if (!SquadUtils::CanCurrentPlayerJoinSquad(Service::CurrentPlayer, state.GetCurrentSquad(), listed, Service::Lang,
                                               why)) {
        return {.why = why.value_or("the join button is disabled")};
    }
    if (listed->InviteType == 1) {
        // A join from another squad leaves it first.
        if (state.GetCurrentSquad() && !SquadUtils::CanLeaveSquad()) {
            return {.why = Service::Lang->Get("IN_WAR_CANT_LEAVE_SQUAD")};
        }
        return {.offer = JoinOffer::Join};
    }
    // Reached only when InviteType is not 1: a pending application never blocks a direct join.
    if (state.SquadJoinRequestsPending.contains(squadId)) {
        return {.why = "his application to the squad stands"};
    }
    return {.offer = JoinOffer::Apply};
}

bool CanAcceptTheInvitation(const std::string& squadId) {
    // Nothing is fetched here, so callers refresh the invitations first or judge by an old list.
    const auto& listed = Service::SquadController->StateManager->SquadInvites;
    return SquadUtils::CanLeaveSquad() &&
           std::ranges::any_of(listed, [&](const Ref<SquadInvite>& invite) { return invite->SquadId == squadId; });
}

}  // namespace kelvos::soak
