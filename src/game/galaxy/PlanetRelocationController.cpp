/*
 * Carries a relocation from the request to the arrival as a chain of callbacks. An accepted
 * request is sent to the server, success loads the four parts of the jump, and the last part to
 * answer starts the wipe into hyperspace. The end of the animation sets up the transition visuals,
 * whose callback moves the player and starts the home transition, and a second wipe ends the jump.
 * destinationVO marks a jump as running through all of this, and CleanUp empties it both at the
 * end and after a refusal, which makes the next request possible.
 */
#include "game/galaxy/PlanetRelocationController.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/PlanetUtils.h"
#include "game/galaxy/GalaxyAssets.h"
#include "game/galaxy/GalaxyPlanetController.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/WorldCommands.h"
#include "game/squads/SquadController.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/world/MapDataLoaders.h"
#include "game/startup/world/Transitions.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/story/ObjectiveController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/UXCamera.h"
#include "game/views/camera/WipeCamera.h"
#include "game/views/camera/input/UserInputManager.h"
#include "game/views/fx/scenes/TransitionVisuals.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/DrawCall.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {
namespace {

// Far from the base and from the galaxy.
constexpr Vec3 HYPERSPACE_POSITION(5000, 5000, 0);
constexpr float HYPERSPACE_CAMERA_DEPTH = 1.0f;

// Clearing only depth keeps what earlier cameras have drawn, while a solid color paints over it.
void SetLoadingSceneClear(engine::ClearMode mode) {
    Service::CameraManager->UXSceneCamera()->Camera()->Clear = mode;
}

// Shows a part that was hidden when it loaded. The local pose is reset after the reparenting, so
// the object ends up exactly on its anchor.
void PlaceOnAnchor(engine::SceneObject* object, engine::SceneObject* anchor) {
    object->SetActive(true);
    object->SetParent(anchor, false);
    object->ResetLocalPose();
    object->SetLayerRecursively(UXSceneCamera::LAYER);
}

}  // namespace

// Registers itself as the service through which other code reaches the relocation.
PlanetRelocationController::PlanetRelocationController() {
    Service::PlanetRelocationController = this;
}

bool PlanetRelocationController::IsRelocationInProgress() const {
    return relocationInProgress;
}

void PlanetRelocationController::SendRelocationRequest(PlanetVO* planetVO, bool payHardCurrency) {
    const std::string uid = planetVO ? planetVO->Uid() : "";
    // Still on this planet, where the objectives count it, as the server hands it over before the move.
    Service::ISupportController->DeliverDueContracts();
    // Both early exits below switch input back on, while an accepted request leaves it off when
    // this method returns.
    Service::UserInputManager->Enable(false);
    relocationInProgress = true;
    // Before the request: the armory reacts by changing what the request's checksum covers.
    if (planetVO) {
        Service::EventManager->SendEvent(EventId::PlanetConfirmRelocate, uid);
    }

    // destinationVO is set only while a jump runs, so an earlier request is still being handled.
    // relocationInProgress stays true on this exit because it belongs to that jump.
    if (destinationVO) {
        Service::UserInputManager->Enable(true);
        Service::Logger->ErrorFormat("Relocation request for {0} before previous finished.", uid);
        return;
    }
    // A null planet ends here as well, with an empty uid and without the confirm event having been
    // sent.
    if (!planetVO || !Service::CurrentPlayer->IsPlanetUnlocked(uid)) {
        Service::UserInputManager->Enable(true);
        Service::Logger->Error("Invalid relocation request.");
        relocationInProgress = false;
        return;
    }

    destinationVO = planetVO;
    // Cleared for each accepted request, as InternalRelocate does nothing while this is still set
    // from the jump before.
    relocating = false;
    auto* command = New<PlanetRelocationCommand>(New<RelocatePlanetRequest>(uid, payHardCurrency));
    command->AddSuccessCallback(Bind(this, &PlanetRelocationController::OnRelocateSuccess));
    command->AddFailureCallback(Bind(this, &PlanetRelocationController::OnRelocateFail));
    Service::ServerAPI->Sync(command);
}

// Nothing is refunded here: a refused command ends in a reload, which brings the server's figures.
void PlanetRelocationController::OnRelocateFail(uint32_t status, const Cookie& cookie) {
    Service::Logger->WarnFormat("Planet Relocation Request failed: {0} cookie:{1}", status,
                                cookie.TryAs<std::string>());
    Service::UserInputManager->Enable(true);
    // Empties destinationVO, without which each later request would be turned down as overlapping.
    CleanUp();
}

