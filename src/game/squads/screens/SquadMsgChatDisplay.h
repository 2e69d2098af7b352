#pragma once

#include "game/core/IEventObserver.h"
#include "game/squads/SquadStateManager.h"
#include "game/squads/screens/AbstractSquadMsgDisplay.h"

namespace kelvos {

class AbstractUXList;
class SquadSlidingScreen;
class UXButton;
class UXElement;
class UXLabel;
class UXSlider;
class UXSprite;
class UXTexture;

// The parts of one row of the squad feed, found once when the row is made.
class ChatItemElements final : public Object {
public:
    // The message that the row shows.
    Ref<SquadMsg> Message;
    // The server time whose age the row shows: its message's, or that of the donation that filled its request.
    uint32_t Time = 0;
    Ref<UXElement> parent;
    Ref<UXButton> PrimaryButton;
    Ref<UXLabel> PrimaryButtonLabel;
    Ref<UXButton> SecondaryButton;
    Ref<UXLabel> SecondaryButtonLabel;
    Ref<UXSlider> DonateProgBar;
    Ref<UXLabel> DonateProgBarLabel;
    Ref<UXLabel> DonateRewardLabel;
    Ref<UXSprite> MessageBG;
    Ref<UXElement> ReplayParent;
    Ref<UXLabel> ReplayTypeLabel;
    Ref<UXLabel> ReplayDamageLabel;
    Ref<UXLabel> ReplayOpponentNameLabel;
    Ref<UXLabel> ReplayMedals;
    Ref<UXSprite> ReplayStar1;
    Ref<UXSprite> ReplayStar2;
    Ref<UXSprite> ReplayStar3;
    Ref<UXLabel> PlayerMessageLabel;
    Ref<UXLabel> PlayerNameLabel;
    Ref<UXLabel> PlayerRoleLabel;
    Ref<UXLabel> LabelSquadUpdate;
    Ref<UXSprite> SpriteMessageArrow;
    Ref<UXLabel> TimestampLabel;
    Ref<UXElement> ContainerChat;
    Ref<UXElement> ContainerChatWar;
    Ref<UXSprite> SpriteWarIcon;
    Ref<UXTexture> WarRequestTexture;
};

// The squad screen's feed: one row per shown message, laid out for its kind, filtered by the chosen category,
// kept to the squad's message limit, and brought up to date as donations arrive, messages go and wars move on.
//
// Rows stand in the order in which their messages were put in; a request that a donation completes keeps its
// place. Once a row is gone, its message is forgotten everywhere, so that nothing later touches the row.
class SquadMsgChatDisplay final : public AbstractSquadMsgDisplay, public virtual IEventObserver {
public:
    static constexpr float CHAT_ITEM_UPDATEONLY_SIZE = 36.0f;
    static constexpr float CHAT_ITEM_SMALL_SIZE = 110.0f;
    static constexpr float CHAT_ITEM_LARGE_SIZE = 170.0f;
    static constexpr int32_t MAX_PLAYER_NAME_LENGTH = 30;
    static constexpr const char* PLAYER_NAME_SPACING = "   ";
    static constexpr const char* ITEM_TEMPLATE = "ChatItem";
    static constexpr const char* WAR_REQUEST_TEXTURE = "squadwars_chatrequest_row";
    static constexpr const char* JOIN_ACCEPT_SOURCE = "chat";

    SquadMsgChatDisplay(SquadSlidingScreen* screen, UXTable* table);

    void OnExistingMessagesSetup();
    void ProcessNewMessages(const std::vector<SquadMsg*>& messages) override;
    bool ProcessMessage(SquadMsg* message) override;
    bool ProcessMessage(SquadMsg* message, bool isNew);
    void RemoveMessage(SquadMsg* message) override;
    // Removes the newest rows and answers how many are left.
    int32_t RemoveElementsByCount(int32_t count);
    void UpdateAllTimestamps();
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    // Stops reacting; the rows stay until removed.
    void Cleanup();

