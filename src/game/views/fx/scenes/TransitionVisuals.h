#pragma once

#include "game/core/IEventObserver.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/framework/elements/UXTween.h"
#include "game/views/camera/UXCamera.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos::engine {
class Material;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class PlanetVO;

// The scene shown while a world loads: the planet's layout before the planet itself and the stars.
// It calls back once everything has answered; what fails to load is left out.
class TransitionVisuals final : public UXFactory {
public:
    // Without a planet it shows the first.
    TransitionVisuals(PlanetVO* planet, UXFactoryLoadDelegate onLoaded, const Cookie& cookie = {},
                      bool onlyLoadUI = false);

    void Cleanup();

protected:
    void OnCreated() override;

private:
    enum Piece { Model, Globe, Glow, Stars, PIECE_COUNT };

    void Request(Piece piece, const std::string& assetName);
    void OnLayoutAnswered();
    void OnPieceAnswered(Piece piece, const std::string& assetName, engine::SceneObject* asset);
    void CountAnswer();
    void Assemble();
    void PlaceGlobe(engine::SceneObject* anchor);

    Ref<PlanetVO> planet;
    UXFactoryLoadDelegate onLoadedCallback;
    Cookie onLoadedCookie;
    bool onlyLoadUI;
    int32_t answersOutstanding = 0;
    AssetHandle assetHandle{};
    std::array<AssetHandle, PIECE_COUNT> pieceHandles{};
    std::array<Ref<engine::SceneObject>, PIECE_COUNT> pieces;
    Ref<engine::Material> planetMaterial;
};

}  // namespace kelvos
