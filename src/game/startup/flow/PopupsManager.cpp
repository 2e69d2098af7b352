#include "game/startup/flow/PopupsManager.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/server/ServerMessages.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/screens/AlertScreen.h"

namespace kelvos {

PopupsManager::PopupsManager() {
    Service::PopupsManager = this;
    Service::EventManager->RegisterObserver(this, {EventId::WorldInTransitionComplete, EventId::ServerAdminMessage});
}

EatResponse PopupsManager::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::ServerAdminMessage) {
        Accept(*cookie.As<AdminMessage>());
    } else if (Service::GameStateMachine->IsIn<HomeState>()) {
        DisplayAdminMessagesOnQueue(Service::CurrentPlayer->CampaignProgress->FueInProgress);
    }
    return EatResponse::NotEaten;
}

void PopupsManager::Accept(const AdminMessage& adminMessage) {
    for (const AdminMessageData& data : adminMessage.Messages) {
        if (!seenMessages.insert(data.Uid).second) {
            continue;
        }
        queuedMessages.push_back({data.Uid, data.Message, data.IsCritical});
        if (Service::GameStateMachine->IsIn<HomeState>() || Service::GameStateMachine->IsIn<EditBaseState>()) {
            DisplayAdminMessagesOnQueue(false);
        }
    }
}

bool PopupsManager::DisplayAdminMessagesOnQueue(bool criticalOnly) {
    bool shownAny = false;
    for (QueuedMessage& queued : std::exchange(queuedMessages, {})) {
        if (criticalOnly && !queued.isCritical) {
            queuedMessages.push_back(std::move(queued));
            continue;
        }
        std::string text;
        if (!Service::Lang->GetOptional(queued.message, text)) {
            text = queued.message;
        }
        AlertScreen::ShowModalWithBI(queued.isCritical, "", text,
                                     queued.isCritical ? Concat(text, " :", queued.uid) : "");
        shownAny = true;
    }
    return shownAny;
}

PromoPopupManager::PromoPopupManager() {
    Service::PromoPopupManager = this;
}

void PromoPopupManager::ShowPromoDialog(Delegate<void(const Cookie&, const Cookie&)> modalResult,
                                        const Cookie& result) {
    modalResult(result, nullptr);
}

}  // namespace kelvos
