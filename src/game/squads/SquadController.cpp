#include "game/squads/SquadController.h"

#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/Spending.h"
#include "game/economy/rules/StorageSpreadUtils.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerConstants.h"
#include "game/squads/ChatServerAdapter.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadServices.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/perks/PerkViewController.h"
#include "game/squads/records/Squad.h"
#include "game/squads/records/SquadMsg.h"
#include "game/squads/screens/SquadTroopRequestScreen.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/PerkRecords.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"

namespace kelvos {

namespace {

void ShowInstruction(const std::string& text) {
    Service::UXController->MiscElementsManager->ShowPlayerInstructions(text);
}

// The entry that the squad's record names for the player, as the server's answer to his road in brings it.
int64_t OwnEntryIn(const Squad* squad) {
    const SquadMember* self = SquadUtils::GetSquadMemberById(squad, Service::CurrentPlayer->PlayerId);
    return self ? self->EntryNotificationId : 0;
}

}  // namespace

SquadController::SquadController() {
    Service::SquadController = this;
    ServerManager = New<SquadServerManager>(this);
    StateManager = New<SquadStateManager>(this);
    MsgManager = New<SquadMsgManager>(this);
    WarManager = New<SquadWarManager>(this);
    BuffManager = New<SquadWarBuffManager>(this);
}

void SquadController::Enable() {
    PullFrequencyChatOpen = GameConstants::PULL_FREQUENCY_CHAT_OPEN > 0 ? GameConstants::PULL_FREQUENCY_CHAT_OPEN
                                                                        : PULL_FREQUENCY_CHAT_OPEN_DEFAULT;
    PullFrequencyChatClosed = GameConstants::PULL_FREQUENCY_CHAT_CLOSED > 0 ? GameConstants::PULL_FREQUENCY_CHAT_CLOSED
                                                                            : PULL_FREQUENCY_CHAT_CLOSED_DEFAULT;
    MessageLimit = GameConstants::SQUAD_MESSAGE_LIMIT > 0 ? GameConstants::SQUAD_MESSAGE_LIMIT : MESSAGE_LIMIT;

    ServerManager->Init();
    StateManager->Init();
    MsgManager->Enable();
    ServerManager->QueueUpdateCurrentMemberWarData();
    if (StateManager->GetCurrentSquad()) {
        ServerManager->UpdateCurrentSquad();
    } else {
        Service::EventManager->SendEvent(EventId::SquadUpdateCompleted);
    }
    if (GameConstants::SQUAD_INVITES_ENABLED) {
        ServerManager->UpdateSquadInvitesReceived();
    }
}

void SquadController::Destroy() {
    WarManager->Destroy();
    BuffManager->Destroy();
    ServerManager->Destroy();
    MsgManager->Destroy();
    StateManager->Destroy();
}

void SquadController::UpdateCurrentSquad() {
    ServerManager->UpdateCurrentSquad();
}

void SquadController::UpdateSquadInvitesReceived() {
    ServerManager->UpdateSquadInvitesReceived();
}

void SquadController::UpdateCurrentSquadWar() {
    ServerManager->UpdateCurrentSquadWar();
}

void SquadController::TakeAction(SquadMsg* message) {
    ServerManager->TakeAction(message);
}

void SquadController::OnPlayerActionSuccess(SquadAction type, SquadMsg* message) {
    Squad* squad = StateManager->GetCurrentSquad();
    switch (type) {
        case SquadAction::Create:
            GameUtils::SpendCurrency(GameConstants::SQUAD_CREATE_COST, 0, 0, true);
            // The founder enters his squad as by any other road: its feed begins afresh, without the word of an
            // invitation that he heard while he had none.
            if (message->RespondedSquad) {
                JoinSquad(message->RespondedSquad, OwnEntryIn(message->RespondedSquad));
            }
            ClearPrefsForNewSquad(0);
            break;
        case SquadAction::Join:
            if (message->RespondedSquad) {
                JoinSquad(message->RespondedSquad, OwnEntryIn(message->RespondedSquad));
            }
            StateManager->OnSquadJoined(message->BISource);
            break;
        case SquadAction::Leave:
            LeaveSquad(Service::Lang->Get(LEAVE_A_SQUAD, squad ? squad->SquadName : std::string()));
            break;
        case SquadAction::Edit:
            if (message->SquadData) {
                StateManager->EditSquad(message->SquadData->Changed);
            }
            break;
        case SquadAction::ApplyToJoin:
            if (message->SquadData) {
                StateManager->SquadJoinRequestsPending.insert(message->SquadData->Id);
            }
            break;
        case SquadAction::AcceptApplicationToJoin:
            SquadUtils::AddSquadMember(squad, message->SquadMemberResponse);
            UpdateCurrentSquad();
            StateManager->OnSquadJoinApplicationAcceptedByCurrentPlayer(message->BISource);
            break;
        case SquadAction::SendInviteToJoin:
            if (message->FriendInviteData) {
                StateManager->PlayersInvitedToSquad.insert(message->FriendInviteData->PlayerId);
            }
            break;
        case SquadAction::AcceptInviteToJoin: {
            // The player is in the squad on the server now; without a squad here "guild.get" would have nothing
            // to fill, and the player would stay squadless on this side. Had he a squad, the server took him out
            // of it, and "guild.get" would fill that squad's record with the new one's data.
            const std::string squadId = message->SquadData ? message->SquadData->Id : std::string();
            StateManager->RemoveInviteToSquad(squadId);
            if (!squadId.empty()) {
                LeaveForAnother(squadId);
                Squad* joined = message->RespondedSquad;
                if (!joined) {
                    joined = Service::LeaderboardController->GetOrCreateSquad(squadId);
                }
                JoinSquad(joined, OwnEntryIn(joined));
            }
            UpdateCurrentSquad();
            StateManager->OnSquadJoinInviteAccepted();
            break;
        }
        case SquadAction::RejectInviteToJoin:
            StateManager->RemoveInviteToSquad(message->SquadData ? message->SquadData->Id : std::string());
            break;
        case SquadAction::PromoteMember:
        case SquadAction::DemoteMember:
            if (message->MemberData) {
                SquadUtils::SetSquadMemberRole(squad, message->MemberData->MemberId, message->MemberData->MemberRole);
            }
            break;
        case SquadAction::RemoveMember:
            if (message->MemberData) {
                SquadUtils::RemoveSquadMember(squad, message->MemberData->MemberId);
            }
            break;
        case SquadAction::RequestTroops:
            // The wait runs from the moment that the request left, which the server keeps for the next start: its
            // answer may come a second or more later.
            StateManager->TroopRequestDate = message->TimeSent;
            StateManager->OnSquadTroopsRequested();
            break;
        case SquadAction::DonateTroops:
        case SquadAction::DonateWarTroops: {
            const OrderedMap<std::string, int32_t> donated =
                message->DonationData ? message->DonationData->Donations : OrderedMap<std::string, int32_t>();
            int32_t sum = 0;
            for (const auto& [troopUid, count] : donated) {
                const auto* troop = Service::StaticDataController->GetOptional<TroopTypeVO>(troopUid);
                InventoryStorage* storage = troop ? Service::CurrentPlayer->Inventory->StorageFor(troop->Type())
                                                  : Service::CurrentPlayer->Inventory->Troop.Get();
                storage->ModifyItemAmount(troopUid, -count);
                sum += count;
            }
            StorageSpreadUtils::UpdateAllStarportFullnessMeters();
            // The troops left the army when the donation was sent, and the server lets the queues go on from then:
            // its answer may come a second or more later.
            Service::ISupportController->UnfreezeAllBuildings(message->TimeSent);
            StateManager->NumTroopDonationsInSession += sum;
            StateManager->OnSquadTroopsDonated(donated);
            break;
        }
        case SquadAction::RequestWarTroops:
            StateManager->WarTroopRequestDate = message->TimeSent;
            StateManager->OnSquadWarTroopsRequested();
            break;
        case SquadAction::ShareReplay:
            if (message->ReplayData) {
                StateManager->OnSquadReplayShared(*message->ReplayData);
            }
            break;
        case SquadAction::RejectApplicationToJoin:
        case SquadAction::StartWarMatchmaking:
        case SquadAction::CancelWarMatchmaking:
            break;
    }
}

void SquadController::OnPlayerActionFailure(SquadMsg* message, uint32_t status) {
    if (!message->ActionData) {
        return;
    }
    const SquadAction type = message->ActionData->Type;
    // An invitation of a squad that every member has left has nothing to take him into, and leaves the list.
    if (type == SquadAction::AcceptInviteToJoin && status == ServerConstants::STATUS_CODE_GUILD_NOT_FOUND &&
        message->SquadData) {
        StateManager->RemoveInviteToSquad(message->SquadData->Id);
    }
    const bool isRequest = type == SquadAction::RequestTroops || type == SquadAction::RequestWarTroops;
    if (isRequest && message->RequestData && message->RequestData->PayToSkip &&
        message->RequestData->ResendCrystalCost > 0) {
        Service::CurrentPlayer->Inventory->ModifyCrystals(message->RequestData->ResendCrystalCost);
    }
    TellAndCatchUp(SquadUtils::GetMessageForServerActionFailure(type, status));
}

void SquadController::TellAndCatchUp(const std::string& textId) {
    AlertScreen::ShowModal(false, std::nullopt, Service::Lang->Get(textId));
    if (StateManager->GetCurrentSquad()) {
        UpdateCurrentSquad();
    }
}

bool SquadController::IsAccountedFor(const SquadMsg* message) const {
    // A chat line or a message of the game's own has no number, and nothing that it is told depends on it.
    const int64_t order = message->ServerOrder();
    if (order == 0) {
        return false;
    }
    switch (message->Type) {
        case SquadMsgType::SquadLevelUp:
        case SquadMsgType::PerkUnlocked:
        case SquadMsgType::PerkUpgraded:
        case SquadMsgType::PerkInvest:
            return order <= StateManager->EntryNotificationId ||
                   (Service::PerkViewController && order <= Service::PerkViewController->GetPerkNewsSeenUpTo());
        default:
            return order <= StateManager->NewsSeenUpTo();
    }
}

void SquadController::OnNewSquadMsgsReceived(const std::vector<Ref<SquadMsg>>& messages) {
    bool refresh = false;
    bool perkSeen = false;
    // A copy: leaving the squad empties the list that the caller walks, and what follows an ejection in the same
    // delivery belongs to a squad that the player has left.
    const std::vector<Ref<SquadMsg>> walked = messages;
    for (const Ref<SquadMsg>& message : walked) {
        const bool hadSquad = StateManager->GetCurrentSquad() != nullptr;
        ReactTo(message, refresh, perkSeen);
        if (hadSquad && !StateManager->GetCurrentSquad()) {
            break;
        }
    }
    if (perkSeen && Service::PerkViewController) {
        Service::PerkViewController->UpdatePerkNewsSeen();
    }
    if (refresh) {
        ServerManager->UpdateCurrentSquad();
    }
}

void SquadController::ReactTo(SquadMsg* message, bool& refresh, bool& perkSeen) {
    if (IsAccountedFor(message)) {
        return;
    }
    const std::string playerId = Service::CurrentPlayer->PlayerId;
    const bool hasOwner = message->OwnerData && !message->OwnerData->PlayerId.empty();
    const bool ownerIsPlayer = hasOwner && message->OwnerData->PlayerId == playerId;
    const std::string ownerId = hasOwner ? message->OwnerData->PlayerId : std::string();
    const std::string squadId = message->SquadData ? message->SquadData->Id : std::string();
    Squad* squad = StateManager->GetCurrentSquad();

    switch (message->Type) {
        case SquadMsgType::Join:
        case SquadMsgType::InviteAccepted:
        case SquadMsgType::Leave:
        case SquadMsgType::WarPrepared:
            refresh = true;
            break;
        // The news tells only who changed the settings; the squad's record has them. The owner alone edits, and his
        // edit may come from another game of his, so his own news is fetched too.
        case SquadMsgType::SquadEdited:
            refresh = true;
            break;
        case SquadMsgType::JoinRequestAccepted:
            if (ownerIsPlayer && !squadId.empty()) {
                // The news of the acceptance is the first after the entry, posted with it.
                OnApplicationAccepted(squadId, message->ServerOrder() - 1);
            }
            refresh = true;
            break;
        case SquadMsgType::JoinRequestRejected:
            if (!hasOwner && !squadId.empty()) {
                StateManager->OnSquadJoinApplicationRejected(squadId);
            }
            break;
        case SquadMsgType::Ejected:
            if (!hasOwner) {
                LeaveSquad(Service::Lang->Get(CURRENT_PLAYER_EJECTED));
            } else {
                SquadUtils::RemoveSquadMember(squad, ownerId);
            }
            refresh = true;
            break;
        case SquadMsgType::Promotion:
        case SquadMsgType::Demotion: {
            const SquadRole role = message->MemberData ? message->MemberData->MemberRole : SquadRole::Member;
            if (ownerIsPlayer) {
                StateManager->Role = role;
            }
            SquadUtils::SetSquadMemberRole(squad, ownerId, role);
            break;
        }
        case SquadMsgType::TroopDonation: {
            // The squad building was emptied at a leave, so a donation sent before the present membership began
            // is spent: the feed of a squad joined again hands its old rows back, and their troops are not there.
            // The feed is stamped by the server's clock, as is the join in the player's member record, where the
            // game's own count of the server's time at the join lags by a few seconds.
            const SquadMember* self = SquadUtils::GetSquadMemberById(squad, playerId);
            const uint32_t joined = std::max(StateManager->JoinDate, self ? self->JoinDate : 0u);
            if (!message->DonationData || message->DonationData->RecipientId != playerId ||
                message->TimeSent < joined) {
                break;
            }
            // War troops go to the war, which the game fetches again; the donation names its war even when the
            // request has left the feed.
            const std::string& requestId = message->DonationData->RequestId;
            const SquadMsg* request = requestId.empty() ? nullptr : MsgManager->GetMsgById(requestId);
            if (!message->DonationData->WarId.empty() ||
                (request && request->RequestData && request->RequestData->IsWarRequest())) {
                refresh = true;
            } else if (hasOwner && !message->DonationData->Donations.empty()) {
                const SquadMember* donor = SquadUtils::GetSquadMemberById(squad, ownerId);
                StateManager->OnSquadTroopsReceived(message->DonationData->Donations, ownerId,
                                                    donor ? std::optional(donor->MemberName) : std::nullopt);
            }
            break;
        }
        case SquadMsgType::WarMatchMakingBegin:
            WarManager->OnWarMatchMakingBegin();
            refresh = true;
            break;
        case SquadMsgType::WarMatchMakingCancel:
            if (!ownerIsPlayer) {
                WarManager->CancelMatchMaking();
            }
            refresh = true;
            break;
        case SquadMsgType::WarStarted:
        case SquadMsgType::WarBuffBaseAttackStart:
        case SquadMsgType::WarBuffBaseAttackComplete:
        case SquadMsgType::WarPlayerAttackStart:
        case SquadMsgType::WarPlayerAttackComplete:
        case SquadMsgType::WarEnded:
            WarManager->HandleWarEventMsg(message);
            break;
        case SquadMsgType::SquadLevelUp:
            OnSquadLeveledUp(message);
            perkSeen = true;
            break;
        case SquadMsgType::PerkUnlocked:
            OnPerkUnlocked(message);
            perkSeen = true;
            break;
        case SquadMsgType::PerkUpgraded:
            OnPerkUpgraded(message);
            perkSeen = true;
            break;
        case SquadMsgType::PerkInvest:
            OnPerkInvestment(message);
            perkSeen = true;
            break;
        case SquadMsgType::Invite:
            if (!hasOwner && message->FriendInviteData) {
                if (SquadInvite* invite = SquadMsgUtils::GenerateSquadInvite(message)) {
                    StateManager->AddSquadInvite(invite);
                }
            }
            break;
        case SquadMsgType::InviteRejected:
            if (message->FriendInviteData && !hasOwner && !message->FriendInviteData->PlayerId.empty()) {
                StateManager->PlayersInvitedToSquad.erase(message->FriendInviteData->PlayerId);
            }
            break;
        case SquadMsgType::Invalid:
        case SquadMsgType::Chat:
        case SquadMsgType::JoinRequest:
        case SquadMsgType::ShareBattle:
        case SquadMsgType::TroopRequest:
            break;
    }

    if (!message->OwnerData) {
        return;
    }
    const std::string& owner = message->OwnerData->PlayerId;
    switch (message->Type) {
        // A player who joins by himself or by an invitation has answered his own application, and an entry by any
        // road answers the squad's invitation to him, which its sender could not send again once he is out.
        case SquadMsgType::JoinRequestAccepted:
        case SquadMsgType::Join:
        case SquadMsgType::InviteAccepted:
            StateManager->PlayersInvitedToSquad.erase(owner);
            MsgManager->RemoveMsgsByType(owner, {SquadMsgType::JoinRequest});
            break;
        case SquadMsgType::JoinRequestRejected:
            MsgManager->RemoveMsgsByType(owner, {SquadMsgType::JoinRequest});
            break;
        case SquadMsgType::Leave:
        case SquadMsgType::Ejected:
            MsgManager->RemoveMsgsByType(
                owner, {SquadMsgType::JoinRequest, SquadMsgType::ShareBattle, SquadMsgType::TroopRequest});
            break;
        default:
            break;
    }
}

void SquadController::OnSquadLeveledUp(SquadMsg* message) {
    Squad* squad = StateManager->GetCurrentSquad();
    if (!squad || !message->SquadData) {
        return;
    }
    squad->UpdateSquadLevel(std::max(squad->Level, message->SquadData->Level), message->SquadData->TotalRepInvested);
    Service::EventManager->SendEvent(EventId::SquadLeveledUp);
}

void SquadController::OnPerkInvestment(SquadMsg* message) {
    Squad* squad = StateManager->GetCurrentSquad();
    if (!squad) {
        return;
    }
    if (message->SquadData) {
        squad->UpdateSquadLevel(std::max(squad->Level, message->SquadData->Level),
                                message->SquadData->TotalRepInvested);
    }
    if (message->PerkData) {
        squad->Perks->UpdatePerkInvestedAmt(message->PerkData->PerkUId, message->PerkData->PerkInvestedAmt);
    }
    Service::EventManager->SendEvent(EventId::SquadPerkUpdated);
    Service::EventManager->SendEvent(EventId::PerkInvestment);
}

void SquadController::OnPerkUnlocked(SquadMsg* message) {
    Squad* squad = StateManager->GetCurrentSquad();
    if (!squad) {
        Service::Logger->Error("SquadController.OnPerkUnlocked: Current Squad Null");
        return;
    }
    const std::string perkUid = message->PerkData ? message->PerkData->PerkUId : std::string();
    PerkVO* perk = Service::StaticDataController->GetOptional<PerkVO>(perkUid);
    if (!perk) {
        Service::Logger->ErrorFormat("SquadController.OnPerkUnlocked: Given Perk is Null {0}", perkUid);
        return;
    }
    squad->Perks->UpdateUnlockedPerk(perkUid);
    Service::PerkViewController->AddToPerkBadgeList(perkUid);
    Service::EventManager->SendEvent(EventId::SquadPerkUpdated);
    Service::EventManager->SendEvent(EventId::PerkUnlocked, perk);
}

void SquadController::OnPerkUpgraded(SquadMsg* message) {
    Squad* squad = StateManager->GetCurrentSquad();
    if (!squad) {
        Service::Logger->Error("SquadController.OnPerkUpgraded: Current Squad Null");
        return;
    }
    const std::string perkUid = message->PerkData ? message->PerkData->PerkUId : std::string();
    PerkVO* perk = Service::StaticDataController->GetOptional<PerkVO>(perkUid);
    if (!perk) {
        Service::Logger->ErrorFormat("SquadController.OnPerkUpgraded: Given Perk is Null {0}", perkUid);
        return;
    }
    squad->Perks->UpdateUnlockedPerk(perkUid);
    Service::PerkViewController->AddToPerkBadgeList(perkUid);
    Service::EventManager->SendEvent(EventId::SquadPerkUpdated);
    Service::EventManager->SendEvent(EventId::PerkUpgraded, perk);
}

void SquadController::OnApplicationAccepted(const std::string& squadId, int64_t entryNotificationId) {
    LeaveForAnother(squadId);
    JoinSquad(Service::LeaderboardController->GetOrCreateSquad(squadId), entryNotificationId);
    StateManager->OnSquadJoinApplicationAccepted(squadId);
}

// The server has taken the player out of the squad he was in when it let him into this one; the game leaves it as a
// leave of his own would, so that none of its troops, feed or channel follow him into the new squad.
void SquadController::LeaveForAnother(const std::string& squadId) {
    if (const Squad* old = StateManager->GetCurrentSquad(); old && old->SquadID != squadId) {
        LeaveSquad(Service::Lang->Get(LEAVE_A_SQUAD, old->SquadName));
    }
}

void SquadController::LeaveSquad(const std::string& message) {
    WarManager->LeaveSquadWar();
    levelSeenAtFetch = false;
    StateManager->Troops.clear();
    StateManager->ForgetSessionDonations();
    StateManager->PlayersInvitedToSquad.clear();
    StateManager->SetCurrentSquad(nullptr);
    StateManager->EntryNotificationId = 0;
    MsgManager->ClearAllMsgs();
    ServerManager->UpdateSquadInvitesReceived();
    ShowInstruction(message);
    Service::EventManager->SendEvent(EventId::SquadLeft);
    ClearPrefsForNewSquad(0);
}

void SquadController::JoinSquad(Squad* squad, int64_t entryNotificationId) {
    // Set before the squad is: its first poll brings the whole feed, and what it held up to the entry, such as the
    // word of an earlier putting out or the sign-up that led to a war, is history.
    StateManager->EntryNotificationId = entryNotificationId;
    // The entry answers the squad's invitation, which would otherwise go on counting on the squad button, and his
    // application to it, which would keep its apply button off once he is out again; and the feed is the squad's
    // from here on: what came while he had none, such as the invitation's own word, is no row of it.
    StateManager->RemoveInviteToSquad(squad->SquadID);
    StateManager->SquadJoinRequestsPending.erase(squad->SquadID);
    MsgManager->ClearAllMsgs();
    StateManager->SetCurrentSquad(squad);
    ClearPrefsForNewSquad(squad->Level);
    levelSeenAtFetch = true;
    // The war manager let go of the war at the last leave: the joined squad's war, and what the player holds in it,
    // are fetched as the next start fetches them; a record that names no war yet has the squad's fetch bring it.
    ServerManager->QueueUpdateCurrentMemberWarData();
    if (!squad->CurrentWarId.empty()) {
        ServerManager->UpdateSquadWar(squad->CurrentWarId, false);
    }
}

void SquadController::OnCurrentSquadFetched() {
    const Squad* squad = StateManager->GetCurrentSquad();
    if (squad && std::exchange(levelSeenAtFetch, false)) {
        SetLastViewedSquadLevelUp(squad->Level);
    }
}

void SquadController::ClearPrefsForNewSquad(int32_t squadLevel) {
    Service::SharedPlayerPrefs->SetPref(HIGHEST_VIEWED_SQUAD_LEVEL_PREF, Concat(squadLevel));
    Service::SharedPlayerPrefs->SetPrefUnlimitedLength(PERK_BADGES_PREF, std::string());
}

void SquadController::SetLastViewedSquadLevelUp(int32_t squadLevel) {
    Service::SharedPlayerPrefs->SetPref(HIGHEST_VIEWED_SQUAD_LEVEL_PREF, Concat(squadLevel));
}

int32_t SquadController::GetLastViewedSquadLevelUp() const {
    return Service::SharedPlayerPrefs->GetPref<int32_t>(HIGHEST_VIEWED_SQUAD_LEVEL_PREF);
}

bool SquadController::HavePendingSquadLevelCelebration() const {
    const Squad* squad = StateManager->GetCurrentSquad();
    return squad && squad->Level > 1 && squad->Level > GetLastViewedSquadLevelUp();
}

void SquadController::HandleSquadInvitesReceived(const std::vector<Ref<SquadInvite>>& invites) {
    StateManager->RemoveInvitesNotListed(invites);
    StateManager->AddSquadInvites(invites);
}

void SquadController::CheckSquadInvitesSentToPlayers(const std::vector<std::string>& playerIds,
                                                     InvitesCheckedCallback callback) {
    if (playerIds.empty()) {
        if (callback) {
            callback();
        }
        return;
    }
    ServerManager->UpdateSquadInvitesSentToPlayers(playerIds, std::move(callback));
}

void SquadController::HandleSquadInvitesSentToPlayers(const std::optional<std::vector<std::string>>& playerIds,
                                                      InvitesCheckedCallback callback) {
    if (playerIds) {
        StateManager->PlayersInvitedToSquad.insert(playerIds->begin(), playerIds->end());
    }
    if (callback) {
        callback();
    }
}

void SquadController::InitSquadWarState(SquadWarData* war) {
    if (war) {
        WarManager->UpdateSquadWar(war);
    }
}

void SquadController::PublishChatMessage(const std::string& text) {
    if (!GameConstants::HOSTED_CHAT_DISABLED && ServerManager->CanPublishMessage()) {
        ServerManager->PublishChatMessage(text);
        return;
    }
    ShowInstruction(Service::Lang->Get(HOSTED_CHAT_DISABLED_MESSAGE));
}

void SquadController::SyncCurrentPlayerRole() {
    const SquadMember* member =
        SquadUtils::GetSquadMemberById(StateManager->GetCurrentSquad(), Service::CurrentPlayer->PlayerId);
    if (!member) {
        return;
    }
    StateManager->Role = member->Role;
    StateManager->EntryNotificationId = std::max(StateManager->EntryNotificationId, member->EntryNotificationId);
    if (StateManager->JoinDate == 0) {
        StateManager->JoinDate = member->JoinDate;
    }
}

void SquadController::SyncCurrentPlayerPlanet() {
    SquadMember* member =
        SquadUtils::GetSquadMemberById(StateManager->GetCurrentSquad(), Service::CurrentPlayer->PlayerId);
    if (member) {
        member->Planet = Service::CurrentPlayer->PlanetId();
    }
}

void SquadController::ShowTroopRequestScreen(const std::string& requestText, bool isWarRequest) {
    const Squad* squad = StateManager->GetCurrentSquad();
    if (!squad) {
        return;
    }
    if (squad->MemberCount < 2) {
        ShowInstruction(Service::Lang->Get(LANG_NO_SQUADMATES_TO_DONATE));
        return;
    }
    const std::string text =
        requestText.empty() ? Service::Lang->Get(isWarRequest ? REQUEST_WAR_TROOPS_DEFAULT : REQUEST_TROOPS_DEFAULT)
                            : requestText;
    auto* screen = New<SquadTroopRequestScreen>(text, isWarRequest);
    screen->IsAlwaysOnTop = true;
    Service::ScreenController->AddScreen(screen);
}

void SquadController::SendTroopRequest(const std::string& requestText, bool isWarRequest) {
    const uint32_t now = Service::ServerAPI->ServerTime();
    const int32_t cost = SquadUtils::GetTroopRequestCrystalCost(
        now, isWarRequest ? StateManager->WarTroopRequestDate : StateManager->TroopRequestDate);
    if (cost < 1 || GameUtils::SpendCrystals(cost)) {
        const bool payToSkip = cost >= 1;
        const std::string text =
            requestText.empty() ? Service::Lang->Get(isWarRequest ? REQUEST_WAR_TROOPS_DEFAULT : REQUEST_TROOPS_DEFAULT)
                                : requestText;
        SquadMsg* message = isWarRequest ? SquadMsgUtils::CreateRequestWarTroopsMessage(payToSkip, cost, text)
                                         : SquadMsgUtils::CreateRequestTroopsMessage(payToSkip, cost, text);
        if (isWarRequest) {
            Service::EventManager->SendEvent(EventId::SquadWarTroopsRequestStartedByCurrentPlayer);
        }
        ServerManager->TakeAction(message);
    }
    Service::EventManager->SendEvent(EventId::SquadEdited);
}

}  // namespace kelvos
