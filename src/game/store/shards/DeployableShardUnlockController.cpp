#include "game/store/shards/DeployableShardUnlockController.h"

#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/store/ShardRecords.h"

namespace kelvos {

DeployableShardUnlockController::DeployableShardUnlockController() {
    Service::DeployableShardUnlockController = this;
}

int32_t DeployableShardUnlockController::GetShardAmount(const std::string& shardUid) const {
    return GetOr(Service::CurrentPlayer->Shards, shardUid);
}

int32_t DeployableShardUnlockController::GetCappedShards(const std::string&, int32_t, bool, const Counts*,
                                                         const Counts*) const {
    NotBuilt();
    return 0;
}

void DeployableShardUnlockController::GrantUnlockShards(const std::string&, int32_t) {
    NotBuilt();
}

void DeployableShardUnlockController::SpendDeployableShard(const std::string&, int32_t) {
    NotBuilt();
}

bool DeployableShardUnlockController::IsUIDForAShardUpgradableDeployable(const std::string&) const {
    NotBuilt();
    return false;
}

bool DeployableShardUnlockController::DoesUserHaveUpgradeShardRequirement(const IDeployableVO*) const {
    NotBuilt();
    return false;
}

bool DeployableShardUnlockController::DoesUserHaveAnyUpgradeableShardUnits() const {
    NotBuilt();
    return false;
}

IDeployableVO* DeployableShardUnlockController::GetDeployableVOFromShard(const ShardVO*) const {
    NotBuilt();
    return nullptr;
}

int32_t DeployableShardUnlockController::GetUpgradeLevelOfDeployable(const std::string&, const std::string&) const {
    NotBuilt();
    return 0;
}

int32_t DeployableShardUnlockController::GetUpgradeQualityForDeployable(const IDeployableVO*) const {
    NotBuilt();
    return 0;
}

int32_t DeployableShardUnlockController::GetUpgradeQualityForDeployableUID(const std::string&) const {
    NotBuilt();
    return 0;
}

}  // namespace kelvos
