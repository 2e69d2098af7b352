#include "game/store/shards/ShardShopController.h"

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/ShardShopData.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

ShardShopController::ShardShopController() {
    Service::ShardShopController = this;
}

void ShardShopController::GetOffering(Delegate<void()> callback, bool) {
    NotBuilt();
    callback();
}

bool ShardShopController::IsShardShopUnlocked() const {
    NotBuilt();
    return false;
}

void ShardShopController::SaveShardShopExpiration() {
    NotBuilt();
}

ShardShopViewTO* ShardShopController::GenerateViewTO(int32_t, CurrentPlayer*, ShardShopData*) {
    NotBuilt();
    return nullptr;
}

ShardShopViewModule::ShardShopViewModule(StoreScreen*) {
    NotBuilt();
}

void ShardShopViewModule::Show(ShardShopViewTO*) {
    NotBuilt();
}

void ShardShopViewModule::Hide() {
    NotBuilt();
}

bool ShardShopViewModule::IsModalVisible() const {
    NotBuilt();
    return false;
}

void ShardShopViewModule::Destroy() {
    NotBuilt();
}

}  // namespace kelvos
