/*
 * Shows a character's picture on a hologram rig with a camera of its own, and swaps, moves and
 * closes it. Rig and picture load independently and may come in either order; the later one
 * applies the picture and turns the rig on. Turning on, changing over and turning off each set an
 * animator trigger and then wait on the one shared timer. Of the two picture handles, charHandle
 * is for the wanted picture and prevCharHandle for the one still on the rig during a change.
 */
#include "game/views/fx/scenes/HoloCharacter.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/scene/SceneUtils.h"
#include "game/player/CurrentPlayer.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/StoryRecords.h"
#include "game/views/fx/effects/AssetInstance.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/DrawCall.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/render/Texture.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

constexpr const char* ASSET_HOLOGRAM = "hologram";
constexpr Vec3 HOLO_CONTAINER_POSITION{0.0f, 2000.0f, 0.0f};
constexpr Vec3 HOLO_OFFSET{0.34f, 1.07f, 0.0f};

constexpr float HOLO_CAMERA_DEPTH = 1.0f;
constexpr float HOLO_CAMERA_REACH = 2.0f;
constexpr float HOLO_CAMERA_SIZE = 1.5f;

void AnnounceHologramShown() {
    Service::EventManager->SendEvent(EventId::ShowHologramComplete);
}

}  // namespace

HoloCharacter::HoloCharacter(const std::string& characterId, Vec3 holoPosition) : holoPosition(holoPosition) {
    Service::AssetManager->Load(holoHandle, ASSET_HOLOGRAM, Bind(this, &HoloCharacter::OnRigLoaded),
                                Bind(this, &HoloCharacter::OnRigFailed));
    LoadCharacter(characterId, false);
}

void HoloCharacter::LoadCharacter(const std::string& characterId, bool transition) {
    CharacterId = characterId;
    // A transmission may name a speaker that the content does not have: the hologram then goes on without a picture,
    // as it does when a picture cannot be loaded, and in the same way, after the call.
    const auto* character = Service::StaticDataController->GetOptional<CharacterVO>(characterId);
    if (!character) {
        Service::Logger->ErrorFormat("Unknown hologram character: {0}", characterId);
        // The zero delay gives the code that constructs the hologram time to set OnDoneLoading
        // before the failure is reported.
        After(0.0f, Bind(this, [this, transition](uint32_t, const Cookie&) { OnPictureFailed(transition); }));
        return;
    }
    CurrentPlayer* player = Service::CurrentPlayer;
    // The prestige picture is for the leader of the player's own faction; other characters keep
    // the plain one even for a prestige player.
    const bool prestige = player->IsPrestige() && player->Faction() == character->FactionLeader();
    Service::AssetManager->Load(charHandle, prestige ? character->AssetNamePrestige() : character->AssetName(),
                                Bind(this, &HoloCharacter::OnPictureLoaded),
                                Bind(this, &HoloCharacter::OnPictureFailed), transition);
}

void HoloCharacter::ChangeCharacter(const std::string& characterId) {
    if (characterId == CharacterId) {
        // This character is already wanted, so nothing is loaded, and completion is reported
        // without raising ShowHologramComplete.
        OnDoneLoading();
        return;
    }
    // The picture on the rig stays loaded until the next replaces it; one that never got there goes now.
    if (prevCharHandle == AssetHandle::Invalid && holoCharacterTexture) {
        prevCharHandle = std::exchange(charHandle, AssetHandle::Invalid);
    }
    // Going from A to B, and on to C while B still loads: A has moved to prevCharHandle, B is
    // released here, and A stays on the rig until C is applied.
    Service::AssetManager->Release(charHandle);
    holoCharacterTexture = nullptr;
    LoadCharacter(characterId, true);
}

void HoloCharacter::CreateCamera() {
    holoCam = SceneUtils::CreateChildSceneObject("HoloCam", holoContainer)->AddComponent<engine::Camera>();
    holoCam->GetTransform()->ResetLocalPose();
    holoCam->Clear = engine::ClearMode::DepthOnly;
    holoCam->Depth = HOLO_CAMERA_DEPTH;
    // Layer 11 gives the mask 2048. TryTurnOn moves the rig to this layer.
    holoCam->CullingMask = 1u << LAYER;
    holoCam->Orthographic = true;
    holoCam->OrthographicSize = HOLO_CAMERA_SIZE;
    // The negative near plane lets the camera, which stands at the container's origin, draw what
    // is up to 2 units behind it as well as in front.
    holoCam->NearClipPlane = -HOLO_CAMERA_REACH;
    holoCam->FarClipPlane = HOLO_CAMERA_REACH;
}

void HoloCharacter::OnRigLoaded(engine::EngineObject* asset, const Cookie& /*cookie*/) {
    holo = InstanceOfAsset(asset, ASSET_HOLOGRAM);
    if (!holo) {
        OnRigFailed();
        return;
    }
    holoAnimator = holo->GetComponent<engine::Animator>();
    holoContainer = New<engine::SceneObject>("Holo_" + CharacterId);
    holoContainer->SetLocalPosition(HOLO_CONTAINER_POSITION);
    // Must come before UpdatePosition, which places nothing without the camera.
    CreateCamera();

    // The rig's clips scale the rig itself, so its own size moves to the positioner.
    holoAssetPositioner = SceneUtils::CreateChildSceneObject("uiAnchor", holoContainer);
    holoAssetPositioner->SetLocalScale(holo->LocalScale());
    UpdatePosition(holoPosition);
    SceneUtils::ChangeSceneObjectParent(holo, holoAssetPositioner);
    // Set after the change of parent, since a local position is relative to the parent.
    holo->SetLocalPosition(HOLO_OFFSET);

    // The picture came first, and OnPictureLoaded could do no more than keep it.
    if (holoCharacterTexture) {
        ApplyPicture();
        TryTurnOn();
    }
}

