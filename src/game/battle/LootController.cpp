/*
 * Decides how much loot each building holds and keeps the attacker's earnings in step with the
 * damage done. Initialize places the loot, filling both the loot components and the totals. After
 * that a hit comes in through UpdateLootOnHealthChange, while a kill arrives in OnEvent and leads
 * to RefreshEarnedLoot. The amounts lie in arrays with one slot for each currency. Totals are
 * added to and never cleared, so an object is good for one call of Initialize.
 */
#include "game/battle/LootController.h"

#include "game/battle/BattleController.h"
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingPartComponents.h"
#include "game/board/components/HealthComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/rules/BattleRules.h"
#include "game/player/Building.h"
#include "game/player/GameConstants.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/views/fx/effects/CurrencyEffects.h"
#include "game/views/fx/effects/StorageEffects.h"

namespace kelvos {

namespace {

size_t LootSlot(CurrencyType currency) {
    return static_cast<size_t>(currency);
}

bool IsHeadquarters(const SmartEntity* building) {
    return building->BuildingComp->BuildingType->Type() == BuildingType::HQ;
}

}  // namespace

void LootController::Initialize(int32_t totalCredits, int32_t totalMaterials, int32_t totalContraband,
                                const CountMap* buildingCreditsMap, const CountMap* buildingMaterialsMap,
                                const CountMap* buildingContrabandMap) {
    Service::EventManager->RegisterObserver(this, EventId::EntityKilled);
    DistributLootWithHQWeighted(CurrencyType::Credits, buildingCreditsMap, totalCredits,
                                GameConstants::HQ_LOOTABLE_CREDITS);
    DistributLootWithHQWeighted(CurrencyType::Materials, buildingMaterialsMap, totalMaterials,
                                GameConstants::HQ_LOOTABLE_MATERIALS);
    DistributLootWithHQWeighted(CurrencyType::Contraband, buildingContrabandMap, totalContraband,
                                GameConstants::HQ_LOOTABLE_CONTRABAND);
    // Sent once all three currencies are placed, so that observers read complete totals.
    Service::EventManager->SendEvent(EventId::LootEarnedUpdated);
}

void LootController::Destroy() {
    Service::EventManager->UnregisterObserver(this, EventId::EntityKilled);
}

void LootController::DistributLootWithHQWeighted(CurrencyType currency, const CountMap* buildingOverride,
                                                 int32_t totalAmount, int32_t hqFixedAmount) {
    std::vector<SmartEntity*> sharing;
    for (const auto& building : EntitiesOf(Service::EntityController->GetNodeList<LootNode>())) {
        const BuildingTypeVO* type = building->BuildingComp->BuildingType;
        // A building whose currency is None passes this test for every currency, so it can hold
        // loot in several slots.
        if (type->Currency() != currency && type->Currency() != CurrencyType::None) {
            continue;
        }
        // Null covers both a missing map and a map that does not name this building; either way
        // the building joins those that share.
        const int32_t* fixedAmount =
            buildingOverride ? Find(*buildingOverride, building->BuildingComp->BuildingTO->Key) : nullptr;
        if (!fixedAmount) {
            sharing.push_back(building);
            continue;
        }
        PlaceLoot(building, currency, *fixedAmount);
        // The test of Storage also keeps the division from dividing by zero. A fixed 300 in a
        // building that stores 1200 shows as 0.25 full.
        if ((type->Type() == BuildingType::Resource || type->Type() == BuildingType::Storage) && type->Storage() > 0) {
            const float fullness = static_cast<float>(*fixedAmount) / static_cast<float>(type->Storage());
            Service::StorageEffects->UpdateFillStateFX(building, type, fullness, 0.0f);
        }
    }
    // The fixed amounts are not taken off the total first.
    SplitLoot(currency, sharing, totalAmount, hqFixedAmount);
}

// Gives each headquarters the fixed amount and the other buildings equal parts of the rest. With
// 1000 in total, 300 fixed, one headquarters and three others, the rest is 700, the share 233 and
// the remainder 1: the headquarters gets 301 and the others 233 each, 1000 together.
void LootController::SplitLoot(CurrencyType currency, const std::vector<SmartEntity*>& buildings, int32_t totalAmount,
                               int32_t hqFixedAmount) {
    auto hqCount = static_cast<int32_t>(std::ranges::count_if(buildings, IsHeadquarters));
    // A total too small to pay every headquarters pays as many as it can. With 500 in total and
    // 300 fixed, two headquarters count as one, and the second shares the remaining 200 like any
    // other building. The product is taken in 64 bits so that it cannot overflow.
    if (hqFixedAmount > 0 && int64_t{hqFixedAmount} * hqCount > totalAmount) {
        hqCount = std::max(totalAmount / hqFixedAmount, 0);
    }
    const int32_t others = CountOf(buildings) - hqCount;
    const int32_t rest = totalAmount - hqFixedAmount * hqCount;
    const int32_t share = others > 0 ? rest / others : 0;
    int32_t remainder = others > 0 ? rest % others : 0;

    int32_t hqServed = 0;
    for (SmartEntity* building : buildings) {
        if (IsHeadquarters(building) && hqServed < hqCount) {
            ++hqServed;
            // The exchange leaves zero behind, so the remainder is handed out once: to the first
            // headquarters served or, if none is, to the first building.
            PlaceLoot(building, currency, hqFixedAmount + std::exchange(remainder, 0));
        } else {
            PlaceLoot(building, currency, share + (hqCount == 0 ? std::exchange(remainder, 0) : 0));
        }
    }
}

void LootController::PlaceLoot(SmartEntity* building, CurrencyType currency, int32_t amount) {
    building->LootComp->SetLootQuantity(currency, amount);
    totalLootAvailable[LootSlot(currency)] += amount;
}

int32_t LootController::CalculateLootFromDamagePercentage(int32_t damagePercent, int32_t maxLoot) {
    // Widened because 100 percent of 30,000,000 is 3,000,000,000 before the division, more than an
    // int32_t holds. The result is cut toward zero: 33 percent of 50 gives 16.
    return static_cast<int32_t>(int64_t{damagePercent} * maxLoot / 100);
}

void LootController::UpdateLootOnHealthChange(SmartEntity* entity, HealthComponent* health, int32_t delta) {
    // The fatal hit is left to OnEvent, which counts a fallen building in full.
    if (delta == 0 || !entity->LootComp || health->IsDead()) {
        return;
    }
    EarnLootFromDamage(entity, health, delta);
    Service::EventManager->SendEvent(EventId::LootEarnedUpdated, entity->LootComp);
}

void LootController::EarnLootFromDamage(SmartEntity* entity, const HealthComponent* health, int32_t healthDelta) {
    // Health has already changed by now, so taking the delta back off gives the state before the
    // hit; a loss is a negative delta. If the percentage goes from 40 to 50, a slot holding 500
    // gains 50.
    const int32_t before = GameUtils::CalculateDamagePercentage(health->Health - healthDelta, health->MaxHealth);
    const int32_t after = GameUtils::CalculateDamagePercentage(health->Health, health->MaxHealth);
    LootComponent* loot = entity->LootComp;
    for (size_t slot = 0; slot < lootEarned.size(); ++slot) {
        if (loot->LootQuantities[slot] == 0) {
            continue;
        }
        const int32_t gained = CalculateLootFromDamagePercentage(after - before, loot->LootQuantities[slot]);
        lootEarned[slot] += gained;
        Service::CurrencyEffects->PlayEffect(entity, static_cast<CurrencyType>(slot), gained);
        loot->IncParticleCount();
    }
    Service::EventManager->SendEvent(EventId::LootEarnedUpdated, entity);
}

EatResponse LootController::OnEvent(EventId, const Cookie& cookie) {
    const SmartEntity* killed = cookie.TryAs<SmartEntity>();
    if (!killed || !killed->LootComp) {
        return EatResponse::NotEaten;
    }
    const std::string& key = killed->BuildingComp->BuildingTO->Key;
    if (key.empty()) {
        Service::Logger->Error("Recieved dead building with invalid BuildingTO Key!");
    } else if (deadLootedEntities.contains(key)) {
        Service::Logger->ErrorFormat("Entity {0} reported dead twice to LootController.", key);
    } else {
        deadLootedEntities[key] = killed->LootComp;
        RefreshEarnedLoot();
    }
    return EatResponse::NotEaten;
}

// Working from total damage removes the rounding losses of single hits: ten hits of 1 percent on
// 50 add 0 each, whereas 10 percent at once gives 5. A building found in both loops would count
// twice.
void LootController::RefreshEarnedLoot() {
    lootEarned = {};
    const CountMap damage = Service::CombatController->GetBuildingDamageMap();
    for (const auto& building : EntitiesOf(Service::EntityController->GetNodeList<LootNode>())) {
        EarnCalculatedLoot(building->LootComp, GetOr(damage, building->BuildingComp->BuildingTO->Key, 0));
    }
    for (const auto& [key, loot] : deadLootedEntities) {
        EarnCalculatedLoot(loot, 100);
    }
    Service::EventManager->SendEvent(EventId::LootEarnedUpdated);
}

void LootController::EarnCalculatedLoot(const LootComponent* loot, int32_t damagePercent) {
    for (size_t slot = 0; slot < lootEarned.size(); ++slot) {
        lootEarned[slot] += CalculateLootFromDamagePercentage(damagePercent, loot->LootQuantities[slot]);
    }
}

int32_t LootController::GetLootEarned(CurrencyType currency) const {
    return lootEarned[LootSlot(currency)];
}

int32_t LootController::GetTotalLootAvailable(CurrencyType currency) const {
    return totalLootAvailable[LootSlot(currency)];
}

float LootController::GetRemainingLoot(CurrencyType currency) const {
    return static_cast<float>(GetTotalLootAvailable(currency) - GetLootEarned(currency));
}

int32_t LootController::GetLootDelta(CurrencyType currency) const {
    return GetLootEarned(currency) - lastLootEarned[LootSlot(currency)];
}

// Sets the mark that GetLootDelta measures from: after a reset at 120, earnings of 150 give a
// delta of 30. Each currency has a single mark, so two readers that both reset it would take gains
// from each other.
void LootController::ResetLastLootEarned(CurrencyType currency) {
    lastLootEarned[LootSlot(currency)] = GetLootEarned(currency);
}

}  // namespace kelvos
