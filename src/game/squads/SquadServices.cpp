/*
 * Fetches ranked lists of squads and players, and takes the player to another player's base. A
 * list request stamps its list with the server time and carries the caller's callback as its
 * context; the answer is parsed into the list through caches that keep one record per id, so
 * several lists can share a record. ShouldRefreshData reads those stamps but sends nothing, and
 * the update methods do not consult it, so throttling is left to the caller. The visit half is
 * separate: one flag covers the way from the request, through its answer, to the end of the
 * transition.
 */
#include "game/squads/SquadServices.h"

#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/PlanetUtils.h"
#include "game/events/TournamentController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GamePlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/SquadCommands.h"
#include "game/server/commands/WorldCommands.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadStateManager.h"
#include "game/squads/records/PlayerLBEntity.h"
#include "game/squads/records/Squad.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/MapStates.h"
#include "game/startup/world/MapDataLoaders.h"
#include "game/startup/world/Transitions.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/ui/framework/screens/ProcessingScreen.h"

namespace kelvos {

namespace {

// The context of the squad list commands. Their handlers read it back with As<SquadListRequest>,
// so the type set as Context and the type read from the cookie must change together.
class SquadListRequest final : public Object {
public:
    explicit SquadListRequest(LeaderboardController::OnUpdateData callback) : Callback(std::move(callback)) {}

    LeaderboardController::OnUpdateData Callback;
};

// Kept apart from SquadListRequest because its callback also receives the squad, which is null
// when the request fails.
class SquadDetailsRequest final : public Object {
public:
    explicit SquadDetailsRequest(LeaderboardController::OnUpdateSquadData callback) : Callback(std::move(callback)) {}

    LeaderboardController::OnUpdateSquadData Callback;
};

// Accepts an empty callback, so a caller that doesn't need the result can pass none.
void Report(const LeaderboardController::OnUpdateData& callback, bool success) {
    if (callback) {
        callback(success);
    }
}

const std::string& CurrentPlayerId() {
    return Service::CurrentPlayer->PlayerId;
}

// Null while no squad controller is registered. Callers must test the result before they read it.
Squad* CurrentSquad() {
    return Service::SquadController ? Service::SquadController->StateManager->GetCurrentSquad() : nullptr;
}

// Both the LastRefreshTime stamps and the checks against them use this server clock, so a change
// to the device clock doesn't affect the throttle.
uint32_t Now() {
    return Service::ServerAPI->ServerTime();
}

}  // namespace

// The context of a player leaderboard request: the lists its answer goes to, and the caller's callback.
class LeaderboardController::PlayerListRequest final : public Object {
public:
    PlayerListRequest(OnUpdateData callback, PlayerList* list, PlayerList* nearby)
        : Callback(std::move(callback)), List(list), Nearby(nearby) {}

