#pragma once

#include "runtime/engine/scene/SceneObject.h"

namespace kelvos::engine {

class Component;
class EngineObject;
class LoadContext;
class PropertyBag;
class SceneObject;

// The type names that bundles may use. The engine's own are always there; the widgets and the game
// add theirs before the first bundle is loaded. Registering a name again replaces it.
namespace AssetTypes {

using AssetFactory = EngineObject* (*)(const PropertyBag& properties, LoadContext& context);
using ComponentFactory = Component* (*)(SceneObject& object);

void RegisterAsset(const std::string& type, AssetFactory factory);
void RegisterComponent(const std::string& type, ComponentFactory factory);

// T reads its bag in Component::OnLoad.
template <class T>
void RegisterComponent(const std::string& type) {
    RegisterComponent(type, [](SceneObject& object) -> Component* { return object.AddComponent<T>(); });
}

// Null for an unknown name.
AssetFactory FindAssetFactory(const std::string& type);
ComponentFactory FindComponentFactory(const std::string& type);

}  // namespace AssetTypes

}  // namespace kelvos::engine
