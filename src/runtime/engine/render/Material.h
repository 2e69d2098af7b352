#pragma once

#include "runtime/engine/scene/EngineObject.h"

namespace kelvos::engine {

class LoadContext;
class PropertyBag;
class Shader;
class Texture;

// A shader with values for its properties. Any property may be set; a shader ignores what it does not use.
//
// In a bundle: "material" with `shader` (a name that Shader::Find knows), optionally `texture` (the
// main texture), `color`, `textureScale`, `textureOffset` and `queue`, and any further property under
// its own name, which begins with "_": a number, a colour, or a texture.
class Material final : public EngineObject {
public:
    static constexpr const char* MAIN_COLOR = "_Color";
    static constexpr const char* MAIN_TEXTURE = "_MainTex";

    // Named after its shader. Without one it draws nothing.
    explicit Material(Shader* shader);
    Material(const Material&) = default;

    static EngineObject* Load(const PropertyBag& properties, LoadContext& context);
    // A copy with the same name.
    Material* Clone() const;

    Shader* GetShader() const { return shader; }
    // The properties stay as they are.
    void SetShader(Shader* value);
    void CopyPropertiesFrom(const Material* source);

    // Whether the property has been given a value, or is the tint of the shader.
    bool HasProperty(std::string_view property) const;
    bool HasValue(std::string_view property) const { return FindProperty(property) != nullptr; }
    float GetFloat(std::string_view property, float fallback = 0.0f) const;
    Color GetColor(std::string_view property, Color fallback = Color::White()) const;
    Vec4 GetVector(std::string_view property, Vec4 fallback = {}) const;
    Texture* GetTexture(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    void SetColor(std::string_view property, Color value);
    void SetVector(std::string_view property, Vec4 value);
    void SetTexture(std::string_view property, Texture* value);

    Color MainColor() const { return GetColor(MAIN_COLOR); }
    void SetMainColor(Color value) { SetColor(MAIN_COLOR, value); }
    Texture* MainTexture() const { return GetTexture(MAIN_TEXTURE); }
    void SetMainTexture(Texture* value) { SetTexture(MAIN_TEXTURE, value); }

    // Lower queues draw first. The shader's, unless one was set.
    int32_t RenderQueue() const;
    void SetRenderQueue(int32_t value) { queue = value; }

    Vec2 MainTextureScale = Vec2::One();
    Vec2 MainTextureOffset;

private:
    struct Property {
        std::string name;
        Vec4 value;
        Ref<Texture> texture;
    };

    const Property* FindProperty(std::string_view property) const;
    Property& EnsureProperty(std::string_view property);

    Ref<Shader> shader;
    std::vector<Property> properties;
    std::optional<int32_t> queue;
};

}  // namespace kelvos::engine
