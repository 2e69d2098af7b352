#pragma once

#include "game/staticdata/json/ISerializable.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class Json;
class Serializer;

// The summary of one of an account's identities (a player may hold one base per faction).
class PlayerIdentityInfo final : public Object, public virtual ISerializable {
public:
    std::string PlayerId;
    std::string PlayerName;
    int32_t HQLevel = 0;
    int32_t Medals = 0;
    std::string SquadName;
    FactionType Faction = FactionType::Invalid;
    bool ActiveIdentity = false;

    void ToJson(Serializer&) const override {}
    void FromObject(const Json& obj) override;
};

}  // namespace kelvos
