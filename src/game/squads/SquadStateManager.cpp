/*
 * Keeps the player's squad state and tells the rest of the game about many of its changes through
 * events. Methods that change state do so before they send their event, so a handler that reads
 * back sees the new values. The current squad is stored on the current player, and setting one
 * also has the controller bring the player's role into line. Invitations are matched by squad and
 * sender when they are added, but by squad alone when they are removed.
 */
#include "game/squads/SquadStateManager.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/server/ServerAPI.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadServices.h"
#include "game/squads/records/Squad.h"

namespace kelvos {

SquadStateManager::SquadStateManager(SquadController* controller) : controller(controller) {}

void SquadStateManager::Init() {
    SquadScreenState = kelvos::SquadScreenState::Chat;
}

// Empties the collections without raising an event. The role, dates and session counters keep
// their values.
void SquadStateManager::Destroy() {
    Troops.clear();
    SquadInvites.clear();
    PlayersInvitedToSquad.clear();
    SquadJoinRequestsPending.clear();
}

Squad* SquadStateManager::GetCurrentSquad() const {
    return Service::CurrentPlayer->Squad;
}

void SquadStateManager::SetCurrentSquad(Squad* squad) {
    // Assigned before the role sync and the event, because GetCurrentSquad reads this same field.
    Service::CurrentPlayer->Squad = squad;
    if (squad) {
        // Each call with a squad stamps the time anew, even for the squad already held, so a
        // caller with an earlier join date to keep must write JoinDate after this call. A null
        // squad leaves date and role untouched.
        JoinDate = Service::ServerAPI->ServerTime();
        controller->SyncCurrentPlayerRole();
    }
    Service::EventManager->SendEvent(EventId::SquadUpdated, squad);
}

void SquadStateManager::ForgetSessionDonations() {
    NumTroopDonationsInSession = 0;
    NumRepDonatedInSession = 0;
}

void SquadStateManager::EditSquad(const SquadSettingsChange& change) {
    Squad* squad = GetCurrentSquad();
    if (!squad) {
        return;
    }
    // Three cases: an absent value leaves InviteType alone, true makes it 1 and false makes it 0.
    if (change.Open) {
        squad->InviteType = *change.Open ? 1 : 0;
    }
    // Falling back to the current value makes an absent field a no-op, while a description that is
    // present but empty still replaces the old one.
    squad->Symbol = change.Icon.value_or(squad->Symbol);
    squad->Description = change.Desc.value_or(squad->Description);
    squad->RequiredTrophies = change.MinTrophies.value_or(squad->RequiredTrophies);
}

void SquadStateManager::OnSquadJoined(const std::string& biSource) {
    Service::EventManager->SendEvent(EventId::SquadJoinedByCurrentPlayer, biSource);
}

void SquadStateManager::OnSquadJoinApplicationAcceptedByCurrentPlayer(const std::string& biSource) {
    Service::EventManager->SendEvent(EventId::SquadJoinApplicationAcceptedByCurrentPlayer, biSource);
}

void SquadStateManager::OnSquadJoinApplicationAccepted(const std::string& squadId) {
    SquadJoinRequestsPending.erase(squadId);
    // The controller's joining has made it the current squad.
    Service::EventManager->SendEvent(EventId::SquadJoinApplicationAccepted,
                                     Service::LeaderboardController->GetOrCreateSquad(squadId)->SquadName);
}

void SquadStateManager::OnSquadJoinApplicationRejected(const std::string& squadId) {
    SquadJoinRequestsPending.erase(squadId);
}

void SquadStateManager::OnSquadJoinInviteAccepted() {
    Service::EventManager->SendEvent(EventId::SquadJoinInviteAcceptedByCurrentPlayer);
}

void SquadStateManager::OnSquadTroopsRequested() {
    Service::EventManager->SendEvent(EventId::SquadTroopsRequestedByCurrentPlayer);
}

void SquadStateManager::OnSquadWarTroopsRequested() {
    Service::EventManager->SendEvent(EventId::SquadWarTroopsRequestedByCurrentPlayer);
}

// The cookie holds its own copy of the map, so a listener may keep it after the caller's map is
// gone.
void SquadStateManager::OnSquadTroopsDonated(const OrderedMap<std::string, int32_t>& troopsDonated) {
    Service::EventManager->SendEvent(EventId::SquadTroopsDonatedByCurrentPlayer,
                                     New<SquadTroopsDonatedCookie>(troopsDonated));
}

void SquadStateManager::OnSquadTroopsReceived(const OrderedMap<std::string, int32_t>& troopsReceived,
                                              const std::string& donorId, const std::optional<std::string>& donorName) {
    // One event goes out per troop, then one for the whole gift: 3 of one troop and 2 of another
    // raise SquadTroopsReceived twice and SquadTroopsReceivedFromDonor once.
    for (const auto& [troopUid, amount] : troopsReceived) {
        auto entry = std::ranges::find_if(Troops, [&](const auto& troop) { return troop->TroopUid == troopUid; });
        // The pointer is to the troop object and not to the vector's slot, so growth of the vector
        // does not invalidate it.
        SquadDonatedTroop* troop =
            entry != Troops.end() ? entry->Get() : Troops.emplace_back(New<SquadDonatedTroop>(troopUid)).Get();
        // Added before the event, so that a handler counting the used storage includes these
        // units.
        troop->AddSenderAmount(donorId, amount);
        Service::EventManager->SendEvent(EventId::SquadTroopsReceived,
                                         New<SquadTroopsReceivedCookie>(troopUid, amount));
    }
    Service::EventManager->SendEvent(EventId::SquadTroopsReceivedFromDonor, donorName ? Cookie(*donorName) : Cookie());
}

void SquadStateManager::OnSquadReplayShared(const SqmReplayData& replay) {
    Service::EventManager->SendEvent(EventId::SquadReplaySharedByCurrentPlayer, New<SquadReplayCookie>(replay));
}

// Every fetch brings all the pending invitations again, so one already listed is not listed twice.
bool SquadStateManager::IsInviteListed(const SquadInvite& invite) const {
    // Both ids must match: two members of one squad who invite the player give two entries.
    return std::ranges::any_of(SquadInvites, [&](const Ref<SquadInvite>& each) {
        return each->SquadId == invite.SquadId && each->SenderId == invite.SenderId;
    });
}

// The server sends an invitation both in the list that is fetched and as a message, so each is listed once.
void SquadStateManager::AddSquadInvites(const std::vector<Ref<SquadInvite>>& invites) {
    // Set for an empty list too, which is what lets an empty SquadInvites be read as an answer.
    SquadInvitesListed = true;
    std::vector<Ref<SquadInvite>> added;
    for (const Ref<SquadInvite>& invite : invites) {
        // The check runs against the list as it grows, so a duplicate within the incoming list is
        // dropped as well. Null entries are skipped.
        if (invite && !IsInviteListed(*invite)) {
            SquadInvites.push_back(invite);
            added.push_back(invite);
        }
    }
    // Sent even when nothing was new; the cookie then carries an empty list.
    Service::EventManager->SendEvent(EventId::SquadJoinInvitesReceived, New<SquadInvitesCookie>(std::move(added)));
}

// The invitation must not be null, as it is dereferenced for the check before anything else.
void SquadStateManager::AddSquadInvite(SquadInvite* invite) {
    if (IsInviteListed(*invite)) {
        return;
    }
    SquadInvites.emplace_back(invite);
    Service::EventManager->SendEvent(EventId::SquadJoinInviteReceived, invite);
}

void SquadStateManager::RemoveInviteToSquad(const std::string& squadId) {
    // Stops at the first match, which is the earliest to arrive, so one call removes at most one
    // entry.
    auto invite = std::ranges::find_if(SquadInvites, [&](const auto& each) { return each->SquadId == squadId; });
    if (invite == SquadInvites.end()) {
        return;
    }
    SquadInvites.erase(invite);
    Service::EventManager->SendEvent(EventId::SquadJoinInviteRemoved);
}

void SquadStateManager::RemoveInvitesNotListed(const std::vector<Ref<SquadInvite>>& listed) {
    const auto isListed = [&](const Ref<SquadInvite>& held) {
        return std::ranges::any_of(
            listed, [&](const Ref<SquadInvite>& each) { return each && held && each->SquadId == held->SquadId; });
    };
    // One event covers any number of removals, and none is sent when nothing goes. With
    // invitations held from squads A, A and B and only A listed, both of A stay and B goes; an
    // empty list removes all.
    if (std::erase_if(SquadInvites, [&](const Ref<SquadInvite>& held) { return !isListed(held); }) > 0) {
        Service::EventManager->SendEvent(EventId::SquadJoinInviteRemoved);
    }
}

void SquadStateManager::SetSquadScreenChatFilterType(ChatFilterType type) {
    squadScreenChatFilterType = type;
    Service::EventManager->SendEvent(EventId::SquadChatFilterUpdated, type);
}

void SquadStateManager::SetSquadScreenOpen(bool open) {
    SquadScreenOpen = open;
    Service::EventManager->SendEvent(EventId::SquadScreenOpenedOrClosed, open);
}

}  // namespace kelvos
