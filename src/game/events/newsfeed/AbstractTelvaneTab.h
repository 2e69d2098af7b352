#pragma once

#include <string>
#include <vector>

#include "game/core/EventId.h"
#include "game/events/TelvaneController.h"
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
class AbstractTelvaneTab : public Object {
public:
    AbstractTelvaneTab(TelvaneScreen* screen, TelvaneControllerType type);

    TelvaneControllerType TabType() const { return type; }

    void InitializeTab(const std::string& topLevelGroupName, const std::string& tabLabelId);
    void SetBadgeCount(int32_t count);
    void EnableTabButton();
    void DisableTabButton();
    void DeferTexture(UXTexture* texture, const std::string& assetName);
    void LoadDeferredTextures();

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
    virtual void OnDestroyTab() {}
    virtual std::string GetBITabName() const { return {}; }

protected:
    Ref<TelvaneScreen> screen;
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
};

}  // namespace kelvos
