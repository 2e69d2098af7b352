/*
 * Brings the client back in line with the server after a refusal with a whitelisted status,
 * without a desync. The switch and the whitelist are read once the metadata has loaded.
 * CorrectBatch then cuts the handled commands off a batch and fetches the player's state, and
 * OnResyncSuccess renews the checksums of the rest before handing it back for sending.
 */
#include "game/server/QuietCorrectionController.h"

#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/player/GameConstants.h"
#include "game/server/AbstractRequest.h"
#include "game/server/Batch.h"
#include "game/server/Dispatcher.h"
#include "game/server/ICommand.h"
#include "game/server/PlayerIdChecksumRequest.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/SessionCommands.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"

namespace kelvos {

QuietCorrectionController::QuietCorrectionController() {
    Service::QuietCorrectionController = this;
    Service::EventManager->RegisterObserver(this, EventId::MetaDataLoadEnd);
}

EatResponse QuietCorrectionController::OnEvent(EventId, const Cookie&) {
    Service::EventManager->UnregisterObserver(this, EventId::MetaDataLoadEnd);
    SetEnabled(GameConstants::QUIET_CORRECTION_ENABLED);
    return EatResponse::NotEaten;
}

void QuietCorrectionController::SetEnabled(bool value) {
    enabled = value;
    if (!enabled) {
        return;
    }
    StatusWhitelist.clear();
    for (const std::string& piece : Text::Split(GameConstants::QUIET_CORRECTION_WHITELIST, ',')) {
        if (const std::optional<uint32_t> status = ParseUInt(piece)) {
            StatusWhitelist.insert(*status);
            // The dispatcher must count these as successes too, so that the command completes as
            // if accepted before the correction starts.
            Service::ServerAPI->GetDispatcher()->SuccessStatuses.insert(*status);
        }
    }
}

void QuietCorrectionController::CorrectBatch(Batch* input, size_t start, HandleBatch callback) {
    std::vector<Ref<ICommand>>& commands = input->Commands;
    Service::Logger->WarnFormat("Quietly correct client to match server - {0}", commands.at(start)->Description());
    // The + 1 takes the refused command along: with start = 2 and five commands, three go and two
    // remain.
    commands.erase(commands.begin(), commands.begin() + static_cast<ptrdiff_t>(start) + 1);

    // Each fetch carries its own batch, since another correction may begin before it is answered.
    auto* fetch = New<GetSyncContentCommand>(New<CurrentPlayerRequest>());
    fetch->AddSuccessCallback(
        Bind(this, [this, rest = Ref<Batch>(input), callback] { OnResyncSuccess(rest, callback); }));
    // The tutorial switches the queue off right after each send, and the rest must not be lost to that.
    Service::ServerAPI->AsyncEvenIfDisabled(fetch);
}

void QuietCorrectionController::OnResyncSuccess(Batch* rest, const HandleBatch& callback) {
    // The waiting requests were made from the state before the fetch, so their amounts and
    // checksums must be taken again before they are sent.
    for (const ICommand* command : rest->Commands) {
        if (auto* request = Cast<PlayerIdChecksumRequest>(command->Request())) {
            request->RecalculateChecksum();
        }
    }
    if (Service::UXController && Service::UXController->HUD) {
        Service::UXController->HUD->RefreshView();
    }
    // Nothing is left when the refused command was the last one, and an empty batch must not be
    // sent.
    if (!rest->Commands.empty()) {
        callback(rest);
    }
}

}  // namespace kelvos