void HoloCharacter::OnRigFailed() {
    Service::Logger->Error("Failed to load hologram asset");
    AnnounceHologramShown();
}

void HoloCharacter::OnPictureLoaded(engine::EngineObject* asset, const Cookie& transition) {
    holoCharacterTexture = Cast<engine::Texture>(asset);
    if (!holoCharacterTexture) {
        OnPictureFailed(transition);
    } else if (holo && turnedOn && transition.As<bool>()) {
        Trigger("TransOut");
        // The old picture stays on the rig for these 0.4 seconds after TransOut; FinishChangeOver
        // then swaps it.
        After(DELAY_SWITCH, Bind(this, &HoloCharacter::FinishChangeOver));
    } else if (holo) {
        ApplyPicture();
        TryTurnOn();
    }
}

void HoloCharacter::OnPictureFailed(const Cookie& transition) {
    Service::Logger->ErrorFormat("Failed to load character asset for hologram: {0}", transition.As<bool>());
    holoCharacterTexture = nullptr;
    // With the id cleared, ChangeCharacter for the same character loads again instead of returning
    // early.
    CharacterId.clear();
    AnnounceHologramShown();
    OnDoneLoading();
}

void HoloCharacter::ApplyPicture() {
    Service::AssetManager->Release(prevCharHandle);
    // Told before the parts are looked up, so a rig without "Char" still reports the picture.
    OnDoneLoading();
    const engine::SceneObject* parts = SceneUtils::FindSceneObject(holo, "Char");
    if (!parts) {
        return;
    }
    for (const engine::SceneObject* part : parts->Children()) {
        const auto* renderer = part->GetComponent<engine::Renderer>();
        if (renderer && renderer->SharedMaterial()) {
            // The bands take the picture as a mask; the other parts show it as their main texture.
            const char* slot = part->Name() == "Char04_Bands" ? "_MaskTex" : engine::Material::MAIN_TEXTURE;
            renderer->SharedMaterial()->SetTexture(slot, holoCharacterTexture);
        }
    }
}

void HoloCharacter::TryTurnOn() {
    // Rig and picture must both be there; turnedOn keeps later pictures from replaying TurnOn.
    if (turnedOn || !holo || !holoCharacterTexture) {
        return;
    }
    turnedOn = true;
    Service::EventManager->SendEvent(EventId::HoloEvent, "sfx_ui_hologram_on");
    holo->SetLayerRecursively(LAYER);
    Trigger("TurnOn");
    After(DELAY_SHOW_EVENT, Bind(this, [] { AnnounceHologramShown(); }));
}

void HoloCharacter::FinishChangeOver() {
    ApplyPicture();
    Trigger("TransContinue");
    AnnounceHologramShown();
}

void HoloCharacter::Trigger(const char* trigger) {
    if (holoAnimator) {
        holoAnimator->SetTrigger(trigger);
    }
}

void HoloCharacter::After(float seconds, TimerDelegate step) {
    // Dropping the waiting step also drops its event. If a new picture comes 0.5 seconds after
    // TurnOn, the event due at 0.7 is not raised, and FinishChangeOver raises it at 0.9 instead.
    Service::ViewTimerManager->EnsureTimerKilled(timerId);
    timerId = Service::ViewTimerManager->CreateViewTimer(seconds, false, std::move(step));
}

void HoloCharacter::Animate(const std::string& animName) {
    if (holoAnimator) {
        holoAnimator->Play(animName);
    }
}

void HoloCharacter::UpdatePosition(Vec3 viewportPosition) {
    // Kept even before the rig has come; OnRigLoaded then applies it.
    holoPosition = viewportPosition;
    if (holoAssetPositioner && holoCam) {
        holoAssetPositioner->SetPosition(holoCam->ViewportToWorldPoint(holoPosition));
    }
}

void HoloCharacter::CloseAndDestroy(Delegate<void()> callback) {
    destructionCallback = std::move(callback);
    Service::EventManager->SendEvent(EventId::HoloEvent, "sfx_ui_hologram_off");
    if (!holoAnimator) {
        FinishTurningOff();
        return;
    }
    // A picture that arrived now would start a step of its own in place of this one.
    if (!holoCharacterTexture) {
        Service::AssetManager->Release(charHandle);
    }
    Trigger("TurnOff");
    After(DELAY_TURN_OFF, Bind(this, &HoloCharacter::FinishTurningOff));
}

void HoloCharacter::FinishTurningOff() {
    // The exchange empties the member and holds the callback in a temporary, so the callback stays
    // valid even if it calls Destroy, which clears the member.
    std::exchange(destructionCallback, nullptr)();
    Service::EventManager->SendEvent(EventId::HideHologramComplete);
    Destroy();
}

void HoloCharacter::Destroy() {
    // Goes first, so that no waiting step runs on a rig that is gone.
    Service::ViewTimerManager->EnsureTimerKilled(timerId);
    engine::Destroy(std::exchange(holoContainer, nullptr));
    holo = nullptr;
    holoAnimator = nullptr;
    holoAssetPositioner = nullptr;
    holoCam = nullptr;
    holoCharacterTexture = nullptr;
    for (AssetHandle* handle : {&holoHandle, &charHandle, &prevCharHandle}) {
        // Released after the scene objects that use these assets have been given up for
        // destruction.
        Service::AssetManager->Release(*handle);
    }
    OnDoneLoading = nullptr;
    destructionCallback = nullptr;
    CharacterId.clear();
    turnedOn = false;
}

}  // namespace kelvos
