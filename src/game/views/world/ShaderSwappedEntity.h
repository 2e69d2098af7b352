#pragma once

#include "game/views/world/ShaderSwappedAsset.h"

namespace kelvos::engine {
class Material;
class Renderer;
class Shader;
}  // namespace kelvos::engine

namespace kelvos {

class SmartEntity;

// A shader swap on an entity's model. Parts that were merged into a combined mesh draw themselves
// again while the swap lasts.
class ShaderSwappedEntity : public ShaderSwappedAsset {
public:
    ShaderSwappedEntity(SmartEntity* entity, std::string shaderName);

    SmartEntity* Entity() const;

protected:
    void OnCreated() override;
    void EnsureMaterialForRenderer(engine::Renderer* renderer, engine::Shader* shader) override;
    void RestoreMaterialForRenderer(engine::Renderer* renderer) override;

private:
    Ref<SmartEntity> entity;
    std::string entityShaderName;
};

// The outline of a selected building.
class OutlinedEntity final : public ShaderSwappedEntity {
public:
    explicit OutlinedEntity(SmartEntity* entity);

protected:
    void SetMaterialCustomProperties(engine::Material* material) override;
};

// The glow of a building that an active perk affects.
class PerkHighlightedEntity final : public ShaderSwappedEntity {
public:
    explicit PerkHighlightedEntity(SmartEntity* entity);

protected:
    void SetMaterialCustomProperties(engine::Material* material) override;
};

}  // namespace kelvos
