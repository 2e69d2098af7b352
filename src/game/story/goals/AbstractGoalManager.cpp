/*
 * Runs the fixed sequences shared by goal managers: start-up, rebuilding the processors after a
 * move, refreshing from the server and granting a claimed crate. The goal-specific steps are
 * virtual hooks that do nothing until a concrete manager overrides them.
 */
#include "game/story/goals/AbstractGoalManager.h"

#include "game/core/Service.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/server/commands/CrateCommands.h"
#include "game/store/crates/InventoryCrateRewardController.h"

namespace kelvos {

void AbstractGoalManager::OnCreated() {
    Object::OnCreated();
    Login();
}

// Verification comes before FillProcessorMap, so an override of the latter can count on goals
// already checked.
void AbstractGoalManager::Login() {
    VerifyCurrentGoalsAgainstMeta();
    FillProcessorMap();
}

void AbstractGoalManager::Relocate() {
    ClearProcessorMap(false);
    FillProcessorMap();
}

void AbstractGoalManager::Progress(BaseGoalProcessor* processor, int32_t amount) {
    // The empty cookie tells the manager that no event data came with this amount.
    Progress(processor, amount, Cookie());
}

void AbstractGoalManager::RefreshFromServer() {
    retryCount = 0;
    AttemptRefreshFromServer();
}

bool AbstractGoalManager::ClaimCallback(CrateDataResponse* response, const Cookie&) {
    if (!response || !response->CrateDataTO) {
        return false;
    }
    const std::vector<std::string> supplies = GameUtils::GetResolvedSupplyIdList(response->CrateDataTO.Get());
    return Service::InventoryCrateRewardController->GrantInventoryCrateReward(supplies, response->CrateDataTO.Get()) !=
           nullptr;
}

}  // namespace kelvos
