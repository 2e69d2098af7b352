#pragma once

#include "game/battle/BattleType.h"
#include "game/ui/screens/battle/AbstractBattleEndScreen.h"

namespace kelvos {

class BattleEntry;
class BattleParticipant;
class UXTable;

// The result of a battle or of a replay: stars, damage, loot and medals.
// Whoever watches a replay of somebody else's attack gets both sides in two columns instead.
class BattleEndScreen final : public AbstractBattleEndScreen {
public:
    explicit BattleEndScreen(bool isReplay);

    void OnDestroyElement() override;
    bool IsFullScreen() const override { return true; }

    // Null counts as no change.
    static int CalculateMedalsGained(BattleParticipant* participant);
    // Empty for a planet that has none, or that the static data no longer knows.
    static std::string ConflictMedalIcon(BattleEntry* battle);

private:
    std::string StarsPlaceHolderName() const override { return "StarsHolder"; }
    std::string ReplayPrefix() const override { return "Replay"; }
    std::string TroopCardName() const override { return "TroopsExpendedCard"; }
    std::string TroopCardDefaultName() const override { return "TroopsExpendBgDefault"; }
    std::string TroopCardQualityName() const override { return "TroopsExpendBgQ{0}"; }
    std::string TroopCardIconName() const override { return "SpriteTroopsImage"; }
    std::string TroopCardAmountName() const override { return "LabelTroopsExpended"; }
    std::string TroopCardLevelName() const override { return "LabelTroopLevel"; }
    std::string TroopCardLevelPlateName() const override { return "SpriteTroopLevelPlate"; }
    std::string TroopHeroDecalName() const override { return "SpriteHeroDecal"; }
    std::string TroopPrestigeGroupName() const override { return "WidgetTroopExpendedPrestige"; }

    void InitElements() override;
    void InitButtons() override;
    void InitLabels() override;
    void SetupView() override;

    void SetupResult(BattleEntry* battle);
    bool SetupMedals(BattleEntry* battle, BattleType type);
    void SetupLoot(BattleEntry* battle, BattleType type);
    static bool ShouldShowContrabandLoot(BattleType type, BattleEntry* battle);
    void AddSeizedItem(const std::string& iconName, const std::string& text, int order);
    void OnSeizedRepositioned();
    void SetupNonAttackerReplayView(BattleEntry* battle, bool isConflictBattle);

    // Absent in the two-column view.
    Ref<UXTable> seizedTable;
};

}  // namespace kelvos
