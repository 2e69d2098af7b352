/*
 * Runs a crate-opening rig: it mounts a crate model, sends animation triggers to rig and model
 * alike, and dresses the rig for each reward. The constructor mounts the crate and gathers the
 * reward stands, and SetupReward then hides all the stands and shows the one that fits. Parts are
 * found in two ways, by slot number in the controller's AssetMeshData and by name among its
 * children. Either lookup can give null.
 */
#include "game/views/fx/scenes/CrateRig.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/scene/SceneUtils.h"
#include "game/core/utils/StringUtils.h"
#include "game/staticdata/records/store/CrateSupplyRecords.h"
#include "game/views/fx/scenes/SupplyCrateTag.h"
#include "game/views/world/AssetMeshData.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/RenderTexture.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

// Each names a child of "reward_node" and one of "reward_vfx_locator".
constexpr const char* REWARD_STAND_NAMES[] = {"contraband", "reputation", "crystal", "credit",
                                              "alloy",      "unit",       "shard"};

// The ray colour tints the beams and sparkles of the crate's ray effect, and the burst colour
// tints a separate particle system.
struct QualityLook {
    ShardQuality quality;
    const char* star;
    Color rayColor;
    Color burstColor;
};

// In the order of the rig's quality indicators.
constexpr QualityLook QUALITY_LOOKS[] = {
    {ShardQuality::Basic, "rarity_star_01", {0.5f, 0.5f, 0.5f, 1.0f}, {0.5f, 0.5f, 0.5f, 1.0f}},
    {ShardQuality::Advanced, "rarity_star_02", {0.0f, 0.45f, 1.0f, 1.0f}, {0.0f, 0.45f, 1.0f, 1.0f}},
    {ShardQuality::Elite, "rarity_star_03", {1.0f, 0.5f, 0.0f, 1.0f}, {1.0f, 0.25f, 0.0f, 1.0f}},
    {ShardQuality::Unit, "rarity_star_10", {0.46f, 0.1f, 0.83f, 1.0f}, {0.46f, 0.1f, 0.83f, 1.0f}}};

// The names returned must match REWARD_STAND_NAMES. An empty one matches no stand, so an unlisted
// currency shows nothing.
const char* StandOfCurrency(const std::string& currencyName) {
    switch (StringUtils::ParseEnum<CurrencyType>(currencyName)) {
        case CurrencyType::Credits:
            return "credit";
        case CurrencyType::Materials:
            return "alloy";
        case CurrencyType::Contraband:
            return "contraband";
        case CurrencyType::Reputation:
            return "reputation";
        case CurrencyType::Crystals:
            return "crystal";
        default:
            return "";
    }
}

void ShowIfThere(engine::SceneObject* part, bool shown) {
    if (part) {
        part->SetActive(shown);
    }
}

// Gives the shared material, not a copy for one renderer, so what a caller sets on it reaches
// whatever else uses that material.
engine::Material* SharedMaterialOfPart(engine::SceneObject* parent, std::string_view partName) {
    const engine::SceneObject* part = SceneUtils::FindSceneObject(parent, partName);
    const auto* renderer = part ? part->GetComponent<engine::Renderer>() : nullptr;
    return renderer ? renderer->SharedMaterial() : nullptr;
}

void RemoveOutlines(engine::SceneObject* model) {
    for (const engine::Renderer* renderer : model->GetComponentsInChildren<engine::Renderer>(true)) {
        engine::Material* material = renderer->SharedMaterial();
        // Materials without both properties are left as they are.
        if (material && material->HasProperty("_OutlineInnerWidth") && material->HasProperty("_Outline")) {
            material->SetFloat("_OutlineInnerWidth", 0.0f);
            material->SetFloat("_Outline", 0.0f);
        }
    }
}

}  // namespace

CrateRig::CrateRig(engine::SceneObject* crateController, engine::SceneObject* crate)
    : crateController(crateController), crateAnimator(crateController->GetComponent<engine::Animator>()) {
    MountCrate(crate);
    crateController->SetActive(true);
    for (const std::string name : REWARD_STAND_NAMES) {
        // The stand "credit" takes "reward_node/crate_reward_credit" and
        // "reward_vfx_locator/vfx_back_credit". A child that is not found is logged, and the stand
        // is kept with a null part.
        stands.push_back({name, FindRigChild("reward_node/crate_reward_" + name),
                          FindRigChild("reward_vfx_locator/vfx_back_" + name)});
    }
}

// Gives null when the controller has no mesh data or the list is too short for the slot. The slot
// must not be negative.
engine::SceneObject* CrateRig::SlotObject(int32_t slot) const {
    const auto* meshData = crateController->GetComponent<AssetMeshData>();
    return meshData && slot < CountOf(meshData->OtherObjects) ? meshData->OtherObjects[slot].Get() : nullptr;
}

engine::SceneObject* CrateRig::FindRigChild(const std::string& path) const {
    engine::SceneObject* child = crateController->FindChild(path);
    if (!child) {
        Service::Logger->ErrorFormat("Could not find {0} in {1}", path, crateController->Name());
    }
    return child;
}

