#pragma once

namespace kelvos {

class BattleTypeVO;
class CombatEncounter;

// Takes snapshots of the base on the board, and lets a developer load and save them as map files.
class CombatEncounterController final : public Object {
public:
    CombatEncounterController();

    CombatEncounter* GetCurrentCombatEncounter() const;

    static std::string Serialize(const CombatEncounter* data);
    // Null for a text that is no encounter.
    static CombatEncounter* Deserialize(const std::string& json);

    void Load(const std::string& fileName);
    void LoadMeta(BattleTypeVO* battle);
    void Save(const std::string& fileName);
    // Rewrites a map file and logs whether reading and writing has changed it.
    void Verify(const std::string& fileName);

private:
    static bool ShowMapFile(const std::string& fileName, const std::string& folder);
};

}  // namespace kelvos
