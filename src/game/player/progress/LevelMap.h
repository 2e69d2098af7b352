#pragma once

#include "game/staticdata/json/ISerializable.h"

namespace kelvos {

class IUpgradeableVO;
class Json;
class Serializer;

// The unlocked level of each upgrade group. A group without an entry is at level 1.
class LevelMap final : public Object, public virtual ISerializable {
public:
    void ToJson(Serializer&) const override {}
    void FromObject(const Json& obj) override;

    const OrderedMap<std::string, int32_t>& Levels() const { return levels; }
    bool Has(const std::string& groupId) const;
    bool Has(IUpgradeableVO* vo) const;
    int32_t GetLevel(const std::string& groupName) const;
    int32_t GetNextLevel(const std::string& groupName) const { return GetLevel(groupName) + 1; }
    void SetLevel(const std::string& groupName, int32_t level);
    void SetLevel(IUpgradeableVO* vo);

private:
    OrderedMap<std::string, int32_t> levels;
};

}  // namespace kelvos