    OnUpdateData Callback;
    // Both lists are chosen before the command is sent and held here, so the answer fills the
    // lists it was asked for. List and Nearby may be the same object, as they are for friends.
    Ref<PlayerList> List;
    Ref<PlayerList> Nearby;
};

// The lists that belong to no planet exist from construction on and are used without a null check.
// The lists per planet are made later, by InitLeaderBoardListForPlanet or on first use by
// ChoosePlayerLists.
LeaderboardController::LeaderboardController()
    : TopSquads(New<SquadList>()),
      SquadsNearMe(New<SquadList>()),
      FeaturedSquads(New<SquadList>()),
      SearchedSquads(New<SquadList>()),
      Friends(New<PlayerList>()),
      GlobalLeaders(New<PlayerList>()),
      GlobalNearMeLeaders(New<PlayerList>()) {
    Service::LeaderboardController = this;
    Service::EventManager->RegisterObserver(this, EventId::SquadLeft);
    Service::EventManager->RegisterObserver(this, EventId::SquadJoinedByCurrentPlayer);
}

void LeaderboardController::InitLeaderBoardListForPlanet() {
    for (PlanetVO* planet : PlanetUtils::GetAllPlayerFacingPlanets()) {
        // A planet that already has its lists keeps them, along with their entries and stamps.
        if (!LeadersByPlanet.contains(planet->Uid())) {
            LeadersByPlanet[planet->Uid()] = New<PlayerList>();
            LeadersNearMeByPlanet[planet->Uid()] = New<PlayerList>();
        }
    }
    for (TournamentVO* tournament : TournamentController::GetAllLiveAndClosingTournaments()) {
        // Tournament lists are keyed by planet, so a planet has room for one tournament. A further
        // one on the same planet is logged and skipped, and the lists already there stay.
        if (TournamentLeadersByPlanet.contains(tournament->PlanetId())) {
            Service::Logger->Error(Concat("Multiple tournaments are active on planet ", tournament->PlanetId()));
            continue;
        }
        AddTournamentLists(tournament->PlanetId());
    }
}

// Fills both maps under the same key. ChoosePlayerLists tests only the first map before it reads
// from both, so the two must keep the same planets.
void LeaderboardController::AddTournamentLists(const std::string& planetUid) {
    TournamentLeadersByPlanet[planetUid] = New<PlayerList>();
    TournamentLeadersNearMeByPlanet[planetUid] = New<PlayerList>();
}

// Squads that go into the lists should be obtained here: a second record for the same id would
// miss the updates made to the first. The search is linear over all squads seen.
Squad* LeaderboardController::GetOrCreateSquad(const std::string& squadId) {
    if (Squad* cached = GetCachedSquad(squadId)) {
        return cached;
    }
    return cachedSquads.emplace_back(New<Squad>(squadId));
}

Squad* LeaderboardController::GetCachedSquad(const std::string& squadId) const {
    const auto found = std::ranges::find(cachedSquads, squadId, [](const Ref<Squad>& squad) { return squad->SquadID; });
    return found == cachedSquads.end() ? nullptr : found->Get();
}

PlayerLBEntity* LeaderboardController::GetOrCreatePlayer(const std::string& playerId) {
    const auto found =
        std::ranges::find(cachedPlayers, playerId, [](const Ref<PlayerLBEntity>& player) { return player->PlayerID; });
    if (found != cachedPlayers.end()) {
        return *found;
    }
    return cachedPlayers.emplace_back(New<PlayerLBEntity>(playerId));
}

// A list that holds the player, or the player's squad, is always worth fetching again; another one only once the
// throttle has passed since it was last asked for. A list never fetched has a time of 0.
bool LeaderboardController::RuleR(const PlayerList* list, uint32_t now) {
    return list->AlwaysRefresh ||
           GameUtils::GetTimeDifferenceSafe(now, list->LastRefreshTime) >= static_cast<int32_t>(DATA_REFRESH_THROTTLE);
}

bool LeaderboardController::RuleR(const SquadList* list, uint32_t now) {
    return list->AlwaysRefresh ||
           GameUtils::GetTimeDifferenceSafe(now, list->LastRefreshTime) >= static_cast<int32_t>(DATA_REFRESH_THROTTLE);
}

// Only answers whether a fetch is worthwhile; it changes no stamp and makes no list. With a
// throttle of 30, a list asked for at 1000 is still fresh at 1029 and due again at 1030, unless
// AlwaysRefresh is set.
bool LeaderboardController::ShouldRefreshData(PlayerListType listType, const std::string& planetId) const {
    const uint32_t now = Now();
    switch (listType) {
        case PlayerListType::FeaturedSquads:
            // Time plays no part here: once an answer has filled the list, it is not asked for
            // again on this rule.
            return FeaturedSquads->List.empty();
        case PlayerListType::SearchedSquads:
            // Search results depend on the text typed, so they are fetched only by an explicit
            // search.
            return false;
        case PlayerListType::Squads:
            return RuleR(TopSquads.Get(), now);
        case PlayerListType::Friends:
            return RuleR(Friends.Get(), now);
        case PlayerListType::Leaders: {
            if (planetId.empty()) {
                return RuleR(GlobalLeaders.Get(), now);
            }
            // A planet whose lists are still to be made has never been fetched.
            const auto found = LeadersByPlanet.find(planetId);
            return found == LeadersByPlanet.end() || RuleR(found->second.Get(), now);
        }
        case PlayerListType::TournamentLeaders: {
            const auto found = TournamentLeadersByPlanet.find(planetId);
            // As with the planet leaders, a missing list counts as due; the request that follows
            // makes it.
            return found == TournamentLeadersByPlanet.end() || RuleR(found->second.Get(), now);
        }
        default:
            return true;
    }
}

// One command fills two lists, the top squads and those around the player's own. Only TopSquads is
// stamped, and it is the one that ShouldRefreshData looks at.
void LeaderboardController::UpdateTopSquads(OnUpdateData callback) {
    auto* command = New<GetLeaderboardSquadsCommand>(New<CurrentPlayerRequest>());
    command->AddSuccessCallback(Bind(this, [this](LeaderboardResponse* response, const Cookie& cookie) {
        // Looked up when the answer arrives, not when the request is sent, so a squad joined or
        // left in between is taken into account.
        Squad* own = CurrentSquad();
        ParseSquads(response->TopData, TopSquads, false, own);
        ParseSquads(response->SurroundingData, SquadsNearMe, false, own);
        Report(cookie.As<SquadListRequest>()->Callback, true);
    }));
    command->AddFailureCallback(
        Bind(this, [](uint32_t, const Cookie& cookie) { Report(cookie.As<SquadListRequest>()->Callback, false); }));
    command->Context = New<SquadListRequest>(std::move(callback));
    // Stamped before sending, so the throttle counts from the request. Repeated checks while the
    // answer is on its way don't call for another fetch, and a failed request also counts.
    TopSquads->LastRefreshTime = Now();
    Service::ServerAPI->Sync(command);
}

void LeaderboardController::UpdateFeaturedSquads(OnUpdateData callback) {
    auto* command = New<GetFeaturedSquadsCommand>(New<CurrentPlayerRequest>());
    command->AddSuccessCallback(Bind(this, [this](FeaturedSquadsResponse* response, const Cookie& cookie) {
        // With no current squad passed, ParseSquads leaves the AlwaysRefresh flag of this list
        // alone.
        ParseSquads(response->SquadData, FeaturedSquads, true, nullptr);
        SortByScore(FeaturedSquads);
        Report(cookie.As<SquadListRequest>()->Callback, true);
    }));
    command->AddFailureCallback(
        Bind(this, [](uint32_t, const Cookie& cookie) { Report(cookie.As<SquadListRequest>()->Callback, false); }));
    command->Context = New<SquadListRequest>(std::move(callback));
    FeaturedSquads->LastRefreshTime = Now();
    Service::ServerAPI->Sync(command);
}

// Uses the same response type and entry form as the featured squads, but fills SearchedSquads, so
// a search doesn't disturb the featured list.
void LeaderboardController::SearchSquadsByName(const std::string& searchStr, OnUpdateData callback) {
    auto* command = New<SearchSquadsByNameCommand>(New<SearchSquadsByNameRequest>(searchStr));
    command->AddSuccessCallback(Bind(this, [this](FeaturedSquadsResponse* response, const Cookie& cookie) {
        ParseSquads(response->SquadData, SearchedSquads, true, nullptr);
        SortByScore(SearchedSquads);
        Report(cookie.As<SquadListRequest>()->Callback, true);
    }));
    command->AddFailureCallback(
        Bind(this, [](uint32_t, const Cookie& cookie) { Report(cookie.As<SquadListRequest>()->Callback, false); }));
    command->Context = New<SquadListRequest>(std::move(callback));
    SearchedSquads->LastRefreshTime = Now();
    Service::ServerAPI->Sync(command);
}

// Updates the shared squad record in place, so every list that holds this squad shows the new
// details without being fetched again.
void LeaderboardController::UpdateSquadDetails(const std::string& squadId, OnUpdateSquadData callback) {
    auto* command = New<GetPublicSquadCommand>(New<SquadIDRequest>(squadId));
    command->AddSuccessCallback(Bind(this, [this](SquadResponse* response, const Cookie& cookie) {
        const OnUpdateSquadData& done = cookie.As<SquadDetailsRequest>()->Callback;
        // An answer without a squad id is reported as a failure, although the command itself
        // succeeded. Going on would put a record with an empty id in the cache.
        if (response->SquadId.empty()) {
            if (done) {
                done(nullptr, false);
            }
            return;
        }
        Squad* squad = GetOrCreateSquad(response->SquadId);
        squad->FromObject(response->SquadData);
        if (done) {
            done(squad, true);
        }
    }));
    command->AddFailureCallback(Bind(this, [](uint32_t, const Cookie& cookie) {
        if (const OnUpdateSquadData& done = cookie.As<SquadDetailsRequest>()->Callback) {
            done(nullptr, false);
        }
    }));
    command->Context = New<SquadDetailsRequest>(std::move(callback));
    Service::ServerAPI->Sync(command);
}

void LeaderboardController::UpdateFriends(const std::string& friendIds, OnUpdateData callback) {
    auto* command = New<GetLeaderboardFriendsCommand>(New<FriendLBIDRequest>(friendIds));
    command->AddSuccessCallback(Bind(this, &LeaderboardController::OnPlayerListAnswer));
    command->AddFailureCallback(Bind(this, &LeaderboardController::OnPlayerListFailure));
    // Friends have no separate nearby list. Passing the same list twice tells OnPlayerListAnswer
    // to skip the surrounding entries.
    command->Context = New<PlayerListRequest>(std::move(callback), Friends, Friends);
    Friends->LastRefreshTime = Now();
    Service::ServerAPI->Sync(command);
}

void LeaderboardController::UpdateLeaders(PlanetVO* planetVO, OnUpdateData callback) {
    SendPlayerListRequest(PlayerListType::Leaders, planetVO, std::move(callback));
}

void LeaderboardController::UpdateTournamentLeaders(PlanetVO* planetVO, OnUpdateData callback) {
    if (!planetVO) {
        Service::Logger->Error("Tournament leaderboard requested without setting planetVO");
        return;
    }
    SendPlayerListRequest(PlayerListType::TournamentLeaders, planetVO, std::move(callback));
}

// Picks the lists first and sends nothing if there are none. A null planet becomes an empty uid,
// which means the global lists for Leaders and no lists for TournamentLeaders.
void LeaderboardController::SendPlayerListRequest(PlayerListType listType, PlanetVO* planetVO, OnUpdateData callback) {
    const std::string planetUid = planetVO ? planetVO->Uid() : std::string();
    const auto [list, nearby] = ChoosePlayerLists(listType, planetUid);
    if (!list) {
        // The callback has not been moved yet at this point, so it can still be told of the
        // failure.
        Report(callback, false);
        return;
    }
    auto* context = New<PlayerListRequest>(std::move(callback), list, nearby);
    // The branches differ only in the command type. Both use the same request, context and
    // handlers, so a change to one usually belongs in the other too.
    if (listType == PlayerListType::TournamentLeaders) {
        auto* command = New<GetTournamentLeaderboardPlayersCommand>(New<PlayerLeaderboardRequest>(planetUid));
        command->AddSuccessCallback(Bind(this, &LeaderboardController::OnPlayerListAnswer));
        command->AddFailureCallback(Bind(this, &LeaderboardController::OnPlayerListFailure));
        command->Context = context;
        list->LastRefreshTime = Now();
        Service::ServerAPI->Sync(command);
        return;
    }
    auto* command = New<GetLeaderboardPlayersCommand>(New<PlayerLeaderboardRequest>(planetUid));
    command->AddSuccessCallback(Bind(this, &LeaderboardController::OnPlayerListAnswer));
    command->AddFailureCallback(Bind(this, &LeaderboardController::OnPlayerListFailure));
    command->Context = context;
    list->LastRefreshTime = Now();
    Service::ServerAPI->Sync(command);
}

// The lists of a planet that had none when the content came in (a tournament begun since, a planet opened since)
// are made now, so that every planet's leaders can be shown.
std::pair<LeaderboardController::PlayerList*, LeaderboardController::PlayerList*>
LeaderboardController::ChoosePlayerLists(PlayerListType listType, const std::string& planetId) {
    switch (listType) {
        case PlayerListType::TournamentLeaders:
            if (planetId.empty()) {
                Service::Logger->Error("planetId value is null or empty in tournament leaderboard response handling");
                return {nullptr, nullptr};
            }
            if (!TournamentLeadersByPlanet.contains(planetId)) {
                AddTournamentLists(planetId);
            }
            // Both keys are known to exist here, so the lookups find lists rather than adding null
            // entries.
            return {TournamentLeadersByPlanet[planetId], TournamentLeadersNearMeByPlanet[planetId]};
        case PlayerListType::Leaders:
            if (planetId.empty()) {
                return {GlobalLeaders, GlobalNearMeLeaders};
            }
            if (!LeadersByPlanet.contains(planetId)) {
                LeadersByPlanet[planetId] = New<PlayerList>();
                LeadersNearMeByPlanet[planetId] = New<PlayerList>();
            }
            return {LeadersByPlanet[planetId], LeadersNearMeByPlanet[planetId]};
        case PlayerListType::Friends:
            return {Friends, Friends};
        default:
            return {nullptr, nullptr};
    }
}

// The common end of the friends, leaders and tournament requests. The context says which lists to
// fill, so the handler needs no list type. The callback comes last, when the lists are ready to be
// read.
void LeaderboardController::OnPlayerListAnswer(LeaderboardResponse* response, const Cookie& cookie) {
    auto* request = cookie.As<PlayerListRequest>();
    ParsePlayers(response->TopData, request->List);
    // For friends both point to one list, and parsing the surrounding entries would replace the
    // friends just read.
    if (request->Nearby != request->List) {
        ParsePlayers(response->SurroundingData, request->Nearby);
    }
    // Friends are sorted here by score; the other player lists keep the order in which the server
    // sent them.
    if (request->List == Friends) {
        SortByScore(Friends.Get());
    }
    Report(request->Callback, true);
}

void LeaderboardController::OnPlayerListFailure(uint32_t, const Cookie& cookie) {
    Report(cookie.As<PlayerListRequest>()->Callback, false);
}

// Rebuilds the target in the order of the entries and updates the cached record of each squad.
// featuredForm selects the parser that matches the shape of the entries. currentSquad may be null.
void LeaderboardController::ParseSquads(const std::optional<std::vector<Json>>& entries, SquadList* target,
                                        bool featuredForm, Squad* currentSquad) {
    // An empty answer keeps what was shown.
    if (!entries || entries->empty()) {
        return;
    }
    target->List.clear();
    for (const Json& entry : *entries) {
        // An entry without a text id can't be matched to a cached record, so it is skipped while
        // the rest are still read.
        if (!entry.IsObject() || !entry["_id"].IsString()) {
            continue;
        }
        const std::string id = entry["_id"].AsString();
        Squad* squad = GetOrCreateSquad(id);
        if (featuredForm) {
            squad->FromFeaturedObject(entry);
        } else {
            squad->FromLeaderboardObject(entry);
        }
        // A squad without members is left out of the list, but its record stays in the cache. If
        // three entries have 12, 0 and 5 members, the list gets the first and the third.
        if (squad->MemberCount > 0) {
            target->List.emplace_back(squad);
        }
        // Compared by id and independent of the member check above. The flag is raised here but
        // not lowered; for TopSquads, OnEvent lowers it when the player leaves the squad.
        if (currentSquad && id == currentSquad->SquadID) {
            target->AlwaysRefresh = true;
        }
    }
}

// The player counterpart of ParseSquads: the old entries go only once there are new ones to read,
// and entries without a text id are skipped.
void LeaderboardController::ParsePlayers(const std::optional<std::vector<Json>>& entries, PlayerList* target) {
    if (!entries || entries->empty()) {
        return;
    }
    target->List.clear();
    for (const Json& entry : *entries) {
        if (!entry.IsObject() || !entry["_id"].IsString()) {
            continue;
        }
        PlayerLBEntity* player = GetOrCreatePlayer(entry["_id"].AsString());
        // A player whose entry fails to parse is left out of the list, though the record made or
        // found for the id remains in the cache.
        if (!player->FromObject(entry)) {
            Service::Logger->Warn("Player Leaderboard Entry Failed to parse.");
            continue;
        }
        target->List.emplace_back(player);
        // Finding the current player exempts this list from the throttle, so the player's own
        // standing can be fetched at any time.
        if (player->PlayerID == CurrentPlayerId()) {
            target->AlwaysRefresh = true;
        }
    }
}

// Highest score first. The difference of two scores overflows near the ends of the range, so the keys are compared.
void LeaderboardController::SortByScore(SquadList* list) {
    // The sort is stable, so equal scores keep their order from the answer: 50, 80, 50 becomes 80,
    // then the first 50, then the second.
    std::ranges::stable_sort(list->List, std::greater<>(), [](const Ref<Squad>& squad) { return squad->BattleScore; });
}

void LeaderboardController::SortByScore(PlayerList* list) {
    std::ranges::stable_sort(list->List, std::greater<>(),
                             [](const Ref<PlayerLBEntity>& player) { return player->BattleScore; });
}

// Keeps the throttle exemption of TopSquads in step with the player's squad between fetches. After
// leaving, the list follows the ordinary throttle again.
EatResponse LeaderboardController::OnEvent(EventId id, const Cookie&) {
    if (id == EventId::SquadLeft) {
        TopSquads->AlwaysRefresh = false;
    } else if (id == EventId::SquadJoinedByCurrentPlayer) {
        Squad* own = CurrentSquad();
        // Compares objects, not ids, so it matches only when the current squad is the same shared
        // record that the list holds.
        if (own && std::ranges::any_of(TopSquads->List, [own](const Ref<Squad>& listed) { return listed == own; })) {
            TopSquads->AlwaysRefresh = true;
        }
    }
    return EatResponse::NotEaten;
}

NeighborVisitManager::NeighborVisitManager() {
    Service::NeighborVisitManager = this;
}

// The flag set here must be cleared on every way out: by a failure, by an answer without content,
// or on arrival. If one of them missed it, all later visits would be ignored.
void NeighborVisitManager::VisitNeighbor(const std::string& neighborId) {
    if (processing) {
        return;
    }
    processing = true;
    ProcessingScreen::Show();
    auto* command = New<VisitNeighborCommand>(New<VisitNeighborRequest>(neighborId));
    command->AddSuccessCallback(Bind(this, &NeighborVisitManager::OnVisitNeighborSuccess));
    command->AddFailureCallback(Bind(this, &NeighborVisitManager::OnVisitNeighborFailure));
    Service::ServerAPI->Sync(command);
}

// Turns the answer into a player record, publishes it, and starts the journey. The flag stays set
// when this returns, because the visit ends only in OnTransitionComplete.
void NeighborVisitManager::OnVisitNeighborSuccess(VisitNeighborResponse* response, const Cookie&) {
    ProcessingScreen::Hide();
    if (!response) {
        processing = false;
        return;
    }
    // A new record is built for each visit, so nothing from the previous neighbour carries over.
    auto* neighbor = New<GamePlayer>();
    neighbor->SetPlayerName(response->Name);
    neighbor->SetFaction(response->Faction);
    neighbor->Map = response->MapData;
    neighbor->Inventory = response->InventoryData;
    neighbor->SetAttackRating(response->AttackRating);
    neighbor->SetDefenseRating(response->DefenseRating);
    neighbor->AttacksWon = response->AttacksWon;
    neighbor->DefensesWon = response->DefensesWon;
    neighbor->Squad = response->Squad;
    neighbor->UnlockedLevels = response->UpgradesData;
    // Set before the transition starts, so the neighbour's data is already in place when the visit
    // state is entered.
    NeighborPlayer = neighbor;
    NeighborSquadTroops = response->SquadTroops;

    auto* loader = New<NeighborMapDataLoader>(response);
    auto* visitState = New<NeighborVisitState>();
    const TransitionCompleteDelegate onArrival = Bind(this, &NeighborVisitManager::OnTransitionComplete);
    GameStateMachine* states = Service::GameStateMachine;
    AbstractTransition* transition = nullptr;
    // The transition must suit the place the player is leaving: the galaxy map, the war board, or
    // otherwise a world. The visit state, the map loader and the arrival callback are the same in
    // all three cases.
    if (states->IsIn<GalaxyState>()) {
        transition = New<GalaxyMapToBaseTransition>(visitState, loader, onArrival, false, false);
    } else if (states->IsIn<WarBoardState>()) {
        transition = New<WarboardToWarbaseTransition>(visitState, loader, onArrival, false, false);
    } else {
        transition = New<WorldToWorldTransition>(visitState, loader, onArrival, false, true);
    }
    Service::WorldTransitioner->StartTransition(transition);
}

// No transition was started, so both the processing screen and the flag are reset here, and the
// player can try again at once.
void NeighborVisitManager::OnVisitNeighborFailure(uint32_t, const Cookie&) {
    ProcessingScreen::Hide();
    processing = false;
}

// Runs on arrival by any of the three transitions; from here on another neighbour can be visited,
// even from within this visit.
void NeighborVisitManager::OnTransitionComplete() {
    processing = false;
}

}  // namespace kelvos
