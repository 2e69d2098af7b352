/*
 * Builds the loading view of a planet from a layout and, unless only the layout is wanted, four 3D
 * pieces. OnCreated() starts the loads, and each answer, good or bad, counts down
 * answersOutstanding. The last one assembles what has arrived, switches the scene camera on and
 * tells the owner, so a failed piece leaves a gap but doesn't hold up the loading. Cleanup() gives
 * everything back and switches the camera off.
 */
#include "game/views/fx/scenes/TransitionVisuals.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/scene/SceneUtils.h"
#include "game/economy/rules/PlanetUtils.h"
#include "game/galaxy/GalaxyPlanetController.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/fx/effects/AssetInstance.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/scene/EngineObject.h"

namespace kelvos {

namespace {

// Pieces are kept inactive until this point. The layer is set on the whole subtree, so that the
// children go to the UX scene camera's layer along with the piece.
void PutOnStage(engine::SceneObject* piece, engine::SceneObject* parent) {
    piece->SetActive(true);
    piece->SetLayerRecursively(UXSceneCamera::LAYER);
    SceneUtils::ChangeSceneObjectParent(piece, parent);
}

}  // namespace

TransitionVisuals::TransitionVisuals(PlanetVO* planet, UXFactoryLoadDelegate onLoaded, const Cookie& cookie,
                                     bool onlyLoadUI)
    : UXFactory(Service::CameraManager->UXSceneCamera()),
      planet(planet ? planet : Service::StaticDataController->Get<PlanetVO>("planet1")),
      onLoadedCallback(std::move(onLoaded)),
      onLoadedCookie(cookie),
      onlyLoadUI(onlyLoadUI) {}

void TransitionVisuals::OnCreated() {
    UXFactory::OnCreated();
    answersOutstanding = 1;
    // The same method answers for success and failure, and IsLoaded() tells them apart there. The
    // full view waits for 1 + 4 = 5 answers, the layout alone for 1.
    Load(assetHandle, planet->LoadingScreenAssetName(), Bind(this, &TransitionVisuals::OnLayoutAnswered),
         Bind(this, &TransitionVisuals::OnLayoutAnswered));
    if (!onlyLoadUI) {
        Request(Model, "planet_loading_" + planet->Abbreviation());
        Request(Globe, planet->GalaxyAssetName());
        Request(Glow, "fx_planetGlow");
        Request(Stars, "planets_starfield_non-moving");
    }
}

void TransitionVisuals::Request(Piece piece, const std::string& assetName) {
    const auto onLoaded = [this, piece, assetName](engine::EngineObject* asset, const Cookie&) {
        OnPieceAnswered(piece, assetName, InstanceOfAsset(asset, assetName));
    };
    // The piece is counted before its load starts, so its answer can't arrive uncounted. A failed
    // load goes straight to CountAnswer() and leaves its entry in pieces null.
    ++answersOutstanding;
    Service::AssetManager->Load(pieceHandles[piece], assetName, Bind(this, onLoaded),
                                Bind(this, &TransitionVisuals::CountAnswer));
}

void TransitionVisuals::OnLayoutAnswered() {
    if (IsLoaded()) {
        SetVisible(true);
        if (auto* label = GetOptionalElement<UXLabel>("PlanetLabel")) {
            label->SetText(Service::Lang->Get(planet->LoadingScreenText()));
        }
    }
    CountAnswer();
}

void TransitionVisuals::OnPieceAnswered(Piece piece, const std::string& assetName, engine::SceneObject* asset) {
    pieces[piece] = asset;
    if (asset) {
        // Until it is on the stage, the main camera would see it in the middle of the base.
        asset->SetActive(false);
    } else {
        Service::Logger->Warn("Invalid SceneObject: " + assetName);
    }
    CountAnswer();
}

void TransitionVisuals::CountAnswer() {
    if (--answersOutstanding > 0) {
        return;
    }
    Assemble();
    Service::CameraManager->UXSceneCamera()->Camera()->SetEnabled(true);
    onLoadedCallback(onLoadedCookie);
}

void TransitionVisuals::Assemble() {
    // Without a layout the pieces still need a parent, so they hang from the scene camera's anchor
    // instead.
    engine::SceneObject* stage = IsLoaded() ? Root()->Parent() : Service::CameraManager->UXSceneCamera()->Anchor();
    if (pieces[Model]) {
        PutOnStage(pieces[Model], stage);
        // The globe and the glow have their place only on the model's anchor. If the model or its
        // anchor is missing, they stay inactive until Cleanup() destroys them.
        if (engine::SceneObject* anchor = pieces[Model]->FindDescendant("PlanetAnchor")) {
            PlaceGlobe(anchor);
        }
    }
    if (pieces[Stars]) {
        PutOnStage(pieces[Stars], stage);
    }
}

void TransitionVisuals::PlaceGlobe(engine::SceneObject* anchor) {
    engine::Camera* camera = Service::CameraManager->UXSceneCamera()->Camera();
    if (pieces[Globe]) {
        PutOnStage(pieces[Globe], anchor);
        // The material is kept because Cleanup() has to destroy it separately from the globe.
        planetMaterial = PlanetUtils::StopPlanetSpinning(pieces[Globe]);
        Service::GalaxyPlanetController->SetPlanetLighting(pieces[Globe], planetMaterial, camera);
    }
    if (pieces[Glow]) {
        PutOnStage(pieces[Glow], anchor);
        // The glow is turned to the camera once, after it has been moved under the anchor, since
        // its final position decides the direction.
        pieces[Glow]->LookAt(camera->GetTransform()->Position());
    }
}

void TransitionVisuals::Cleanup() {
    if (assetHandle != AssetHandle::Invalid) {
        Unload(std::exchange(assetHandle, AssetHandle::Invalid), planet->LoadingScreenAssetName());
    }
    // This covers all the pieces, including those that were never put on the stage. Each object is
    // destroyed before the handle of its asset is released.
    for (size_t piece = 0; piece < pieces.size(); ++piece) {
        engine::Destroy(std::exchange(pieces[piece], nullptr));
        Service::AssetManager->Release(pieceHandles[piece]);
    }
    Service::CameraManager->UXSceneCamera()->Camera()->SetEnabled(false);
    SceneUtils::DestroyMaterial(std::exchange(planetMaterial, nullptr));
    DestroyFactory();
}

}  // namespace kelvos
