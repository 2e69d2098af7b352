#pragma once

#include "game/board/components/AssetComponent.h"

namespace kelvos::engine {
class Material;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class LinearSpline;
class TransportTypeVO;

// A ship that carries a newly trained troop across the base. Owns its model and shadow.
class TransportComponent final : public AssetComponent {
public:
    explicit TransportComponent(TransportTypeVO* transportType);

    void OnRemove() override;

    Ref<TransportTypeVO> TransportType;
    Ref<LinearSpline> Spline;
    Ref<engine::SceneObject> GameObj;
    Ref<engine::SceneObject> ShadowSceneObject;
    Ref<engine::Material> ShadowMaterial;
};

}  // namespace kelvos
