/*
 * Shows a buff on an entity as an attached effect and, when its type names a shader, as a shader
 * swap on the model's renderers. While the entity has no model yet, the buff is registered with
 * the entity's buff component to be shown later. Three tables work together: the buff whose shader
 * an entity shows, the material each renderer had before any swap, and the copies that carry the
 * swapped shaders. Restoring puts a renderer's material back but leaves the last two tables
 * filled, so that later swaps can reuse them until Clear.
 */
#include "game/combat/buffs/BuffVisuals.h"

#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/rules/BattleRules.h"
#include "game/player/values/Buff.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/assets/GameShaders.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/BuffTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/views/fx/effects/FXManager.h"
#include "game/views/world/AssetMeshData.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

std::string MakeFXAttachmentTag(const std::string& buffId) {
    return Concat("BuffEffect_", buffId);
}

engine::SceneObject* BuffedModel(const SmartEntity* entity) {
    return entity->SceneObjectViewComp ? entity->SceneObjectViewComp->MainSceneObject() : nullptr;
}

// The offset comes from the record of the troop or building type, with the troop checked first. An
// entity that is neither gets a zero offset.
Vec3 DeduceBuffAssetOffset(const BuffTypeVO* type, const SmartEntity* entity) {
    const auto offsetOn = [&](const auto& record) {
        return type->OffsetType() == BuffAssetOffset::Top ? record->BuffAssetOffset() : record->BuffAssetBaseOffset();
    };
    if (entity->TroopComp) {
        return offsetOn(entity->TroopComp->TroopType);
    }
    return entity->BuildingComp ? offsetOn(entity->BuildingComp->BuildingType) : Vec3{};
}

// An entity that is neither building nor troop is not registered, so nothing is queued for it.
void ShowOnceLoaded(SmartEntity* entity, Buff* buff) {
    if (entity->BuildingComp) {
        entity->BuffComp->RegisterForVisualReAddOnBuilding(buff);
    } else if (entity->TroopComp) {
        entity->BuffComp->RegisterForVisualReAddOnTroop(buff);
    }
}

}  // namespace

void BuffVisuals::OnAddedBuff(Buff* buff, SmartEntity* entity) {
    ShowEffect(buff, entity);
    if (!buff->BuffType->ShaderName().empty()) {
        ShowShader(buff, entity);
    }
}

void BuffVisuals::ShowEffect(Buff* buff, SmartEntity* entity) {
    BuffTypeVO* type = buff->BuffType;
    const std::string nameFormat = GameUtils::GetVFXAssetForTarget(type, entity);
    if (nameFormat.empty() || !entity->SizeComp) {
        return;
    }
    if (!BuffedModel(entity)) {
        ShowOnceLoaded(entity, buff);
        return;
    }
    // The smaller side of the footprint fills the name's placeholder: an entity 4 wide and 3 deep
    // asks for the asset of size 3.
    const std::string assetName = Format(nameFormat, std::min(entity->SizeComp->Width, entity->SizeComp->Depth));
    const bool pinToCenterOfMass = type->OffsetType() == BuffAssetOffset::Top;
    Service::FXManager->CreateAndAttachFXToEntity(entity, assetName, MakeFXAttachmentTag(type->BuffID()), {},
                                                  pinToCenterOfMass, DeduceBuffAssetOffset(type, entity), true);
}

void BuffVisuals::ShowShader(Buff* buff, SmartEntity* entity) {
    Ref<Buff>& shown = shaderSwappedBuffs[entity];
    // On first use the lookup above has just made an empty entry, hence the null test. Only a
    // strictly lower priority is turned away: with SquadWars shown, SelfAbility returns here,
    // while another SquadWars buff takes over.
    if (shown && buff->VisualPriority < shown->VisualPriority) {
        return;
    }
    // Recorded even if the model is still missing, so that a weaker buff arriving in the meantime
    // loses to this one.
    shown = buff;
    if (!BuffedModel(entity)) {
        ShowOnceLoaded(entity, buff);
    } else if (engine::Shader* shader = Service::AssetManager->Shaders->GetShader(buff->BuffType->ShaderName())) {
        SwapShadersForAppliedBuff(entity, shader);
    }
}

