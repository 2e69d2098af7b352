/*
 * Keeps two tables from type name to factory function, one for assets and one for components of
 * scene objects. Each table is created with the engine's own names at its first use, be that a
 * registration or a lookup, and registrations write into the same table that the Find functions
 * read.
 */
#include "runtime/engine/assets/AssetTypes.h"

#include "runtime/engine/animation/AnimationClip.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/animation/AnimatorController.h"
#include "runtime/engine/animation/ClipPlayer.h"
#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/assets/AssetBundle.h"
#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/io/Audio.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Mesh.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/render/Texture.h"
#include "runtime/engine/render/TrailRenderer.h"
#include "runtime/engine/scene/BoxCollider.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/EngineObject.h"

namespace kelvos::engine::AssetTypes {
namespace {

// Gives each component type a plain function whose address fits ComponentFactory, which a member
// template of SceneObject cannot do itself.
template <class T>
Component* AddComponentOfType(SceneObject& object) {
    return object.AddComponent<T>();
}

EngineObject* LoadObjectTree(const PropertyBag& properties, LoadContext& context) {
    return context.BuildObject(properties);
}

EngineObject* LoadTextAsset(const PropertyBag& properties, LoadContext&) {
    return New<TextAsset>(properties.GetText("data"));
}

std::map<std::string, AssetFactory>& AssetFactories() {
    // A local static is built on the first call, so a registration made while another source
    // file's statics are initialized still finds the table ready.
    static std::map<std::string, AssetFactory> factories = {
        {"animator", &AnimatorController::Load},
        {"bytes", &LoadTextAsset},
        {"clip", &AnimationClip::Load},
        {"material", &Material::Load},
        {"mesh", &Mesh::Load},
        {"object", &LoadObjectTree},
        {"shader", &Shader::Load},
        {"sound", &AudioClip::Load},
        {"texture", &Texture2D::Load},
    };
    return factories;
}

std::map<std::string, ComponentFactory>& ComponentFactories() {
    // Keys are compared exactly: "Animator" here and "animator" among the assets are different
    // names.
    static std::map<std::string, ComponentFactory> factories = {
        {"Animator", &AddComponentOfType<Animator>},
        {"BoxCollider", &AddComponentOfType<BoxCollider>},
        {"Camera", &AddComponentOfType<Camera>},
        {"ClipPlayer", &AddComponentOfType<ClipPlayer>},
        {"MeshFilter", &AddComponentOfType<MeshFilter>},
        {"MeshRenderer", &AddComponentOfType<MeshRenderer>},
        {"ParticleSystem", &AddComponentOfType<ParticleSystem>},
        {"TrailRenderer", &AddComponentOfType<TrailRenderer>},
    };
    return factories;
}

}  // namespace

void RegisterAsset(const std::string& type, AssetFactory factory) {
    // Assignment covers both a new name and a known one; emplace would keep the old factory.
    AssetFactories()[type] = factory;
}

void RegisterComponent(const std::string& type, ComponentFactory factory) {
    ComponentFactories()[type] = factory;
}

AssetFactory FindAssetFactory(const std::string& type) {
    // Using operator[] here would add an entry for each unknown name that is asked for.
    return GetOr(AssetFactories(), type);
}

ComponentFactory FindComponentFactory(const std::string& type) {
    return GetOr(ComponentFactories(), type);
}

}  // namespace kelvos::engine::AssetTypes
