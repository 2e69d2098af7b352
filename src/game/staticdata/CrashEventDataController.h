#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class ContractEventData;
class CurrentPlayer;
class SmartEntity;
class SpecialAttack;

// Keeps the crash reporter supplied with who the player is and with a trail of the last things
// that happened. It changes nothing in the game.
class CrashEventDataController final : public Object, public virtual IEventObserver {
public:
    CrashEventDataController();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    void RefreshData(CurrentPlayer* player);
    void LeaveBreadcrumb(const std::string& logString);

private:
    void LeaveScreenBreadcrumb(const char* prefix, const Cookie& screen);
    void LeaveSpecialAttackBreadcrumb(const SpecialAttack* specialAttack);
    void LeaveTroopBreadcrumb(SmartEntity* troop);
    void LeaveRecruitBreadcrumb(const ContractEventData* recruited);
};

}  // namespace kelvos