void CrateRig::MountCrate(engine::SceneObject* crate) {
    engine::SceneObject* effect = SlotObject(CrateEffect);
    // The ray effect is the child that bears the crate's own name, so it has to be looked up
    // before the crate is renamed further down.
    crateRayEffect = effect ? effect->FindChild(crate->Name()) : nullptr;
    ShowIfThere(crateRayEffect, true);

    // A rig without a holder slot carries the crate directly under its controller.
    crate->SetParent(SlotObject(CrateHolder) ? SlotObject(CrateHolder) : crateController.Get());
    crate->SetLocalPosition(Vec3::Zero());
    crate->SetActive(true);
    modelAnimator = crate->GetComponent<engine::Animator>();
    RemoveOutlines(crate);

    // The rig's clips know every crate model by this name.
    engine::SceneObject* body = crate->FindDescendant("crate");
    crate->SetName("crate");
    if (effect) {
        // The effect is hung on the model's inner "crate" part if it has one, so that it follows
        // that part's movement. SlotObject still finds it afterwards, since the slot list does not
        // depend on the parent.
        effect->SetParent(body ? body : crate);
        effect->SetLocalPosition(Vec3::Zero());
    }
}

bool CrateRig::HasAnimator() const {
    return engine::IsAlive(crateAnimator);
}

// Rig and model get the same trigger so that their clips run together. Each animator is checked by
// itself, as either can be missing or destroyed.
void CrateRig::Trigger(const char* trigger) {
    if (HasAnimator()) {
        crateAnimator->SetTrigger(trigger);
    }
    if (engine::IsAlive(modelAnimator)) {
        modelAnimator->SetTrigger(trigger);
    }
}

void CrateRig::HideRewards() {
    const auto hide = [](engine::SceneObject* part, const std::string& name) {
        if (engine::IsAlive(part)) {
            part->SetActive(false);
        } else {
            // A lost part is reported and the loop goes on, so the remaining stands are still
            // hidden.
            Service::Logger->Error(name + " has been destroyed during possible use");
        }
    };
    for (const RewardStand& stand : stands) {
        hide(stand.reward, stand.name + "Reward");
        hide(stand.backEffect, stand.name + "BackEffect");
    }
}

void CrateRig::ShowStand(std::string_view name) {
    for (const RewardStand& stand : stands) {
        if (stand.name == name) {
            ShowIfThere(stand.reward, true);
            ShowIfThere(stand.backEffect, true);
        }
    }
}

// Hiding comes first because ShowStand only switches parts on, and the last reward's stand would
// otherwise stay in view. The reward's CrateSupply must not be null.
void CrateRig::SetupReward(const SupplyCrateTag& reward) {
    HideRewards();
    switch (reward.CrateSupply->Type()) {
        case SupplyType::Currency:
            ShowStand(StandOfCurrency(reward.CrateSupply->RewardUid()));
            break;
        case SupplyType::Troop:
        case SupplyType::Hero:
        case SupplyType::SpecialAttack:
            ShowStand("unit");
            SetupDataCard(reward.RenderTexture);
            break;
        case SupplyType::Shard:
        case SupplyType::ShardTroop:
        case SupplyType::ShardSpecialAttack:
            ShowStand("shard");
            SetupDataCard(reward.RenderTexture);
            SetupQuality(reward.ShardQuailty);
            break;
        // Other supply types leave all the stands hidden.
        default:
            break;
    }
}

// Shows the picture on the card's screen mesh with an unlit shader, so the scene's lights do not
// change its colours. Nothing happens when the mesh has no material to set.
void CrateRig::SetupDataCard(engine::RenderTexture* picture) {
    if (engine::Material* material = SharedMaterialOfPart(SlotObject(DataCard), "datacardscreenmesh")) {
        material->SetMainTexture(picture);
        material->SetShader(engine::Shader::Find("Unlit/Transparent Colored"));
    }
}

// Goes through the whole table, switching the matching star and indicator on and the others off,
// so nothing of an earlier quality remains. Elite is the third row and shows "rarity_star_03" and
// the slot FirstQualityIndicator + 2. A quality outside the table shows no star and keeps the
// Basic colours.
void CrateRig::SetupQuality(ShardQuality quality) {
    const QualityLook* chosen = &QUALITY_LOOKS[0];
    int32_t indicator = FirstQualityIndicator;
    for (const QualityLook& look : QUALITY_LOOKS) {
        const bool matches = look.quality == quality;
        ShowIfThere(SceneUtils::FindSceneObject(SlotObject(DataCard), look.star), matches);
        // The slot number advances with the row, so a new row in the table needs an indicator slot
        // at the same place.
        ShowIfThere(SlotObject(indicator++), matches);
        if (matches) {
            chosen = &look;
        }
    }
    // Without a ray effect for this model the burst keeps its colour too.
    if (!crateRayEffect) {
        return;
    }
    if (engine::Material* beams = SharedMaterialOfPart(crateRayEffect, "beams")) {
        beams->SetColor("_CrateRayColor", chosen->rayColor);
    }
    if (engine::Material* sparkles = SharedMaterialOfPart(crateRayEffect, "sparkles")) {
        sparkles->SetMainColor(chosen->rayColor);
    }
    if (auto* burst = SlotObject(Burst) ? SlotObject(Burst)->GetComponent<engine::ParticleSystem>() : nullptr) {
        burst->StartColor = chosen->burstColor;
    }
}

void CrateRig::PlayRewardBurst() {
    // Plays the particle system on the effect object itself, which MountCrate has moved onto the
    // crate.
    const engine::SceneObject* effect = SlotObject(CrateEffect);
    if (auto* particles = effect ? effect->GetComponent<engine::ParticleSystem>() : nullptr) {
        particles->Play();
    }
}

}  // namespace kelvos
