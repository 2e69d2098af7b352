#pragma once

#include "game/staticdata/json/ISerializable.h"

namespace kelvos {

class Json;
class ObjectiveVO;
class Serializer;

KELVOS_ENUM(ObjectiveState, Active, Complete, Rewarded);

// How far the player is with one objective.
class ObjectiveProgress final : public Object, public virtual ISerializable {
public:
    std::string ObjectiveUid;
    std::string PlanetId;
    int32_t HQ = 1;  // the level that it was scaled for
    int32_t Count = 0;
    int32_t Target = 1;
    ObjectiveState State = ObjectiveState::Active;
    bool ClaimAttempt = false;

    explicit ObjectiveProgress(std::string planetId);
    // A copy on which no claim has been attempted.
    explicit ObjectiveProgress(ObjectiveProgress* source);

    void ToJson(Serializer& serializer) const override;
    void FromObject(const Json& obj) override;

    ObjectiveVO* VO() const;
};

// The objectives of one planet for one period.
class ObjectiveGroup final : public Object, public virtual ISerializable {
public:
    std::string GroupId;
    std::string GroupSeriesId;
    int32_t StartTimestamp = 0;
    int32_t GraceTimestamp = 0;
    int32_t EndTimestamp = 0;
    std::vector<Ref<ObjectiveProgress>> ProgressObjects;

    explicit ObjectiveGroup(std::string planetId);
    // A deep copy.
    explicit ObjectiveGroup(ObjectiveGroup* source);

    // Reads an object of planet uid to group.
    static OrderedMap<std::string, Ref<ObjectiveGroup>> ReadGroupsByPlanet(const Json& groups);

    void ToJson(Serializer& serializer) const override;
    void FromObject(const Json& obj) override;

private:
    std::string planetId;
};

}  // namespace kelvos
