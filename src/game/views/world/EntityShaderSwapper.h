#pragma once

namespace kelvos {

class ShaderSwappedEntity;
class SmartEntity;

// Keeps at most one shader swap on each entity.
class EntityShaderSwapper final : public Object {
public:
    void Outline(SmartEntity* entity);
    void HighlightForPerk(SmartEntity* entity);
    // False when the entity had no swap.
    bool ResetToOriginal(SmartEntity* entity);
    std::vector<SmartEntity*> PerkHighlighted() const;

private:
    std::vector<Ref<ShaderSwappedEntity>> shaderSwappedEntities;
};

}  // namespace kelvos
