#pragma once

#include "game/core/EventId.h"
#include "game/core/time/TimeObservers.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos::engine {
class Animator;
class EngineObject;
class GameObject;
class Material;
class SceneObject;
class Transform;
}  // namespace kelvos::engine

namespace kelvos {

class IUnlockableVO;

// A celebration that shows a model on an animated display rig, with texts and a continue button over it.
//
// The rig brings its own camera and stands far above the playing field. The layout, the rig and
// the model load one after the other; the continue button works as soon as the layout is there.
class RigCelebrationScreen : public ScreenBase, public virtual IViewFrameTimeObserver {
public:
    void OnDestroyElement() override;
    void OnViewFrameTime(float dt) override;
    void Close(const Cookie& modalResult) override;

protected:
    struct RigSetup {
        std::string rigAsset;
        float rigHeight = 0.0f;
        std::string mountName;
        EventId playedEvent;
    };

    RigCelebrationScreen(const std::string& assetName, RigSetup setup);

    void OnScreenLoaded() override;

    virtual void InitLabels() = 0;
    // Called once, just before the model is requested.
    virtual std::string PrepareModelAsset() = 0;
    // The model is there. An override that needs further assets calls Arrange when it has them.
    virtual void OnModelReady() { Arrange(); }
    virtual void PlaceModel(engine::SceneObject* placed) = 0;
    virtual bool KeepsShadow() const { return false; }
    // The last chance to change the rig before its animation starts. The animator may be null.
    virtual void BeforeShow(engine::Animator* /*animator*/) {}

    void Arrange();
    engine::SceneObject* FindInRig(const std::string& name) const;
    static engine::SceneObject* Instantiate(engine::EngineObject* asset);
    static void Place(engine::SceneObject* object, Vec3 position, Vec3 eulerAngles, Vec3 scale);
    static void PlaceAsUnlockIcon(engine::SceneObject* placed, IUnlockableVO* record);

    const ElementScope ui{this};

private:
    void OnRigLoaded(engine::EngineObject* asset, const Cookie& cookie);
    void OnModelLoaded(engine::EngineObject* asset, const Cookie& cookie);
    bool OutlineModel();
    void FadeModel();
    void OnContinueClicked();

    RigSetup rigSetup;
    AssetHandle rigHandle{};
    AssetHandle modelHandle{};
    Ref<engine::SceneObject> rig;
    Ref<engine::SceneObject> model;
    Ref<engine::SceneObject> shadow;
    std::vector<Ref<engine::Material>> outLineMatList;
};

}  // namespace kelvos
