#pragma once

#include "game/battle/BattleType.h"
#include "game/ui/screens/battle/AbstractBattleEndScreen.h"

namespace kelvos {

class BattleEntry;
class UXGrid;
class UXLabel;
class UXTexture;

// The result of a war battle, on a member's war base or a buff base, and of its replay: the victory points won or
// the buff base changing hands, the three requirements met, the attacks left and both sides' war buffs. Its button
// leads back to the war board.
class SquadWarBattleEndScreen final : public AbstractBattleEndScreen {
public:
    static constexpr int32_t HASH_FACTOR = 10;

    explicit SquadWarBattleEndScreen(bool isReplay);

    void OnDestroyElement() override;
    bool IsFullScreen() const override { return true; }

    // The boolean of the closing animation for the points taken before and after the battle; null for a pair that
    // has none.
    static const char* UplinkFlag(int32_t takenBefore, int32_t takenAfter);

private:
    static constexpr float AUDIO_DELAY_UPLINKS_AT_START_ZERO = 0.183f;
    static constexpr float AUDIO_DELAY_UPLINKS_AT_START_NOT_ZERO = 0.433f;
    static constexpr float AUDIO_UPLINK_ANIM_INTERVAL = 1.35f;
    static constexpr float AUDIO_DELAY_TRIGGER_BASE_CAPTURED = 1.0f;
    static constexpr float AUDIO_DELAY_TRIGGER_BASE_CHANGE_OWNER = 2.0f;

    std::string StarsPlaceHolderName() const override { return "StarsHolderSquadWar"; }
    std::string ReplayPrefix() const override { return ""; }
    std::string TroopCardName() const override { return "TroopsExpendedCardSquadWar"; }
    std::string TroopCardDefaultName() const override { return "TroopsExpendBgDefault"; }
    std::string TroopCardQualityName() const override { return "TroopsExpendBgQ{0}"; }
    std::string TroopCardIconName() const override { return "SpriteTroopsImageSquadWar"; }
    std::string TroopCardAmountName() const override { return "LabelTroopsCountSquadWar"; }
    std::string TroopCardLevelName() const override { return "LabelTroopLevelSquadWar"; }
    std::string TroopHeroDecalName() const override { return "SpriteHeroDecalSquadWar"; }
    std::string TroopPrestigeGroupName() const override { return "WidgetTroopExpendedSquadWarPrestige"; }

    void InitElements() override;
    void SetupView() override;
    void InitButtons() override;
    void InitLabels() override;
    void OnAllStarsComplete(uint32_t id, const Cookie& cookie) override;

    void SetupBuffBaseResult();
    void InitVictoryPoints(const BattleEntry* battle);
    void OnSquadWarBattleEndButtonClicked(UXButton* button);

    Ref<UXLabel> troopsLabel;
    Ref<UXGrid> attackerBuffsGrid;
    Ref<UXGrid> defenderBuffsGrid;
    Ref<UXTexture> currentOwnerTexture;
    Ref<UXTexture> newOwnerTexture;
    Ref<UXLabel> labelBuffBaseCapturedSquadWar;
    Ref<UXLabel> buffBaseUpgradeLabel;
    Ref<BattleEntry> lastBattle;
    kelvos::BattleType battleType = kelvos::BattleType::ClientBattle;
};

}  // namespace kelvos
