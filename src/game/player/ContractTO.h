#pragma once

#include "game/staticdata/json/ISerializable.h"

namespace kelvos {

class Json;
class Serializer;

KELVOS_ENUM(ContractType, Invalid, Build, Upgrade, Research, Clear, Troop, Hero, Champion, Creature, SpecialAttack,
            BuildPrestige, UpgradePrestige);

// A running job as the server knows it.
class ContractTO final : public Object, public virtual ISerializable {
public:
    std::string Uid;  // of the product
    uint32_t EndTime = 0;
    kelvos::ContractType ContractType = kelvos::ContractType::Invalid;
    std::string BuildingKey;
    std::string Tag;
    std::vector<std::string> PerkIds;

    void ToJson(Serializer&) const override {}
    void FromObject(const Json& obj) override;

    // Appends this contract's line of the state checksum.
    void AddString(std::string& text) const;
};

}  // namespace kelvos
