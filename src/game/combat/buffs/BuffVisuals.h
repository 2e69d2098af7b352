#pragma once

namespace kelvos::engine {
class Material;
class Renderer;
class Shader;
}  // namespace kelvos::engine

namespace kelvos {

class Buff;
class SmartEntity;

// Shows buffs as attached effects and swapped shaders. Nothing here feeds back into the simulation.
class BuffVisuals final : public Object {
public:
    void OnAddedBuff(Buff* buff, SmartEntity* entity);
    void OnRemovingBuff(Buff* buff, SmartEntity* entity);
    void SwapShadersForAppliedBuff(SmartEntity* entity, engine::Shader* shader);
    void RestoreShadersAfterBuff(SmartEntity* entity);
    // Gives every buffed building its own materials back.
    void RemoveBuffShaders();
    void Clear();

private:
    struct SwappedMaterial {
        Ref<engine::Material> original;
        Ref<engine::Material> copy;
    };

    void ShowEffect(Buff* buff, SmartEntity* entity);
    void ShowShader(Buff* buff, SmartEntity* entity);
    void SwapShader(engine::Renderer* renderer, engine::Shader* shader);

    OrderedMap<Ref<SmartEntity>, Ref<Buff>> shaderSwappedBuffs;
    // Renderers that shared a material share its swapped copy.
    std::vector<SwappedMaterial> shaderSwappedMaterials;
    OrderedMap<Ref<engine::Renderer>, Ref<engine::Material>> oldMaterials;
};

}  // namespace kelvos
