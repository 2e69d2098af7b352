#pragma once

#include "game/ui/screens/ElementScope.h"

namespace kelvos {

class CampaignVO;
class ObjectiveGroup;
class PlanetDetailsScreen;
class PlanetVO;
class UXSprite;

// Base of the panels of the planet details screen, which all draw on the screen's one layout.
class AbstractPlanetDetailsViewModule : public Object {
protected:
    static constexpr const char* LOCKED_PANEL_TEXTURE = "PlanetPanelLocked";

    explicit AbstractPlanetDetailsViewModule(PlanetDetailsScreen* screen);

    void Localize(const std::string& labelName, const std::string& stringId) const;
    void ShowPanelArt(const std::string& meshName, const std::string& textureName) const;
    PlanetVO* ViewedPlanet() const;
    bool IsViewingOwnPlanet() const;
    // Null when the viewed planet has none.
    ObjectiveGroup* ViewedObjectives() const;
    // Answers whether the group is in its grace period.
    bool ShowObjectivesTimer(ObjectiveGroup* group, const std::string& labelName) const;
    static void ShowFirstRewardOf(const CampaignVO* campaign, UXSprite* sprite);
    // 0 of nothing.
    static float Share(int part, int whole);

    // Held until the screen is destroyed, when it lets go of its panels.
    Ref<PlanetDetailsScreen> screen;
    ElementScope ui;
};

}  // namespace kelvos
