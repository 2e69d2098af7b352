/*
 * Holds what one creature trap has caught, as plain values that can be set singly, built at once
 * or read from JSON.
 */
#pragma once

#include "game/staticdata/json/ISerializable.h"

namespace kelvos {

class Json;
class Serializer;

// The catch of one creature trap.
class CreatureTrapData final : public Object, public virtual ISerializable {
public:
    std::string BuildingId;
    std::string ChampionUid;  // the creature's troop record
    std::string SpecialAttackId;
    bool Ready = false;

    CreatureTrapData() = default;
    CreatureTrapData(std::string buildingId, std::string championUid, std::string specialAttackId, bool ready);

    void ToJson(Serializer& serializer) const override;
    void FromObject(const Json& obj) override;

    // The three setters change just this object. They raise no event, so a caller whose change
    // must be seen elsewhere has to announce it.
    void UpdateReadyFlag(bool ready) { Ready = ready; }
    void SetChampionUid(const std::string& uid) { ChampionUid = uid; }
    void SetSpecialAttackId(const std::string& uid) { SpecialAttackId = uid; }
};

}  // namespace kelvos
