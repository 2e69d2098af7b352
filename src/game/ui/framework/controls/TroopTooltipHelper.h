#pragma once

namespace kelvos {

class BattleEntry;
class IUpgradeableVO;
class UXButton;

// Shows a unit's name while one of the registered buttons is held down.
class TroopTooltipHelper final : public Object {
public:
    void RegisterButtonTooltip(UXButton* button, IUpgradeableVO* upgradeableVO, BattleEntry* battle);
    void RegisterButtonTooltip(UXButton* button, const std::string& localizedText);
    void Destroy();

private:
    std::vector<Ref<UXButton>> buttons;
};

}  // namespace kelvos
