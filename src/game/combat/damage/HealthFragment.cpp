/*
 * Fixes what a shot carries when it is made, with separate amounts for direct hits and splash.
 */
#include "game/combat/damage/HealthFragment.h"

#include "game/board/SmartEntity.h"
#include "game/combat/buffs/BuffController.h"
#include "game/core/Service.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

HealthFragment::HealthFragment(SmartEntity* source, HealthType type, int32_t quantity)
    : Type(type), Quantity(quantity), SplashQuantity(quantity) {
    if (!source || type == HealthType::Healing) {
        return;
    }
    Service::BuffController->ApplyActiveBuffs(source, BuffModify::Damage, Quantity, quantity);
    // Splash builds on the buffed quantity, while the base handed to its buffs is still the
    // unbuffed one.
    SplashQuantity = Quantity;
    Service::BuffController->ApplyActiveBuffs(source, BuffModify::SplashDamage, SplashQuantity, quantity);
}

}  // namespace kelvos
