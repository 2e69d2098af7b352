#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class IconUpgradeVO;

// Grows the faction icon with the number of battles won, and celebrates each new level once.
class FactionIconUpgradeController final : public Object, public virtual IEventObserver {
public:
    static constexpr const char* FACTION_SPRITE_EMPIRE_PREFIX = "FactionUpEmp";
    static constexpr const char* FACTION_SPRITE_ROVUZ_PREFIX = "FactionUpRov";
    // The sprites are named by their row and column on a sheet of this many columns.
    static constexpr int32_t FACTION_COL_LENGTH = 5;
    static constexpr const char* FACTION_ATLAS = "FactionIconsAtlas";
    static constexpr const char* FACTION_PRESTIGE_ATLAS = "FactionIconsPrestigeAtlas";

    FactionIconUpgradeController();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    // Level 0 is the plain icon; players see levels counted from 1.
    int32_t RatingToLevel(int32_t rating);
    int32_t RatingToDisplayLevel(int32_t rating) { return RatingToLevel(rating) + 1; }
    int32_t GetCurrentPlayerVictoryRating() const;
    int32_t GetCurrentPlayerLevel() { return RatingToLevel(GetCurrentPlayerVictoryRating()); }
    int32_t GetCurrentPlayerDisplayLevel() { return GetCurrentPlayerLevel() + 1; }
    int32_t GetCurrentPlayerDisplayNextLevel() { return GetCurrentPlayerLevel() + 2; }
    int32_t GetTotalVictoryRatingToCurrentLevel();
    int32_t GetTotalVictoryRatingToNextLevel();

    bool UseUpgradeImage(int32_t rating);
    std::string GetIconPostfixFromRating(int32_t rating);
    std::string GetIcon(FactionType factionType, int32_t rating);
    std::string GetAtlas(int32_t hqLevel, FactionType faction) const;

    bool ShouldShowIconUpgradeCelebration();
    void ShowIconUpgradeCelebrationScreen();
    void SaveIconProgress();

private:
    const std::vector<Ref<IconUpgradeVO>>& SortedLevels();
    int32_t RatingOfRow(int32_t position);

    std::vector<Ref<IconUpgradeVO>> iconUpgradeList;
};

}  // namespace kelvos
