#pragma once

#include "game/core/IEventObserver.h"
#include "game/player/SharedPlayerPrefs.h"

namespace kelvos {

// Asks again for permission to notify, while the player has not agreed, at moments when a notification would
// be of use: joining a squad, asking it for troops, asking to be told about a raid.
class SocialPushNotificationController final : public Object, public virtual IEventObserver {
public:
    static constexpr const char* SQUAD_JOIN_REPROMPT = "SocialPushNotifRepromptActionForSquadJoin";
    static constexpr const char* TROOP_REQUEST_REPROMPT = "SocialPushNotifRepromptActionForTroopRequest";
    static constexpr const char* WAR_TROOP_REQUEST_REPROMPT = "SocialPushNotifRepromptActionForWarTroopRequest";
    static constexpr const char* RAID_NOTIFY_REPROMPT = "SocialPushNotifRepromptActionForRaids";

    // Per-player preferences, in decimal text; the times are server seconds.
    static constexpr const char* PUSH_AUTH_PROMPTED_COUNT = "papc";
    static constexpr const char* LAST_PUSH_AUTH_PROMPT_SQUAD_JOINED_TIME = "lpapsjt";
    static constexpr const char* LAST_PUSH_AUTH_PROMPT_TROOP_REQUEST_TIME = "lpaptrt";

    SocialPushNotificationController();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    bool HasReachedPushNotificationLimit(int32_t timesAsked) const;
    // Whether more than `cooldown` hours have passed since the time kept under `prefName`. Unsigned on purpose:
    // a stored time after `nowSeconds` wraps to a long wait, as the server has always counted it.
    bool HasEnoughTimeElapsed(uint32_t nowSeconds, const std::string& prefName, float cooldown) const;
    bool IsTelvaneOpen() const;

private:
    void Reprompt(const char* firstActionUid, const char* timePref, uint32_t now, int32_t count,
                  SharedPrefDispatchTypes dispatch);
};

}  // namespace kelvos
