#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos::engine {
class Material;
}  // namespace kelvos::engine

namespace kelvos {

class SmartEntity;

// Shifts the number decal on each starport to suit its level.
class StarportDecalManager final : public Object, public virtual IEventObserver {
public:
    StarportDecalManager();

    void SetStarportDecal(SmartEntity* entity);
    void DestroyMaterials();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    std::vector<Ref<engine::Material>> decalMaterials;
};

}  // namespace kelvos
