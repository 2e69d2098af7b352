#pragma once

#include "game/staticdata/records/RecordEnums.h"

namespace kelvos::engine {
class RenderTexture;
}  // namespace kelvos::engine

namespace kelvos {

class CrateSupplyVO;
class EquipmentVO;
class GeometryProjector;
class ProjectorConfig;
class ShardVO;

// One reward of a crate that is being opened, with the picture of it.
class SupplyCrateTag final : public Object {
public:
    void CleanUp();

    Ref<CrateSupplyVO> CrateSupply;
    Ref<ProjectorConfig> Config;
    Ref<GeometryProjector> Projector;
    Ref<engine::RenderTexture> RenderTexture;
    ShardQuality ShardQuailty{};
    Ref<EquipmentVO> Equipment;
    Ref<ShardVO> UnlockShard;
};

}  // namespace kelvos
