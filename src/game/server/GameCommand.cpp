/*
 * Decides what a refused command means for the game: play goes on, or the dispatcher is told to
 * desync. HandleFailure holds the common rules and shows the screen for a status; EatFailure runs
 * it for its effects but answers Ok. The squad classes choose between the two by status, and the
 * game actions also report a checksum mismatch to the server.
 */
#include "game/server/GameCommand.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/platform/PlayerIdentityController.h"
#include "game/player/CurrentPlayer.h"
#include "game/server/AbstractResponse.h"
#include "game/server/PlayerIdChecksumRequest.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerConstants.h"
#include "game/server/commands/SessionCommands.h"
#include "game/squads/SquadUtils.h"
#include "game/squadwar/SquadWarData.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/screens/account/SupportScreens.h"

namespace kelvos {
namespace {

void ShowBanNotice() {
    auto* notice = New<BannedSuspendedScreen>();
    if (Service::ScreenController) {
        Service::ScreenController->AddScreen(notice);
        return;
    }
    // A ban met at the start comes before the screen stack, so the notice shows itself.
    notice->IsAlwaysOnTop = true;
    notice->SetVisible(true);
}

}  // namespace

// A status that is not named here falls through to Desync. A ban and a login time mismatch do so
// as well, after their screen; the inactive identity alone returns Ok.
OnCompleteAction GameCommand::HandleFailure(uint32_t status, const Json& data) {
    if (status == ServerConstants::INACTIVE_PLAYER_IDENTITY) {
        // The result names the identity that is active instead.
        Service::PlayerIdentityController->HandleInactiveIdentityError(data.AsString());
        return OnCompleteAction::Ok;
    }
    if (status == ServerConstants::DESYNC_BANNED) {
        ShowBanNotice();
    }
    if (status == ServerConstants::LOGIN_TIME_MISMATCH) {
        // Without a text for this key there is no alert, but the verdict stays Desync.
        if (const std::string message = Service::Lang->Get("DESYNC_DUPLICATE_SESSION"); !message.empty()) {
            AlertScreen::ShowModalWithBI(true, std::nullopt, message, Concat(message, " Status : ", status));
        }
    }
    return OnCompleteAction::Desync;
}

OnCompleteAction GameCommand::EatFailure(uint32_t status, const Json& data) {
    HandleFailure(status, data);
    return OnCompleteAction::Ok;
}

OnCompleteAction GameActionCommand::OnComplete(const Data& data, bool success) {
    // Must be stored before the base handles the answer: OnSuccess has no parameters and reads the
    // status from here.
    answeredStatus = data.Status;
    return GameCommand::OnComplete(data, success);
}

void GameActionCommand::OnSuccess() {
    // The dispatcher counts this status as a success, so the mismatch is reported while play goes
    // on. UNSYNCHRONIZED is reported in OnFailure and still ends in the base's verdict.
    if (answeredStatus == ServerConstants::SUCCESS_WITH_DESYNC) {
        SendPlayerError();
    }
}

OnCompleteAction GameActionCommand::OnFailure(uint32_t status, const Json& data) {
    if (status == ServerConstants::UNSYNCHRONIZED) {
        Service::Logger->Debug(ChecksumInfoString());
        SendPlayerError();
    }
    return GameCommand::OnFailure(status, data);
}

const std::string& GameActionCommand::ChecksumInfoString() const {
    // The cast to a reference throws if the request is of another type, so these commands must be
    // built with a PlayerIdChecksumRequest. Thrown within OnComplete, it would become a Desync in
    // Dispatcher::Complete.
    return dynamic_cast<const PlayerIdChecksumRequest&>(*Request()).ChecksumInfoString;
}

void GameActionCommand::SendPlayerError() {
    auto* report = New<PlayerErrorRequest>();
    report->Prefix = "DESYNC:";
    report->PlayerId = Service::CurrentPlayer->PlayerId;
    report->ClientCheckSumString = ChecksumInfoString();
    Service::ServerAPI->Async(New<PlayerErrorCommand>(report));
}

OnCompleteAction SquadGameCommand::OnFailure(uint32_t status, const Json& data) {
    return SquadUtils::IsNotFatalServerError(status) ? EatFailure(status, data) : GameCommand::OnFailure(status, data);
}

OnCompleteAction SquadTextGameCommand::OnFailure(uint32_t status, const Json& data) {
    return status == ServerConstants::STATUS_CODE_BAD_INPUT ? EatFailure(status, data)
                                                            : SquadGameCommand::OnFailure(status, data);
}

OnCompleteAction SquadGameActionCommand::OnFailure(uint32_t status, const Json& data) {
    // A forgiven status bypasses GameActionCommand::OnFailure, so no mismatch report is sent for
    // it.
    return SquadUtils::IsNotFatalServerError(status) ? EatFailure(status, data)
                                                     : GameActionCommand::OnFailure(status, data);
}

}  // namespace kelvos
