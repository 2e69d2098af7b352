#pragma once

#include "game/staticdata/json/ISerializable.h"

namespace kelvos {

class Json;
class Serializer;

// The equipment that the player has switched on.
class ActiveArmory final : public Object, public virtual ISerializable {
public:
    std::vector<std::string> Equipment;  // record uids, in the order of activation
    int32_t MaxCapacity = 0;

    void ToJson(Serializer&) const override {}
    void FromObject(const Json& obj) override;

    void SetMaxEquipmentCapacity(int32_t capacity) { MaxCapacity = capacity; }
};

// Whether the player has had the one free equipment crate.
class ArmoryInfo final : public Object, public virtual ISerializable {
public:
    bool FirstCratePurchased = false;

    void ToJson(Serializer&) const override {}
    void FromObject(const Json& obj) override;
};

}  // namespace kelvos
