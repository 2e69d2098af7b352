/*
 * Resolves shader names to preset settings and keeps the values that all materials share. Find
 * hands out one shared instance per preset, whereas Load makes a separate one for each bundle
 * asset. The globals live in a single static object that ResetGlobals replaces as a whole.
 */
#include "runtime/engine/render/Shader.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/render/ShaderPresets.h"
#include "runtime/engine/render/Texture.h"

namespace kelvos::engine {

namespace {

constexpr std::string_view OWN_NAME_PREFIX = "Custom/";

struct ShaderGlobals {
    std::map<std::string, Color> colors;
    std::map<std::string, float> floats;
    Ref<Texture> reflection;
    float reflectionIntensity = 1.0f;
    std::map<std::string, Ref<Shader>> shaders;  // By own name; made when first asked for.
};

ShaderGlobals& Globals() {
    static ShaderGlobals globals;
    return globals;
}

}  // namespace

Shader::Shader(std::string name, ShaderPreset preset) : EngineObject(std::move(name)), preset(std::move(preset)) {}

Shader* Shader::Find(std::string_view name) {
    const NamedShaderPreset* found = FindShaderPreset(name);
    if (!found) {
        return nullptr;
    }
    // Keyed by the preset's own name, so both names of a preset lead to one instance. A new entry
    // starts empty and is filled below, as is one whose shader has been destroyed.
    Ref<Shader>& shader = Globals().shaders[found->ownName];
    if (!IsAlive(shader)) {
        shader = New<Shader>(found->ownName, found->preset);
    }
    return shader;
}

EngineObject* Shader::Load(const PropertyBag& properties, LoadContext& context) {
    // An instance of its own, since a bundle may destroy its assets.
    if (const NamedShaderPreset* same = FindShaderPreset(context.AssetName())) {
        return New<Shader>(same->ownName, same->preset);
    }
    // Reached only when the asset's name is no preset. An asset "Lava" with a known `preset`
    // becomes "Custom/Lava" with that preset's settings; with an unknown one, loading gives null.
    const NamedShaderPreset* like = FindShaderPreset(properties.GetText("preset"));
    return like ? New<Shader>(Concat(OWN_NAME_PREFIX, context.AssetName()), like->preset) : nullptr;
}

void Shader::SetGlobalColor(const std::string& property, Color value) {
    Globals().colors[property] = value;
}

void Shader::SetGlobalFloat(const std::string& property, float value) {
    Globals().floats[property] = value;
}

Color Shader::GetGlobalColor(const std::string& property) {
    // Grey is neutral for the planet's light, so surfaces keep their colours until the game sets
    // it. Other unset colours are clear.
    return GetOr(Globals().colors, property, property.starts_with("_PL_") ? Color::Gray() : Color::Clear());
}

float Shader::GetGlobalFloat(const std::string& property) {
    return GetOr(Globals().floats, property);
}

void Shader::SetCustomReflection(Texture* cubeMap, float intensity) {
    Globals().reflection = cubeMap;
    Globals().reflectionIntensity = intensity;
}

Texture* Shader::CustomReflection() {
    return Globals().reflection;
}

float Shader::ReflectionIntensity() {
    return Globals().reflectionIntensity;
}

void Shader::ResetGlobals() {
    // Also forgets the shared shaders, so the next Find makes new instances, and puts the
    // reflection intensity back to 1.
    Globals() = {};
}

}  // namespace kelvos::engine
