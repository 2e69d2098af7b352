#pragma once

#include "game/ui/framework/lists/GridLoadHelper.h"

namespace kelvos {

class AbstractLeaderboardScreen;
class UXButton;
class UXElement;
class UXGrid;
class UXLabel;
class UXSprite;
class UXTexture;

// One row of a social list: a clone of a template item in a tab's grid, filled from one record, whose buttons
// slide into view when the row is expanded.
//
// Made in two steps: the subclass's item is cloned in OnCreated, once the object is whole.
class AbstractLeaderboardRowView : public Object {
public:
    static constexpr const char* BG_SPRITE = "BgGradientRow";
    static constexpr const char* BG_SPRITE_HIGHLIGHT = "BgGradientRowHighlight";
    static constexpr float SPRITE_BG_HIGHLIGHT_ALPHA = 0.6f;
    static constexpr const char* FACTION_EMPIRE_SPRITE = "FactionEmpire";
    static constexpr const char* FACTION_ROVUZ_SPRITE = "FactionRovuz";
    static constexpr float ONE_BUTTON_TWEEN_X = 25.0f;
    static constexpr float THREE_BUTTON_TWEEN_X = -332.0f;

    AbstractLeaderboardRowView(AbstractLeaderboardScreen* screen, UXGrid* grid, UXElement* templateItem, SocialTabs tab,
                               FactionToggle faction, int32_t position, bool initAllElements);
    void OnCreated() override;

    // Makes the element id and clones the template into the grid under it.
    virtual void CreateItem() = 0;
    // Lets go of what the row holds; the screen calls it once.
    virtual void Destroy() = 0;

    void Deselect();
    void UpdateButtonContainerTween(UXElement* buttonContainer, int buttonCount);
    void ToggleHighlight(bool on);
    UXElement* GetItem() const { return item; }
    SocialTabs Tab() const { return tab; }
    int32_t Position() const { return position; }
    const std::string& Id() const { return id; }

    Ref<UXLabel> nameLabel;
    Ref<UXLabel> typeLabel;
    Ref<UXSprite> squadSymbolSprite;
    Ref<UXLabel> memberNumberLabel;
    Ref<UXLabel> activeMemberNumberLabel;
    Ref<UXLabel> rankLabel;
    Ref<UXTexture> friendTexture;
    Ref<UXSprite> squadFactionSprite;
    Ref<UXSprite> playerFactionSprite;
    Ref<UXButton> backButton;
    Ref<UXElement> buttonContainer;
    Ref<UXLabel> primaryButtonLabel;
    Ref<UXButton> primaryButton;
    Ref<UXLabel> secondaryButtonLabel;
    Ref<UXButton> secondaryButton;
    Ref<UXLabel> tertiaryButtonLabel;
    Ref<UXButton> tertiaryButton;
    Ref<UXLabel> planetLabel;
    Ref<UXTexture> planetBgTexture;
    Ref<UXElement> medalGroup;
    Ref<UXElement> tournamentMedalGroup;
    Ref<UXLabel> tournamentMedalLabel;
    Ref<UXSprite> tournamentMedalSprite;
    Ref<UXLabel> medalLabel;
    Ref<UXLabel> attacksLabel;
    Ref<UXLabel> defensesLabel;
    Ref<UXSprite> bgSprite;
    Ref<UXSprite> arrowSprite;
    Ref<UXElement> squadLevelGroup;
    Ref<UXLabel> squadLevelLabel;

protected:
    void InitElements();
    // Clones the template into the grid as "prefix" followed by the position.
    void CloneItem(const std::string& prefix);
    AbstractLeaderboardScreen* Screen() const;

    Weak<AbstractLeaderboardScreen> screen;
    Ref<UXGrid> grid;
    Ref<UXElement> templateItem;
    SocialTabs tab;
    FactionToggle faction;
    int32_t position;
    bool initAllElements;
    std::string id;
    Ref<UXElement> item;
    // The item's own expand tween.
    Ref<UXElement> tween;

private:
    void OnClicked(UXButton* button);
    void OnBackButtonClicked(UXButton* button);
};

}  // namespace kelvos
