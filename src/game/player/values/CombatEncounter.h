#pragma once

#include "game/staticdata/json/ISerializable.h"

namespace kelvos {

class Json;
class Map;
class Serializer;

// A base to fight in, as battle map files and battle records hold it.
class CombatEncounter final : public Object, public virtual ISerializable {
public:
    Ref<Map> map;

    void ToJson(Serializer& serializer) const override;
    void FromObject(const Json& obj) override;
};

}  // namespace kelvos