void PlanetRelocationController::OnRelocateSuccess() {
    // Must come before the first load. Flags left from an earlier jump would make the parts look
    // complete too soon, and clearing them later could lose an answer that had already come in.
    returned = {};
    LoadPart(Hyperspace, "planets_lightspeed_transition");
    LoadPart(Destination, destinationVO->GalaxyAssetName());
    LoadPart(Glow, GalaxyAssets::PLANET_GLOW);
    // Only held ready: the audio manager plays it.
    LoadPart(Sound, "sfx_trans_hyperspace");
}

// Loads one part into its own handle. Success and failure both lead to OnPartReturned, which is
// what lets the jump start when an asset is absent. The sound is the one part that is not turned
// into a scene object.
void PlanetRelocationController::LoadPart(Part part, const std::string& assetName) {
    const auto onLoaded = [this, part, assetName](engine::EngineObject* asset, const Cookie&) {
        if (part != Sound) {
            OnPartLoaded(part, assetName, GalaxyAssets::TakeSceneObject(asset, assetName));
        }
        OnPartReturned(part);
    };
    Service::AssetManager->Load(handles[part], assetName, Bind(this, onLoaded),
                                Bind(this, [this, part] { OnPartReturned(part); }));
}

void PlanetRelocationController::OnPartLoaded(Part part, const std::string& assetName, engine::SceneObject* loaded) {
    // The part's field stays empty and the later steps work around it. The caller still reports
    // the part as returned.
    if (!loaded) {
        Service::Logger->Warn("Invalid SceneObject: " + assetName);
        return;
    }
    // Out of sight until the scene is put together.
    loaded->SetActive(false);
    if (part == Hyperspace) {
        hyperspaceSceneObject = loaded;
        // The camera manager keeps this pointer until CleanUp clears it along with the scene.
        Service::CameraManager->HyperspaceCamera = loaded->GetComponentInChildren<engine::Camera>(true);
    } else if (part == Destination) {
        destinationPlanetSceneObject = loaded;
        // Kept for the lighting in AssembleHyperSpace and destroyed in CleanUp.
        planetMaterial = PlanetUtils::StopPlanetSpinning(loaded);
    } else {
        planetGlowSceneObject = loaded;
    }
}

// A part that failed counts too: the jump is made with whatever has arrived.
void PlanetRelocationController::OnPartReturned(Part part) {
    returned[part] = true;
    // With four parts, the first three answers still leave a false entry and stop here, and the
    // fourth goes on to the wipe. The order of the answers does not matter.
    if (Contains(returned, false)) {
        return;
    }
    // Without the hyperspace scene the wipe still runs, and its callback then finds no animator
    // and skips the animation.
    if (hyperspaceSceneObject) {
        AssembleHyperSpace();
    }
    Service::CameraManager->WipeCamera()->StartLinearWipe(
        WipeTransition::FromGalaxyToHyperspace, WipeCamera::BOTTOM_TO_TOP,
        Bind(this, &PlanetRelocationController::WipeFromGalaxyToHyperspaceComplete));
}

void PlanetRelocationController::AssembleHyperSpace() {
    hyperspaceSceneObject->SetPosition(HYPERSPACE_POSITION);
    hyperspaceSceneObject->SetActive(true);
    engine::Camera* camera = Service::CameraManager->HyperspaceCamera;
    // Without a camera the planet and the glow are not placed and stay hidden, as they have been
    // since loading.
    if (!camera) {
        return;
    }
    camera->Depth = HYPERSPACE_CAMERA_DEPTH;
    camera->SetEnabled(true);

    engine::SceneObject* anchor = hyperspaceSceneObject->FindDescendant("DestinationPlanet");
    if (anchor && destinationPlanetSceneObject) {
        PlaceOnAnchor(destinationPlanetSceneObject, anchor);
        Service::GalaxyPlanetController->SetPlanetLighting(destinationPlanetSceneObject, planetMaterial, camera);
    }
    if (anchor && planetGlowSceneObject) {
        PlaceOnAnchor(planetGlowSceneObject, anchor);
        // Turned toward the camera after the placing, because resetting the local pose would undo
        // the rotation.
        planetGlowSceneObject->LookAt(camera->GetSceneObject()->Position());
    }
}

