/*
 * Keeps a material's values in a small list that is searched by name, where one entry can hold
 * both a vector and a texture. Floats and colours are stored as vectors, so the setters and
 * getters are thin conversions over EnsureProperty and FindProperty. Load fills the same list from
 * a bundle: first the plainly named settings, then the entries that begin with "_".
 */
#include "runtime/engine/render/Material.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/render/Texture.h"

namespace kelvos::engine {

namespace {

void LoadMaterialProperty(Material& material, const PropertyBag& properties, const PropertyBag::Entry& entry,
                          LoadContext& context) {
    const std::string& key = entry.key;
    // A colour is either a list of numbers or text such as "#FF8800". A single number is tested
    // first below, and what remains is taken as the name of a texture.
    const bool isColor =
        std::holds_alternative<PropertyBag::Numbers>(entry.value) || properties.GetText(key).starts_with('#');
    if (std::holds_alternative<double>(entry.value)) {
        material.SetFloat(key, properties.GetFloat(key));
    } else if (isColor) {
        material.SetColor(key, properties.GetColor(key));
    } else {
        material.SetTexture(key, context.GetAsset<Texture>(properties, key, "texture"));
    }
}

}  // namespace

Material::Material(Shader* shader) : EngineObject(shader ? shader->Name() : std::string()), shader(shader) {}

EngineObject* Material::Load(const PropertyBag& properties, LoadContext& context) {
    const std::string shaderName = properties.GetText("shader", "UnlitTexture_Index0");
    Shader* named = Shader::Find(shaderName);
    // Presets win over assets of the same name. If neither exists, the material is still made,
    // with no shader and an empty name.
    Material* material = New<Material>(named ? named : Cast<Shader>(context.FindAsset(shaderName)));
    if (properties.Has("color")) {
        material->SetMainColor(properties.GetColor("color"));
    }
    if (properties.Has("queue")) {
        material->SetRenderQueue(properties.GetInt("queue"));
    }
    // Runs whether or not a `texture` is given, so a loaded material has an entry for "_MainTex"
    // in any case.
    material->SetMainTexture(context.GetAsset<Texture>(properties, "texture", "texture"));
    material->MainTextureScale = properties.GetVec2("textureScale", Vec2::One());
    material->MainTextureOffset = properties.GetVec2("textureOffset");
    // Comes after the named settings, so a "_Color" given as a colour replaces `color`.
    for (const PropertyBag::Entry& entry : properties.Entries()) {
        if (entry.key.starts_with('_')) {
            LoadMaterialProperty(*material, properties, entry, context);
        }
    }
    return material;
}

// The copy has its own property list but refers to the same shader and textures.
Material* Material::Clone() const {
    return New<Material>(*this);
}

void Material::SetShader(Shader* value) {
    shader = value;
}

// Keeps this material's shader and name. The queue is copied even when the source has none set,
// which brings back the shader's queue here.
void Material::CopyPropertiesFrom(const Material* source) {
    if (!source) {
        return;
    }
    properties = source->properties;
    queue = source->queue;
    MainTextureScale = source->MainTextureScale;
    MainTextureOffset = source->MainTextureOffset;
}

// The shader's tint counts without a stored value, so this can be true where HasValue is false and
// GetColor gives its fallback.
bool Material::HasProperty(std::string_view property) const {
    return FindProperty(property) || (shader && shader->Preset().tintProperty == property);
}

// Reads the first component only: after SetColor it is the red part.
float Material::GetFloat(std::string_view property, float fallback) const {
    const Property* found = FindProperty(property);
    return found ? found->value.x : fallback;
}

Color Material::GetColor(std::string_view property, Color fallback) const {
    const Property* found = FindProperty(property);
    return found ? Color(found->value.x, found->value.y, found->value.z, found->value.w) : fallback;
}

Vec4 Material::GetVector(std::string_view property, Vec4 fallback) const {
    const Property* found = FindProperty(property);
    return found ? found->value : fallback;
}

Texture* Material::GetTexture(std::string_view property) const {
    const Property* found = FindProperty(property);
    return found ? found->texture.Get() : nullptr;
}

// Fills all four components, so 0.5 reads back through GetColor as half grey with alpha 0.5.
void Material::SetFloat(std::string_view property, float value) {
    SetVector(property, {value, value, value, value});
}

void Material::SetColor(std::string_view property, Color value) {
    SetVector(property, {value.r, value.g, value.b, value.a});
}

// Leaves the entry's texture alone, as SetTexture leaves its vector.
void Material::SetVector(std::string_view property, Vec4 value) {
    EnsureProperty(property).value = value;
}

void Material::SetTexture(std::string_view property, Texture* value) {
    EnsureProperty(property).texture = value;
}

// The material's own queue comes first, then the shader's, then 2000 when there is no shader.
int32_t Material::RenderQueue() const {
    return queue.value_or(shader ? shader->Preset().queue : ShaderPreset::QUEUE_OPAQUE);
}

const Material::Property* Material::FindProperty(std::string_view property) const {
    for (const Property& candidate : properties) {
        if (candidate.name == property) {
            return &candidate;
        }
    }
    return nullptr;
}

// The reference holds only until another property is added, because the vector may then move its
// entries.
Material::Property& Material::EnsureProperty(std::string_view property) {
    if (const Property* found = FindProperty(property)) {
        // The search returns a const pointer; its distance from the start gives the index of the
        // writable entry.
        return properties[found - properties.data()];
    }
    return properties.emplace_back(Property{.name = std::string(property)});
}

}  // namespace kelvos::engine
