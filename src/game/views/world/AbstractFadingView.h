#pragma once

namespace kelvos::engine {
class Material;
class Renderer;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class MeterShaderComponent;
class SmartEntity;

// The cookie is the entity or the scene object that fades.
using FadingDelegate = Delegate<void(const Cookie& fadingObject)>;

// One model's fade to nothing. It never hides or destroys the model; the owner does on completion.
class AbstractFadingView : public Object {
public:
    // True when the fade is over.
    bool Fade(float dt);
    void Complete();

protected:
    AbstractFadingView(const Cookie& fadingObject, float delay, float fadeTime, FadingDelegate onStart,
                       FadingDelegate onComplete);

    Ref<engine::SceneObject> renderableSceneObject;
    Ref<MeterShaderComponent> meter;

private:
    bool EnsureMaterials();
    std::vector<engine::Renderer*> FadingRenderers() const;

    Cookie fadingObject;
    float delay;
    float fadeTime;
    float curTime = 0;
    FadingDelegate onStart;
    FadingDelegate onComplete;
    std::vector<Ref<engine::Material>> fadingMaterials;
    OrderedMap<int, Ref<engine::Material>> oldMaterials;  // by the instance id of each part
};

// Fades an entity's model, except for its meter.
class FadingEntity final : public AbstractFadingView {
public:
    FadingEntity(SmartEntity* entity, float delay, float fadeTime, FadingDelegate onStart, FadingDelegate onComplete);
};

// Fades a model that belongs to no entity.
class FadingSceneObject final : public AbstractFadingView {
public:
    FadingSceneObject(engine::SceneObject* sceneObject, float delay, float fadeTime, FadingDelegate onStart,
                      FadingDelegate onComplete);
};

}  // namespace kelvos
