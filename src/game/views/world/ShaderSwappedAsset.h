#pragma once

namespace kelvos::engine {
class Material;
class Renderer;
class SceneObject;
class Shader;
}  // namespace kelvos::engine

namespace kelvos {

// Gives the selectable parts of a model another shader, and later their own materials back.
class ShaderSwappedAsset : public Object {
public:
    // Swaps at once.
    void Init(engine::SceneObject* target, const std::string& shader);
    // Swaps unless that is done; false when there is nothing to swap.
    bool EnsureMaterials();
    void RestoreMaterials();
    void DestroyShaderSwappedMaterials();
    void RemoveAppliedShader();
    // For a model that is being destroyed: frees the copies without restoring anything.
    void Cleanup();

protected:
    virtual void EnsureMaterialForRenderer(engine::Renderer* renderer, engine::Shader* shader);
    virtual void SetMaterialCustomProperties(engine::Material*) {}
    virtual void RestoreMaterialForRenderer(engine::Renderer* renderer);

    std::vector<Ref<engine::Material>> shaderSwappedMaterials;

private:
    Ref<engine::SceneObject> sceneObject;
    std::string shaderName;
    OrderedMap<int, Ref<engine::Material>> oldMaterials;  // by the instance id of each part
    std::vector<Ref<engine::Material>> sourceMaterials;   // what each swapped material is a copy of
};

// An outline around a model that is no entity.
class OutlinedAsset final : public ShaderSwappedAsset {
public:
    void Init(engine::SceneObject* target);
    void SetOutlineColor(Color color);
    void SetOutlineWidth(float width);
    void RemoveOutline();
};

}  // namespace kelvos
