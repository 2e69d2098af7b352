#pragma once

#include "game/squads/SquadStateManager.h"
#include "game/squads/screens/AbstractSquadScreenViewModule.h"

namespace kelvos {

class JewelControl;
class UXButton;
class UXCheckbox;
class UXElement;
class UXLabel;
class UXSprite;

// The feed's filter menu: five categories, the button that opens them, and a badge of unseen messages per
// category. The choice and the time each category was last looked at are kept per player and faction.
class SquadScreenChatFilterView final : public AbstractSquadScreenViewModule {
public:
    static constexpr const char* CHAT_FILTER_TYPE_PREF = "ChatFilterType";
    static constexpr const char* CHAT_FILTER_MESSAGE_COUNT_PREF = "ChatFilterMessageCount";
    static constexpr const char* CHAT_FILTER_REQUEST_COUNT_PREF = "ChatFilterRequestCount";
    static constexpr const char* CHAT_FILTER_REPLAY_COUNT_PREF = "ChatFilterReplayCount";
    static constexpr const char* CHAT_FILTER_UPDATE_COUNT_PREF = "ChatFilterUpdateCount";

    explicit SquadScreenChatFilterView(SquadSlidingScreen* screen);

    void OnScreenLoaded() override;
    void ShowView() override;
    void HideView() override;
    void RefreshView() override;
    void OnDestroyElement() override;
    bool IsVisible() const override;

    void ToggleView();
    void HandleFilterSelection(ChatFilterType type, bool forceViewTimeUpdate);
    void OnChatViewOpened();
    // Sets the five badges and answers the total.
    int32_t UpdateBadges();

    // The per-faction key under which a preference is kept.
    static std::string PrefKey(const std::string& name);

private:
    void OnChatFilterSelected(UXCheckbox* checkbox, bool selected);
    void OnChatFilterButton(UXButton* button);
    void CountChatMessages();

    Ref<UXElement> chatFilterPanel;
    Ref<UXSprite> chatFilterBG;
    Ref<UXSprite> chatFilterBGNoVideo;
    Ref<UXCheckbox> chatShowAllBtn;
    Ref<UXCheckbox> chatShowMsgBtn;
    Ref<UXCheckbox> chatShowRequestsBtn;
    Ref<UXCheckbox> chatShowReplaysBtn;
    Ref<UXCheckbox> chatShowUpdatesBtn;
    Ref<UXButton> chatOpenFiltersButton;
    Ref<UXLabel> chatOpenFiltersLabel;
    int32_t totalChatCount = 0;
    int32_t msgCount = 0;
    int32_t requestCount = 0;
    int32_t replayCount = 0;
    int32_t updateCount = 0;
    Ref<JewelControl> chatBadge;
    Ref<JewelControl> messageBadge;
    Ref<JewelControl> requestsBadge;
    Ref<JewelControl> replaysBadge;
    Ref<JewelControl> updatesBadge;
};

}  // namespace kelvos
