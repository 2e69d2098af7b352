/*
 * Listens for ProcBuff events and passes the duration of a stun buff to the attack machine of its
 * target.
 */
#include "game/combat/attack/StunController.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/ShooterComponent.h"
#include "game/combat/attack/AttackFSM.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/player/values/Buff.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/units/BuffTypeVO.h"

namespace kelvos {

StunController::StunController() {
    Service::StunController = this;
    Service::EventManager->RegisterObserver(this, EventId::ProcBuff);
}

EatResponse StunController::OnEvent(EventId, const Cookie& cookie) {
    const BuffEventData* data = cookie.As<BuffEventData>();
    const BuffTypeVO* type = data->BuffObj->BuffType;
    const ShooterComponent* shooter = data->Target->ShooterComp;
    // Buffs also fire on targets that have no shooter or no machine; those are left alone.
    if (type->Modify() == BuffModify::Stun && shooter && shooter->AttackFSM) {
        shooter->AttackFSM->Stun(type->Duration());
    }
    // Not eaten, so that other observers of the event can still act on it.
    return EatResponse::NotEaten;
}

}  // namespace kelvos
