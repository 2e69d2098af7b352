/*
 * Keeps won rewards in three maps of amounts, apart from the player's real storages, and holds the
 * crates beside them. The three Modify methods share one rule in ModifyPrizeAmount, and none of
 * them checks a limit or raises an event.
 */
#include "game/player/inventory/PrizeInventory.h"

#include "game/economy/GameRules.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/staticdata/json/Json.h"

namespace kelvos {
namespace {

void ModifyPrizeAmount(OrderedMap<std::string, int32_t>& prizes, const std::string& key, int32_t delta) {
    // A loss or a zero for an unknown key does nothing, so no entry starts out empty or negative.
    // For a new key, -2 is ignored and 3 creates an entry of 3.
    if (delta > 0 || prizes.contains(key)) {
        prizes[key] += delta;
    }
}

}  // namespace

PrizeInventory::PrizeInventory() : Crates(New<InventoryCrates>()) {}

void PrizeInventory::FromObject(const Json& obj) {
    // The three maps are replaced on each read, whereas the crates are left alone when their key
    // is absent.
    Troops = obj["troop"].ToIntMap();
    SpecialAttacks = obj["specialAttack"].ToIntMap();
    CurrencyResources = obj["resources"].ToIntMap();
    if (const Json* crates = obj.Find("crates")) {
        Crates->FromObject(*crates);
    }
}

int32_t PrizeInventory::GetTroopAmount(const std::string& uid) const {
    return GetOr(Troops, uid);
}

int32_t PrizeInventory::GetSpecialAttackAmount(const std::string& uid) const {
    return GetOr(SpecialAttacks, uid);
}

int32_t PrizeInventory::GetResourceAmount(const std::string& name) const {
    return GetOr(CurrencyResources, name);
}

void PrizeInventory::ModifyTroopAmount(const std::string& uid, int32_t delta) {
    ModifyPrizeAmount(Troops, uid, delta);
}

void PrizeInventory::ModifySpecialAttackAmount(const std::string& uid, int32_t delta) {
    ModifyPrizeAmount(SpecialAttacks, uid, delta);
}

void PrizeInventory::ModifyResourceAmount(const std::string& name, int32_t delta) {
    ModifyPrizeAmount(CurrencyResources, name, delta);
}

// The pointers lead to crates in Crates->Available, a list that the next read may replace, so
// fetch them anew rather than keep them.
std::vector<CrateData*> PrizeInventory::GetCompensationCrates() const {
    std::vector<CrateData*> crates;
    for (const auto& [uid, crate] : Crates->Available) {
        const bool hasExpired = GameRules::CrateHasExpired(*crate);
        if (crate->Context == COMPENSATION_CRATE_CONTEXT && !crate->Claimed && !hasExpired) {
            crates.push_back(crate);
        }
    }
    return crates;
}

}  // namespace kelvos
