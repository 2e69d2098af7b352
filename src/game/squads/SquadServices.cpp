#include "game/squads/SquadServices.h"

#include "game/core/Service.h"
#include "game/squads/records/PlayerLBEntity.h"
#include "game/squads/records/Squad.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/ui/screens/UnbuiltScreen.h"

namespace kelvos {

LeaderboardController::LeaderboardController() {
    Service::LeaderboardController = this;
}

void LeaderboardController::InitLeaderBoardListForPlanet() {
    NotBuilt();
}

Squad* LeaderboardController::GetOrCreateSquad(const std::string& squadId) {
    Ref<Squad>& squad = cachedSquads[squadId];
    if (!squad) {
        squad = New<Squad>(squadId);
    }
    return squad;
}

void LeaderboardController::UpdateFriends(const std::string&, Delegate<void()>, Delegate<void()> onFailure) {
    NotBuilt();
    onFailure();
}

std::vector<PlayerLBEntity*> LeaderboardController::FriendsLeaders() const {
    NotBuilt();
    return {};
}

void LeaderboardController::ClearFriendsLeaders() {
    NotBuilt();
}

NeighborVisitManager::NeighborVisitManager() {
    Service::NeighborVisitManager = this;
}

}  // namespace kelvos
