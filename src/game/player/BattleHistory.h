#pragma once

#include "game/staticdata/json/ISerializable.h"

namespace kelvos {

class BattleEntry;
class Json;
class Serializer;

// The player's battle log.
class BattleHistory final : public Object, public virtual ISerializable {
public:
    void ToJson(Serializer& serializer) const override;
    void FromObject(const Json& obj) override;

    // Stores a copy, and lets the oldest go past the length that the server keeps.
    void AddBattle(BattleEntry* entry);
    // Completes the entries of the login, once the content is there.
    void SetupBattles();
    // A revenge answers every attack of that attacker so far, as the server marks them.
    void MarkAvenged(const std::string& defenderId, const std::string& attackerId);

    const std::vector<Ref<BattleEntry>>& GetBattleHistory() const { return battles; }
    BattleEntry* GetLatestValidPvPBattle() const;

    // These count defenses as well as attacks.
    int32_t GetTotalPvpCreditsLooted() const;
    int32_t GetTotalPvpMaterialLooted() const;
    int32_t GetTotalPvpContrabandLooted() const;
    int32_t GetTotalPvpWins() const;

private:
    std::vector<Ref<BattleEntry>> battles;
};

}  // namespace kelvos
