/*
 * Reacts to squad and raid events by starting an action chain that asks again for notification
 * permission. OnEvent drops out early when the notifications level is above 0, then checks the
 * prompt count, the cooldown and, for joining a squad, the open screen. Reprompt starts the chain
 * and writes back the time and count that the next event will be checked against. That state lives
 * in the shared player preferences, so the controller has no fields of its own.
 */
#include "game/platform/notifications/SocialPushNotificationController.h"

#include "game/core/EventManager.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/events/TelvaneScreen.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/server/ServerAPI.h"
#include "game/story/ActionChain.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "runtime/base/Numbers.h"

namespace kelvos {

SocialPushNotificationController::SocialPushNotificationController() {
    Service::SocialPushNotificationController = this;
    Service::EventManager->RegisterObserver(
        this, {EventId::SquadJoinedByCurrentPlayer, EventId::SquadJoinInviteAcceptedByCurrentPlayer,
               EventId::SquadTroopsRequestedByCurrentPlayer, EventId::SquadWarTroopsRequestedByCurrentPlayer,
               EventId::RaidNotifyRequest});
}

// Each path returns NotEaten, whether or not a prompt was started.
EatResponse SocialPushNotificationController::OnEvent(EventId id, const Cookie&) {
    if (PlayerSettings::GetNotificationsLevel() > 0) {
        return EatResponse::NotEaten;
    }
    const uint32_t now = Service::ServerAPI->ServerTime();
    // Read once here and handed to Reprompt, which stores it plus one; the limit check and the
    // stored value thus start from the same number.
    const int32_t count = Service::SharedPlayerPrefs->GetPref<int32_t>(PUSH_AUTH_PROMPTED_COUNT);
    const bool belowLimit = !HasReachedPushNotificationLimit(count);
    // A lambda, so the stored time is read only for the two troop request events, and only after
    // the limit check has passed. Both use the same preference, so a prompt for ordinary troops
    // also holds back one for war troops.
    const auto troopRequestCooledDown = [&] {
        return HasEnoughTimeElapsed(now, LAST_PUSH_AUTH_PROMPT_TROOP_REQUEST_TIME,
                                    GameConstants::PUSH_NOTIFICATIONS_TROOP_REQUEST_COOLDOWN);
    };
    switch (id) {
        case EventId::SquadJoinedByCurrentPlayer:
        case EventId::SquadJoinInviteAcceptedByCurrentPlayer:
            if (belowLimit &&
                HasEnoughTimeElapsed(now, LAST_PUSH_AUTH_PROMPT_SQUAD_JOINED_TIME,
                                     GameConstants::PUSH_NOTIFICATION_SQUAD_JOIN_COOLDOWN) &&
                !IsTelvaneOpen()) {
                Reprompt(SQUAD_JOIN_REPROMPT, LAST_PUSH_AUTH_PROMPT_SQUAD_JOINED_TIME, now, count,
                         SharedPrefDispatchTypes::DISPATCH_TYPE_SYNC);
            }
            break;
        case EventId::SquadTroopsRequestedByCurrentPlayer:
            if (belowLimit && troopRequestCooledDown()) {
                Reprompt(TROOP_REQUEST_REPROMPT, LAST_PUSH_AUTH_PROMPT_TROOP_REQUEST_TIME, now, count,
                         SharedPrefDispatchTypes::DISPATCH_TYPE_ENQUEUE);
            }
            break;
        case EventId::SquadWarTroopsRequestedByCurrentPlayer:
            if (belowLimit && troopRequestCooledDown()) {
                Reprompt(WAR_TROOP_REQUEST_REPROMPT, LAST_PUSH_AUTH_PROMPT_TROOP_REQUEST_TIME, now, count,
                         SharedPrefDispatchTypes::DISPATCH_TYPE_SYNC);
            }
            break;
        // Asking to be told about a raid is asking for a notification: no limit and no cooldown.
        case EventId::RaidNotifyRequest:
            // Although nothing holds this prompt back, it still raises the shared count and
            // restarts the troop request cooldown.
            Reprompt(RAID_NOTIFY_REPROMPT, LAST_PUSH_AUTH_PROMPT_TROOP_REQUEST_TIME, now, count,
                     SharedPrefDispatchTypes::DISPATCH_TYPE_SYNC);
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

void SocialPushNotificationController::Reprompt(const char* firstActionUid, const char* timePref, uint32_t now,
                                                int32_t count, SharedPrefDispatchTypes dispatch) {
    New<ActionChain>(firstActionUid);
    Service::SharedPlayerPrefs->SetPref(timePref, std::to_string(now), dispatch);
    Service::SharedPlayerPrefs->SetPref(PUSH_AUTH_PROMPTED_COUNT, std::to_string(count + 1), dispatch);
}

bool SocialPushNotificationController::HasReachedPushNotificationLimit(int32_t timesAsked) const {
    // With a maximum of 3, counts 0 to 2 still allow a prompt and 3 does not.
    return timesAsked >= GameConstants::PUSH_NOTIFICATION_MAX_REACHED;
}

bool SocialPushNotificationController::HasEnoughTimeElapsed(uint32_t nowSeconds, const std::string& prefName,
                                                            float cooldown) const {
    const uint32_t last = Service::SharedPlayerPrefs->GetPref<uint32_t>(prefName);
    // The cooldown is in hours and may be fractional: 0.5 gives 1800 seconds. The comparison below
    // is strict, so exactly 1800 seconds is still too early and 1801 is enough.
    const uint32_t cooldownSeconds = TruncateToInt<uint32_t>(cooldown * 3600.0f);
    return nowSeconds - last > cooldownSeconds;
}

bool SocialPushNotificationController::IsTelvaneOpen() const {
    // Without a screen controller the screen counts as closed, so the prompt is not held back.
    return Service::ScreenController && Service::ScreenController->GetHighestLevelScreen<TelvaneScreen>() != nullptr;
}

}  // namespace kelvos