void PlanetRelocationController::WipeFromGalaxyToHyperspaceComplete() {
    // Lets the hyperspace scene show behind the UI scene camera. The solid color comes back when
    // the last wipe is done.
    SetLoadingSceneClear(engine::ClearMode::DepthOnly);
    Service::UserInputManager->Enable(false);

    auto* animator =
        hyperspaceSceneObject ? hyperspaceSceneObject->GetComponentInChildren<engine::Animator>() : nullptr;
    if (!animator) {
        // The server has moved the player already, so the journey goes on without its pictures.
        Service::Logger->Warn("Hyperspace animator missing.");
        HyperspaceComplete();
        return;
    }
    // The flow pauses here until HyperspaceComplete is called from outside.
    animator->SetTrigger("StartHyperspace");
    Service::EventManager->SendEvent(EventId::PlanetRelocateStarted);
}

// Ignores a call when no jump is running, and a repeated call once the visuals exist. It is
// reached either from the animation or directly when the animator is missing.
void PlanetRelocationController::HyperspaceComplete() {
    if (destinationVO && !transitionVisuals) {
        transitionVisuals = New<TransitionVisuals>(
            destinationVO, Bind(this, &PlanetRelocationController::InternalRelocate), nullptr, /*onlyLoadUI=*/true);
    }
}

void PlanetRelocationController::InternalRelocate() {
    // The exchange hands back the old value: the first call reads false and goes on, a second
    // reads true and leaves, so the player is moved once per jump.
    if (std::exchange(relocating, true)) {
        return;
    }
    Map* map = Service::CurrentPlayer->Map;
    // The map changes planet before the objectives, the squad and the transition are started, so
    // anything they read from it is already the new planet.
    map->Planet = destinationVO;
    map->ReinitializePlanet(destinationVO->Uid());
    Service::ObjectiveManager->Relocate();
    Service::SquadController->SyncCurrentPlayerPlanet();

    // The base is loaded behind the hyperspace picture, and RelocationComplete then starts the
    // wipe that reveals it.
    Service::WorldTransitioner->StartTransition(New<WorldToWorldTransition>(
        nullptr, Service::HomeMapDataLoader, Bind(this, &PlanetRelocationController::RelocationComplete),
        /*skipTransitions=*/true, /*zoomOut=*/false));
    Service::GalaxyViewController->GoToHome(false);
}

void PlanetRelocationController::RelocationComplete() {
    Service::CameraManager->WipeCamera()->StartLinearWipe(
        WipeTransition::FromHyperspaceToBase, WipeCamera::BOTTOM_TO_TOP,
        Bind(this, &PlanetRelocationController::WipeFromHyperSpaceToPlanetComplete));
}

void PlanetRelocationController::WipeFromHyperSpaceToPlanetComplete() {
    SetLoadingSceneClear(engine::ClearMode::SolidColor);
    Service::UXController->HUD->SetVisible(true);
    Service::CameraManager->UXCamera()->Enable();
    // Sent before CleanUp, which empties the destinationVO that supplies the uid.
    Service::EventManager->SendEvent(EventId::PlanetRelocate, destinationVO->Uid());
    CleanUp();
}

// Serves both a refused request and a finished jump, so after a refusal the scene fields can still
// be empty.
void PlanetRelocationController::CleanUp() {
    engine::Destroy(std::exchange(destinationPlanetSceneObject, nullptr));
    engine::Destroy(std::exchange(planetGlowSceneObject, nullptr));
    engine::Destroy(std::exchange(hyperspaceSceneObject, nullptr));
    engine::Destroy(std::exchange(planetMaterial, nullptr));
    Service::CameraManager->HyperspaceCamera = nullptr;
    // The handles are released only after the objects made from their assets have been destroyed.
    for (AssetHandle& handle : handles) {
        Service::AssetManager->Release(handle);
    }
    // Emptying the field also lets HyperspaceComplete create new visuals for the next jump.
    if (TransitionVisuals* visuals = std::exchange(transitionVisuals, nullptr)) {
        visuals->Cleanup();
    }
    // From here on SendRelocationRequest accepts a new planet.
    destinationVO = nullptr;
    relocationInProgress = false;
}

}  // namespace kelvos