void BuffVisuals::OnRemovingBuff(Buff* buff, SmartEntity* entity) {
    BuffTypeVO* type = buff->BuffType;
    if (entity->SizeComp && !GameUtils::GetVFXAssetForTarget(type, entity).empty()) {
        // The tag must be built from the buff's ID exactly as in ShowEffect, since it is what ties
        // the removal to the attached effect.
        Service::FXManager->StopParticlesAndRemoveAttachedFXFromEntity(entity, MakeFXAttachmentTag(type->BuffID()));
    }
    if (!type->ShaderName().empty()) {
        RestoreShadersAfterBuff(entity);
        shaderSwappedBuffs.erase(entity);
    }
}

void BuffVisuals::SwapShadersForAppliedBuff(SmartEntity* entity, engine::Shader* shader) {
    const engine::SceneObject* model = BuffedModel(entity);
    const AssetMeshData* meshData = model ? model->GetComponent<AssetMeshData>() : nullptr;
    if (!meshData) {
        Service::Logger->ErrorFormat("SwapShadersForAppliedBuff: {0} null", model ? "assetData" : "MainSceneObject");
        return;
    }
    for (engine::Renderer* renderer : meshData->SelectableRenderers()) {
        SwapShader(renderer, shader);
    }
}

void BuffVisuals::SwapShader(engine::Renderer* renderer, engine::Shader* shader) {
    engine::Material* original = renderer->SharedMaterial();
    if (!original) {
        Service::Logger->ErrorFormat("No material found on renderer for {0}, skipping buff application",
                                     renderer->GetSceneObject()->Name());
        return;
    }
    // A renderer that is already swapped holds a copy, so its first recorded material counts as
    // the original. Without this, a second buff would record the first buff's copy, and restoring
    // would bring back that buff's shader.
    if (const Ref<engine::Material>* beforeAnySwap = Find(oldMaterials, renderer)) {
        original = *beforeAnySwap;
    }
    oldMaterials[renderer] = original;

    // A copy is reused only if both the original and the shader agree. Five renderers with one
    // common material and the same shader thus need a single clone, while a second shader on that
    // material adds another.
    auto swapped = std::ranges::find_if(shaderSwappedMaterials, [&](const SwappedMaterial& entry) {
        return entry.original == original && entry.copy->GetShader() == shader;
    });
    if (swapped == shaderSwappedMaterials.end()) {
        // The insertion can move the vector's storage, so the iterator must be taken anew from its
        // result.
        swapped = shaderSwappedMaterials.insert(swapped, {original, original->Clone()});
        swapped->copy->SetShader(shader);
    }
    renderer->SetSharedMaterial(swapped->copy);
}

// Renderers without a recorded material were never swapped and stay as they are. The records are
// kept, so a later swap starts from the same original.
void BuffVisuals::RestoreShadersAfterBuff(SmartEntity* entity) {
    const engine::SceneObject* model = BuffedModel(entity);
    const AssetMeshData* meshData = model ? model->GetComponent<AssetMeshData>() : nullptr;
    if (!meshData) {
        return;
    }
    for (engine::Renderer* renderer : meshData->SelectableRenderers()) {
        if (const Ref<engine::Material>* original = Find(oldMaterials, renderer)) {
            renderer->SetSharedMaterial(*original);
        }
    }
}

// Covers buildings that carry at least one buff. Troops keep their swapped shaders, and attached
// effects stay in place.
void BuffVisuals::RemoveBuffShaders() {
    for (const auto& building : EntitiesOf(Service::EntityController->GetNodeList<BuildingNode>())) {
        if (building->BuffComp && !building->BuffComp->Buffs.empty()) {
            RestoreShadersAfterBuff(building);
            shaderSwappedBuffs.erase(building);
        }
    }
}

// Gives no renderer its material back. Restore first whatever must return to normal, because the
// originals are forgotten here.
void BuffVisuals::Clear() {
    shaderSwappedBuffs.clear();
    shaderSwappedMaterials.clear();
    oldMaterials.clear();
}

}  // namespace kelvos
