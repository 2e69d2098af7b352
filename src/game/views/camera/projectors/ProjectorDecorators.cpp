/*
 * Adjusts a loaded model in a chain of links before the innermost renderer takes its picture.
 * Render applies a link's own change first and then calls inward, so the outermost link acts first
 * and the model is finished when the camera is set up. PostRender and Destroy travel the same way.
 * Links that change materials work on copies, which they keep until Destroy, and the turning link
 * also listens to frame time until then.
 */
#include "game/views/camera/projectors/ProjectorDecorators.h"

#include "game/board/views/MeterShaderComponent.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/scene/SceneUtils.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/player/GameConstants.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/assets/GameShaders.h"
#include "game/views/camera/projectors/ProjectorConfig.h"
#include "game/views/camera/projectors/ProjectorUtils.h"
#include "game/views/world/AssetMeshData.h"
#include "game/views/world/EntityViewManager.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/animation/ClipPlayer.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Picture.h"

namespace kelvos {

namespace {

// These names must match the parameters in the shaders and the animator exactly. A material that
// lacks either outline name is skipped.
constexpr const char* OUTLINE_OUTER_PARAM = "_Outline";
constexpr const char* OUTLINE_INNER_PARAM = "_OutlineInnerWidth";
constexpr const char* MOTIVATION_PARAM = "Motivation";

// The shaders that the time of day colours.
const std::vector<std::string> TOD_SHADER_SWAP_LIST = {
    "Custom/Unlit_Texture_Planet_1Color",
    "Custom/Unlit_Texture_Planet_2Color",
    "Custom/Indexed/ShadowMultiplyPlanetColor_Index-1",
    "Custom/Unlit_Texture_Planet_2Color_Mask",
    "Custom/Flag",
    "Custom/TimeOffsetBlend",
    "Custom/Terrain/GroundPL_Index0",
    "Custom/Terrain/GroundPlanetaryVertexColor_Index0",
    "Custom/Terrain/GroundPlanetaryVertexColor_Index-10",
    "Custom/Indexed/ShadowMultiplyPlanetColor_Index0",
    "Custom/PL_2Color_Vertex_Alpha",
};

}  // namespace

ProjectorDecorator::ProjectorDecorator(IProjectorRenderer* baseRenderer) : baseRenderer(baseRenderer) {}

void ProjectorDecorator::Render(ProjectorConfig* config) {
    // MainAsset is dereferenced just below, so AssetReady has to be checked first. Before the
    // model is ready neither the change nor the inner Render happens.
    if (config->AssetReady && baseRenderer) {
        Decorate(*config, *config->MainAsset);
        baseRenderer->Render(config);
    }
}

void ProjectorDecorator::PostRender(ProjectorConfig* config) {
    if (baseRenderer) {
        baseRenderer->PostRender(config);
    }
}

void ProjectorDecorator::Destroy() {
    if (baseRenderer) {
        // The link is cleared before the inner Destroy runs, so a second Destroy does not reach
        // the inner renderer again, and a late Render stops at the null check.
        std::exchange(baseRenderer, nullptr)->Destroy();
    }
}

bool ProjectorDecorator::DoesRenderTextureNeedReload() const {
    return baseRenderer && baseRenderer->DoesRenderTextureNeedReload();
}

widgets::Picture* ProjectorDecorator::GetProjectorUITexture() const {
    return baseRenderer ? baseRenderer->GetProjectorUITexture() : nullptr;
}

void ProjectorMeterDecorator::Decorate(const ProjectorConfig& config, engine::SceneObject& model) {
    // A null meter leaves the model as it is, and the inner render still follows.
    if (MeterShaderComponent* meter = Service::EntityViewManager->CreateMeterShaderComponentIfApplicable(&model)) {
        meter->UpdatePercentage(config.MeterValue);
    }
}

void ProjectorOutlineDecorator::SetOutline(engine::SceneObject& model, float outer, float inner, bool includeInactive) {
    for (const engine::Renderer* renderer : model.GetComponentsInChildren<engine::Renderer>(includeInactive)) {
        // This writes to the shared material, so the widths show on whatever else uses it. In the
        // projector's chain the shader swap link lies further out and has already given the mesh
        // renderers their copies.
        engine::Material* material = renderer->SharedMaterial();
        if (material && material->HasProperty(OUTLINE_OUTER_PARAM) && material->HasProperty(OUTLINE_INNER_PARAM)) {
            material->SetFloat(OUTLINE_OUTER_PARAM, outer);
            material->SetFloat(OUTLINE_INNER_PARAM, inner);
        }
    }
}

void ProjectorOutlineDecorator::Decorate(const ProjectorConfig& config, engine::SceneObject& model) {
    // With the outline off, zero is written rather than nothing, which clears widths left by an
    // earlier render.
    SetOutline(model, config.Outline ? config.OutlineOuter : 0.0f, config.Outline ? config.OutlineInner : 0.0f, false);
}

void ProjectorTurretDecorator::Decorate(const ProjectorConfig& config, engine::SceneObject& model) {
    if (engine::SceneObject* tracker = model.FindDescendant(config.TrackerName)) {
        // The angle is set, not added, so rendering again leaves the gun at -90 degrees instead of
        // turning it further.
        tracker->SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
    }
}

engine::Material* ProjectorMaterialDecorator::UnshareMaterial(engine::Renderer& renderer,
                                                              const std::string& ownerName) {
    // Two renderers that share material A end up sharing one copy. The first makes copy B and
    // records the pair (A, B); the second finds A as a source and gets B. On the next render both
    // hold B, which is found as a copy, so no copy of a copy is made.
    engine::Material* source = renderer.SharedMaterial();
    if (!source) {
        Service::Logger->ErrorFormat("sharedMaterial missing on {0}", ownerName);
        return nullptr;
    }
    // On a second render the renderer has its copy already.
    const auto known = std::ranges::find_if(
        materialCopies, [source](const Copy& made) { return made.source == source || made.copy == source; });
    if (known != materialCopies.end()) {
        renderer.SetSharedMaterial(known->copy);
        return known->copy;
    }
    engine::Material* copy = SceneUtils::CreateMaterial(source->GetShader());
    copy->CopyPropertiesFrom(source);
    renderer.SetOwnMaterial(copy);
    materialCopies.push_back({source, copy});
    return copy;
}

void ProjectorMaterialDecorator::Destroy() {
    // The inner chain goes first, so the camera is gone before the materials it draws with.
    // Emptying the list by exchange keeps a second Destroy from destroying a copy twice.
    ProjectorDecorator::Destroy();
    for (const Copy& made : std::exchange(materialCopies, {})) {
        SceneUtils::DestroyMaterial(made.copy);
    }
}

void ProjectorShaderSwapDecorator::Decorate(const ProjectorConfig&, engine::SceneObject& model) {
    // The swap is done on the first render only; later renders keep the materials made then.
    // PostRender does not depend on this flag and does its work again.
    if (std::exchange(initialized, true)) {
        return;
    }
    engine::Shader* unlit = engine::Shader::Find("UnlitTexture_Index0");
    // True takes in inactive renderers too, so a part that is switched on later already has its
    // own material.
    for (engine::MeshRenderer* renderer : model.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        engine::Material* copy = UnshareMaterial(*renderer, model.Name());
        // The copy is made even when time of day is off, because the outline link further in
        // writes into these materials.
        if (copy && GameConstants::TIME_OF_DAY_ENABLED) {
            GameUtils::SwapShaderIfNeeded(TOD_SHADER_SWAP_LIST, unlit, copy);
        }
    }
}

void ProjectorShaderSwapDecorator::PostRender(ProjectorConfig* config) {
    // The picture exists only after Render has built the sprite's quad, hence this step in
    // PostRender. Without a sprite it is null and the scan lines are left out.
    widgets::Picture* picture = GetProjectorUITexture();
    if (picture && config->EnableCrateHoloShaderSwap) {
        if (engine::Shader* scanlines = Service::AssetManager->Shaders->GetShader(GameShaders::HOLOGRAM_EFFECT)) {
            picture->OwnMaterial()->SetShader(scanlines);
        }
    }
    ProjectorDecorator::PostRender(config);
}

void ProjectorEquipmentBuildingDecorator::Decorate(const ProjectorConfig& config, engine::SceneObject& model) {
    const auto* meshData = model.GetComponent<AssetMeshData>();
    engine::Shader* shader = Service::AssetManager->Shaders->GetShader(config.buildingEquipmentShaderName);
    // Without mesh data or a known shader, or for a still picture, the model keeps its look.
    if (!meshData || !shader || !ProjectorUtils::CanBeAnimated(&config)) {
        return;
    }
    for (engine::Renderer* renderer : meshData->SelectableRenderers()) {
        // Rendering again finds the copy made before and sets the same shader on it.
        if (engine::Material* copy = UnshareMaterial(*renderer, renderer->Name())) {
            copy->SetShader(shader);
        }
    }
}

void ProjectorAnimationDecorator::Decorate(const ProjectorConfig& config, engine::SceneObject& model) {
    // The first match wins: an animator on the model itself, then a clip player, then animators on
    // the selectable parts. Animators get the state as a number and ignore AnimationName. A clip
    // player takes the name, or the state's own name if that is empty.
    if (auto* animator = model.GetComponent<engine::Animator>()) {
        animator->SetInteger(MOTIVATION_PARAM, ToInt(config.AnimState));
    } else if (auto* player = model.GetComponent<engine::ClipPlayer>()) {
        player->Play(config.AnimationName.empty() ? ToString(config.AnimState) : config.AnimationName);
    } else if (const auto* meshData = model.GetComponent<AssetMeshData>()) {
        for (const engine::SceneObject* part : meshData->SelectableObjects) {
            if (auto* partAnimator = part ? part->GetComponent<engine::Animator>() : nullptr) {
                partAnimator->SetInteger(MOTIVATION_PARAM, ToInt(config.AnimState));
            }
        }
    }
}

void ProjectorRotationDecorator::Decorate(const ProjectorConfig& config, engine::SceneObject& model) {
    targetObject = &model;
    // The speed is taken at render time, so a later change to the config shows after the next
    // render.
    iconRotationSpeed = config.IconRotationSpeed;
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

void ProjectorRotationDecorator::OnViewFrameTime(float dt) {
    // At a speed of 90, a dt of 0.02 turns the model by 1.8 degrees about the up axis.
    targetObject->Rotate(Vec3::Up(), iconRotationSpeed * dt);
}

void ProjectorRotationDecorator::Destroy() {
    // Frame calls must stop before the target is cleared, since OnViewFrameTime uses it without a
    // null check.
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    targetObject = nullptr;
    ProjectorDecorator::Destroy();
}

}  // namespace kelvos
