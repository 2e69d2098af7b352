#pragma once

#include "game/core/entities/Entity.h"
#include "game/startup/assets/AssetHandle.h"

namespace kelvos {

// Names the model that the entity view manager loads, and keeps the handles of that load.
class AssetComponent : public ComponentBase {
public:
    explicit AssetComponent(std::string assetName) : AssetName(std::move(assetName)) {}

    std::string AssetName;
    std::string RequestedAssetName;
    AssetHandle RequestedAssetHandle{};
    std::vector<AssetHandle> AddOnsAssetHandles;
};

}  // namespace kelvos