    // Whether a troop request has been given all the room it asked for.
    bool IsRequestFull(const SquadMsg* message) const;
    bool CanShowWarTroopRequest(const SqmRequestData& request) const;
    int32_t ItemCount() const;
    ChatItemElements* ElementsOf(const SquadMsg* message) const;
    int32_t NextItemId() const { return nextItemId; }

private:
    UXElement* CreateNewChatItem(const std::string& id, const std::string& templateName, SquadMsg* message,
                                 ChatItemElements*& elements);
    void SetupChatItemElements(ChatItemElements* elements, const std::string& id, UXElement* item);
    // After the next layout pass, when the rows have their final heights.
    void ScrollToNewest(AbstractUXList* list);
    void ProcessMessageByFilter(ChatFilterType filter, const SquadMsg* message, ChatItemElements* elements);
    void ResizeItem(UXElement* item, UXLabel* messageLabel, float desiredHeight);
    void RemoveItemForMsg(UXElement* item, const SquadMsg* message);
    void ForgetMessage(const SquadMsg* message);
    void TrimToMessageLimit();
    // Drops the request that this one replaces, unless this one arrives full.
    void ReplaceEarlierRequest(SquadMsg* message);

    // The contents of each kind of row.
    void SetupPlayerName(ChatItemElements* elements, const std::string& playerName, const std::string& playerId);
    std::string ApplyPlayerColor(const std::string& playerId, const std::string& text) const;
    void SetupPlayerRole(ChatItemElements* elements, const std::string& playerId);
    void SetupChatMessage(ChatItemElements* elements, const SquadMsg* message);
    void SetupTimestamp(ChatItemElements* elements, uint32_t time);
    void UpdateTimestampLabel(UXLabel* label, uint32_t time);
    void SetupJoinOrLeave(ChatItemElements* elements, const SquadMsg* message);
    void SetupRoleChange(ChatItemElements* elements, const SquadMsg* message);
    void SetupInviteAccepted(ChatItemElements* elements, const SquadMsg* message);
    void SetupMatchmakingStarted(ChatItemElements* elements);
    void SetupWarBuffBaseCaptured(ChatItemElements* elements, const SquadMsg* message);
    void SetupWarPlayerAttacked(ChatItemElements* elements, const SquadMsg* message);
    void SetupWarEnded(ChatItemElements* elements);
    void SetupSquadLeveledUp(ChatItemElements* elements, const SquadMsg* message);
    void SetupPerkUnlocked(ChatItemElements* elements, const SquadMsg* message);
    void SetupPerkUpgraded(ChatItemElements* elements, const SquadMsg* message);
    void SetupJoinRequest(ChatItemElements* elements, SquadMsg* message);
    void UpdateJoinRequestActionPermission(ChatItemElements* elements, const SquadMsg* message);
    void UpdateExistingJoinRequestActionPermissions();
    void SetupBattleReplay(ChatItemElements* elements, SquadMsg* message);
    bool IsReplaySupported(const SqmReplayData& replay) const;
    bool SetupTroopRequest(ChatItemElements* elements, SquadMsg* message);
    ChatItemElements* UpdateExistingTroopRequestWithDonation(SquadMsg* message);
    // The room that a donation's troops take; a troop this client does not know takes none.
    int32_t DonatedSize(const SquadMsg* donation) const;

    void OnJoinAcceptClicked(UXButton* button);
    void OnDeclineClicked(UXButton* button);
    void OnJoinRequestAccepted(bool success, const Cookie& cookie);
    void OnJoinRequestDeclined(bool success, const Cookie& cookie);
    void OnJoinRequestHandled(bool success, SquadMsg* message, bool accepted);
    void OnDonateClicked(UXButton* button);
    void OnReplayClicked(UXButton* button);

    int32_t nextItemId = -1;
    OrderedMap<const SquadMsg*, Ref<ChatItemElements>> msgToElementsMap;
    OrderedMap<const SquadMsg*, Ref<UXElement>> joinRequestItems;
    OrderedMap<const SquadMsg*, Ref<UXElement>> warTroopRequestItems;
    OrderedMap<std::string, std::vector<Ref<SquadMsg>>> donationMsgsByRequestId;
    std::map<std::string, Ref<SquadMsg>> lastRequestMessage;
    Weak<SquadSlidingScreen> parentScreen;
    std::map<ChatFilterType, std::vector<SquadMsgType>> chatFilterMappings;
    std::string currentTemplate;
    bool readyForNewMessageSetup = false;
    bool registered = false;
};

}  // namespace kelvos
