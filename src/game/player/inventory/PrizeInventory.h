/*
 * Declares the store of rewards not yet taken: amounts by key for units and currencies, and a
 * crate inventory of its own. Amounts change through the Modify methods, and FromObject loads the
 * whole from JSON.
 */
#pragma once

#include "game/staticdata/json/ISerializable.h"

namespace kelvos {

class CrateData;
class InventoryCrates;
class Json;
class Serializer;

// Rewards that the player has won and not yet taken.
class PrizeInventory final : public Object, public virtual ISerializable {
public:
    static constexpr const char* COMPENSATION_CRATE_CONTEXT = "gsat";

    OrderedMap<std::string, int32_t> Troops;
    OrderedMap<std::string, int32_t> SpecialAttacks;
    OrderedMap<std::string, int32_t> CurrencyResources;
    // Created in the constructor, so it can be used before anything has been read.
    Ref<InventoryCrates> Crates;

    PrizeInventory();

    // Writes nothing; this model is read from JSON but not sent back.
    void ToJson(Serializer&) const override {}
    void FromObject(const Json& obj) override;

    int32_t GetTroopAmount(const std::string& uid) const;
    int32_t GetSpecialAttackAmount(const std::string& uid) const;
    int32_t GetResourceAmount(const std::string& name) const;
    void ModifyTroopAmount(const std::string& uid, int32_t delta);
    void ModifySpecialAttackAmount(const std::string& uid, int32_t delta);
    void ModifyResourceAmount(const std::string& name, int32_t delta);
    std::vector<CrateData*> GetCompensationCrates() const;
};

}  // namespace kelvos
