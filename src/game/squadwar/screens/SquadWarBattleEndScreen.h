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

    static constexpr const char* STARS_HOLDER = "StarsHolderSquadWar";
    static constexpr const char* TROOP_ITEM_CARD = "TroopsExpendedCardSquadWar";
    static constexpr const char* TROOP_ITEM_CARD_DEFAULT = "TroopsExpendBgDefault";
    static constexpr const char* TROOP_ITEM_CARD_QUALITY = "TroopsExpendBgQ{0}";
    static constexpr const char* TROOP_ITEM_IMAGE_SPRITE = "SpriteTroopsImageSquadWar";
    static constexpr const char* TROOP_ITEM_AMOUNT_LABEL = "LabelTroopsCountSquadWar";
    static constexpr const char* TROOP_ITEM_LEVEL_LABEL = "LabelTroopLevelSquadWar";
    static constexpr const char* TROOP_ITEM_LEVEL_PLATE = "SpriteTroopLevelPlateSquadWar";
    static constexpr const char* TROOP_ITEM_HERO_DECAL = "SpriteHeroDecalSquadWar";
    static constexpr const char* TROOP_ITEM_PRESTIGE_GROUP = "WidgetTroopExpendedSquadWarPrestige";

    std::string StarsPlaceHolderName() const override { return STARS_HOLDER; }
    std::string ReplayPrefix() const override { return ""; }
    std::string TroopCardName() const override { return TROOP_ITEM_CARD; }
    std::string TroopCardDefaultName() const override { return TROOP_ITEM_CARD_DEFAULT; }
    std::string TroopCardQualityName() const override { return TROOP_ITEM_CARD_QUALITY; }
    std::string TroopCardIconName() const override { return TROOP_ITEM_IMAGE_SPRITE; }
    std::string TroopCardAmountName() const override { return TROOP_ITEM_AMOUNT_LABEL; }
    std::string TroopCardLevelName() const override { return TROOP_ITEM_LEVEL_LABEL; }
    std::string TroopCardLevelPlateName() const override { return TROOP_ITEM_LEVEL_PLATE; }
    std::string TroopHeroDecalName() const override { return TROOP_ITEM_HERO_DECAL; }
    std::string TroopPrestigeGroupName() const override { return TROOP_ITEM_PRESTIGE_GROUP; }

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
