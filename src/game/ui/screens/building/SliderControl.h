#pragma once

namespace kelvos {

class BuildingTypeVO;
class UXFactory;
class UXLabel;
class UXSlider;
class UXSprite;

// One stat of a building screen: a bar for the current level and one for the next, with their labels.
class SliderControl : public Object {
public:
    SliderControl(UXFactory* screen, const std::string& slot, bool forStorage, bool forTurret, bool forUpgrade,
                  bool forPrestige);

    static std::string GetFormattedName(std::string pattern, const std::string& slot, bool forStorage, bool forTurret,
                                        bool forPrestige);

    void SetVisible(bool visible);
    void ShowAll() { SetVisible(true); }
    void HideAll() { SetVisible(false); }

    Ref<UXSlider> CurrentSlider;
    Ref<UXSlider> NextSlider;
    Ref<UXSprite> Background;
    Ref<UXLabel> NextLabel;
    // Both absent in a prestige control.
    Ref<UXLabel> DescLabel;
    Ref<UXLabel> CurrentLabel;
};

// The extra bar behind a stat that marks what the prestige level adds to it.
class PrestigeSliderControl final : public SliderControl {
public:
    static constexpr const char* STAT_HEALTH = "HEALTH";
    static constexpr const char* STAT_SHIELD_HEALTH = "SHEALTH";
    static constexpr const char* STAT_SHIELD_RANGE = "SRANGE";
    static constexpr const char* STAT_STORAGE = "STORAGE";
    static constexpr const char* STAT_PRODUCTION_RATE = "PRATE";
    static constexpr const char* STAT_DAMAGE_PER_SECOND = "DPS";
    static constexpr const char* STAT_DAMAGE_PERCENTAGE = "DPCT";
    static constexpr const char* STAT_TRAP_RADIUS = "TRADIUS";
    static constexpr const char* STAT_TRAP_DAMAGE_PER_SECOND = "TDPS";
    static constexpr const char* STAT_REPUTATION_STORAGE = "RSTORAGE";

    using SliderControl::SliderControl;

    void SetState(bool full, const std::string& labelText);
    // Upgrade view: shows the gain of the prestige level, if there is any.
    void SetState(int labelAmount);
    // Info view: full at the prestige level, empty one level below it, otherwise left as it is.
    void SetState(BuildingTypeVO* current, BuildingTypeVO* next, const std::string& stat);

    static float GetDiffBetweenLevels(BuildingTypeVO* lower, BuildingTypeVO* prestige, const std::string& stat);

private:
    void Fill(bool full, const std::string& labelText);
};

}  // namespace kelvos
