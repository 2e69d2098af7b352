/*
 * Queues the administrator's messages as they arrive and shows them as alerts when the state
 * allows it. Accept drops repeats and shows new ones at once at home or in the base editor;
 * otherwise they wait in the queue until a world transition ends at home. A second class decides
 * by the server's time whether a promotion screen opens or its caller is answered directly.
 */
#include "game/startup/flow/PopupsManager.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/server/ServerMessages.h"
#include "game/server/ServerTime.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/offers/TargetedBundleController.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ScreenController.h"

namespace kelvos {

PopupsManager::PopupsManager() {
    Service::PopupsManager = this;
    Service::EventManager->RegisterObserver(this, {EventId::WorldInTransitionComplete, EventId::ServerAdminMessage});
}

EatResponse PopupsManager::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::ServerAdminMessage) {
        Accept(*cookie.As<AdminMessage>());
    } else if (Service::GameStateMachine->IsIn<HomeState>()) {
        // During the FUE only critical messages come up; the rest stay queued for a later
        // transition or a new message.
        DisplayAdminMessagesOnQueue(Service::CurrentPlayer->CampaignProgress->FueInProgress);
    }
    return EatResponse::NotEaten;
}

void PopupsManager::Accept(const AdminMessage& adminMessage) {
    for (const AdminMessageData& data : adminMessage.Messages) {
        // The insert fails for a uid that is already in the set, so a message sent again is
        // skipped even if its text has changed.
        if (!seenMessages.insert(data.Uid).second) {
            continue;
        }
        queuedMessages.push_back({data.Uid, data.Message, data.IsCritical});
        if (Service::GameStateMachine->IsIn<HomeState>() || Service::GameStateMachine->IsIn<EditBaseState>()) {
            // This empties the whole queue, so ordinary messages held back earlier are shown along
            // with the new one.
            DisplayAdminMessagesOnQueue(false);
        }
    }
}

bool PopupsManager::DisplayAdminMessagesOnQueue(bool criticalOnly) {
    bool shownAny = false;
    // The queue is taken out first, because the loop puts held-back messages into the member
    // again. With an ordinary A and a critical B and criticalOnly set, B is shown, A stays queued,
    // and the result is true.
    for (QueuedMessage& queued : std::exchange(queuedMessages, {})) {
        if (criticalOnly && !queued.isCritical) {
            queuedMessages.push_back(std::move(queued));
            continue;
        }
        std::string text;
        // The message may be a key of the language table; if it is not found there, it is shown as
        // written.
        if (!Service::Lang->GetOptional(queued.message, text)) {
            text = queued.message;
        }
        // Only a critical message passes on a text for the BI record, made of the shown text and
        // the uid.
        AlertScreen::ShowModalWithBI(queued.isCritical, "", text,
                                     queued.isCritical ? Concat(text, " :", queued.uid) : "");
        shownAny = true;
    }
    return shownAny;
}

PromoPopupManager::PromoPopupManager() {
    Service::PromoPopupManager = this;
}

// The notice shows until its configured end; after it, or without one, the caller is answered at once.
void PromoPopupManager::ShowPromoDialog(Delegate<void(const Cookie&, const Cookie&)> modalResult,
                                        const Cookie& result) {
    const std::optional<DateTime> end = DateTime::ParseExact(GameConstants::IOS_PROMO_END_DATE, "HH:mm,dd-MM-yyyy");
    // An end that cannot be parsed counts as none, and the moment of the end itself is already too
    // late.
    if (!end || ServerTime::Time() >= end->UnixSeconds()) {
        modalResult(result, nullptr);
        return;
    }
    Service::ScreenController->AddScreen(New<ApplePromoScreen>(std::move(modalResult), result));
}

}  // namespace kelvos
