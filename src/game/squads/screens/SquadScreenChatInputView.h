/*
 * Declares the view that swaps the chat, request and share inputs by filter; it is a module of the
 * sliding squad screen and an event observer at once, so filter changes reach it without the
 * screen's help.
 */
#pragma once

#include "game/core/IEventObserver.h"
#include "game/squads/screens/AbstractSquadScreenViewModule.h"

namespace kelvos {

class BattleEntry;
class UXButton;
class UXElement;
class UXInput;
class UXLabel;
class UXSprite;
class UXTable;

// The bar under the feed, which follows the chosen filter: a chat line, a troop request with its cooldown price,
// or the share of the player's latest battle.
class SquadScreenChatInputView final : public AbstractSquadScreenViewModule, public virtual IEventObserver {
public:
    // Top anchor offsets of the feed's panel, one per height of the bar below: -195 with the share
    // panel, -141 with the chat or request line, -71 with no input at all.
    static constexpr int32_t CHAT_PANEL_NORMAL_OFFSET = -141;
    static constexpr int32_t CHAT_PANEL_REPLAY_OFFSET = -195;
    static constexpr int32_t CHAT_PANEL_UPDATE_OFFSET = -71;
    // Seconds for which the share button stays disabled after a share.
    static constexpr float SHARE_DISABLE_SEC = 5.0f;

    explicit SquadScreenChatInputView(SquadSlidingScreen* screen);

    void OnScreenLoaded() override;
    void ShowView() override;
    void HideView() override;
    void RefreshView() override;
    void OnDestroyElement() override;
    bool IsVisible() const override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    void UpdateTroopRequestMode();
    void FillOutReplayShare(const BattleEntry* battle);
    void OnChatMessageSend(UXButton* button);
    void OnChatSubmit();
    void OnTroopRequestClicked(UXButton* button);
    void OnShareReplayClicked(UXButton* button);

private:
    void OnShareButtonTimer(uint32_t id, const Cookie& cookie);

    // Tint of the unearned stars.
    Color grayOut;
    Ref<UXInput> chatInputBox;
    Ref<UXInput> requestInputBox;
    Ref<UXInput> shareInputBox;
    std::string defaultShareText;
    Ref<UXButton> requestTroopBtn;
    Ref<UXButton> resendRequestTroopBtn;
    Ref<UXButton> shareReplayButton;
    Ref<UXLabel> resendRequestTroopCostLabel;
    Ref<UXLabel> shareOppNameLabel;
    Ref<UXLabel> shareTypeLabel;
    Ref<UXLabel> shareDamagePercentLabel;
    Ref<UXLabel> shareMedalsLabel;
    Ref<UXSprite> share1StarSprite;
    Ref<UXSprite> share2StarSprite;
    Ref<UXSprite> share3StarSprite;
    // At most one of these three panels is visible after a refresh.
    Ref<UXElement> inputModeChat;
    Ref<UXElement> inputModeShare;
    Ref<UXElement> inputModeRequest;
    Ref<UXElement> chatPanel;
    Ref<UXTable> chatItemTable;
    // Id of the running share timer; 0 when none has been started or the last one has fired.
    uint32_t shareButtonTimer = 0;
};

}  // namespace kelvos
