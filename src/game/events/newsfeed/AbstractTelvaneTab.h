#pragma once

#include <string>
#include <vector>

#include "game/core/EventId.h"
#include "game/events/TelvaneController.h"
#include "game/ui/screens/ElementScope.h"
#include "runtime/base/Object.h"

namespace kelvos {

class EventManager;
class ICallToAction;
class Lang;
class LimitedTimeRewardVO;
class TelvaneScreen;
class UXButton;
class UXCheckbox;
class UXElement;
class UXLabel;
class UXSprite;
class UXTexture;

// One tab of the news feed: its content group, its button in the feed's navigation table with a badge, and the
// call-to-action buttons of its entries.
//
// A tab builds its content in OnCreated, once the screen has loaded, so that the virtual steps reach the
// subclass.
class AbstractTelvaneTab : public Object {
public:
    // Textures of a tab wait this long, so that they do not slow the opening animation.
    static constexpr float DEFERRED_TEXTURE_DELAY = 1.5f;
    // How faint a tab is drawn while it cannot be opened.
    static constexpr float UNAVAILABLE_TAB_ALPHA = 0.4f;

    AbstractTelvaneTab(TelvaneScreen* screen, TelvaneControllerType type);

    TelvaneControllerType TabType() const { return type; }
    TelvaneScreen* Screen() const { return screen.Get(); }

    void InitializeTab(const std::string& topLevelGroupName, const std::string& tabLabelId);
    void SetBadgeCount(int32_t count);
    void EnableTabButton();
    void DisableTabButton();
    void DeferTexture(UXTexture* texture, const std::string& assetName);
    void LoadDeferredTextures();

    // Shows the entry's first (index 1) or second button, or hides it when the entry has none.
    void PrepareButton(ICallToAction* vo, int32_t btnIndex, UXButton* button, UXLabel* btnLabel);
    static bool IsButtonRewardAction(ICallToAction* vo, int32_t btnIndex);
    void SetupRewardButton(LimitedTimeRewardVO* vo, UXButton* button, UXLabel* btnLabel);
    static bool HasRewardButton1BeenClaimed(LimitedTimeRewardVO* vo);
    void SendCallToActionBI(const std::string& action, const std::string& uid, EventId id);

    virtual void AddSelectionButtonToNavTable();
    virtual void SetVisibleByTabButton(UXCheckbox* button, bool selected);
    virtual void OnTabOpen();
    virtual void OnTabClose();
    virtual void FeaturedButton1Clicked(UXButton* /*button*/) {}
    virtual void FeaturedButton2Clicked(UXButton* /*button*/) {}
    // Stops what the tab has waiting; overrides call this first.
    virtual void OnDestroyTab();
    virtual std::string GetBITabName() const { return {}; }

protected:
    // The screen's elements, or those of one cloned item.
    ElementScope Ui(const std::string& itemUid = "") const;
    // While the tab selects its own button on opening, which is no choice of the player's.
    bool IsSelectingOwnButton() const { return selectingOwnButton; }

    Weak<TelvaneScreen> screen;
    TelvaneControllerType type;
    Ref<Lang> lang;
    Ref<EventManager> eventManager;
    std::vector<Ref<UXTexture>> deferredTextures;
    Ref<UXElement> topLevelGroup;
    Ref<UXElement> tabItem;
    Ref<UXCheckbox> tabButton;
    Ref<UXSprite> highlight;
    Ref<UXElement> badgeGroup;
    Ref<UXLabel> badgeLabel;
    Ref<UXLabel> label;

private:
    void ShowTabAvailable(bool available);

    uint32_t deferredTexturesTimerId = 0;
    // Set while the tab selects its own button, which must not open the tab a second time.
    bool selectingOwnButton = false;
};

}  // namespace kelvos
