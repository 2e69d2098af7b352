#pragma once

namespace kelvos {

class PlanetDetailsScreen;
class PlanetVO;
class UXButton;
class UXGrid;
class UXLabel;
class UXSlider;
class UXSprite;
class UXTexture;

// Base of the panels of the planet details screen, with short ways to the layout that they share.
class AbstractPlanetDetailsViewModule : public Object {
protected:
    static constexpr const char* PANEL_SHADER = "Unlit/Premultiplied Colored";
    static constexpr const char* LOCKED_PANEL_TEXTURE = "PlanetPanelLocked";

    explicit AbstractPlanetDetailsViewModule(PlanetDetailsScreen* screen);

    UXElement* Element(const std::string& name) const;
    UXLabel* Label(const std::string& name) const;
    UXButton* Button(const std::string& name) const;
    UXSprite* Sprite(const std::string& name) const;
    UXTexture* Texture(const std::string& name) const;
    UXSlider* Slider(const std::string& name) const;
    UXGrid* Grid(const std::string& name) const;
    void SetShown(const std::string& name, bool visible) const;
    void Localize(const std::string& labelName, const std::string& stringId) const;
    void ShowPanelArt(const std::string& meshName, const std::string& textureName) const;
    PlanetVO* ViewedPlanet() const;

    Weak<PlanetDetailsScreen> screen;
};

}  // namespace kelvos
