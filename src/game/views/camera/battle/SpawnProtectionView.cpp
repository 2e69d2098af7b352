/*
 * Lays one quad over every protected cell and over a ring of cells around the board, and fades the
 * result in and out when game events ask for it. Initialize takes a snapshot of the board as a
 * mesh, and DisplaySpawnProtection does nothing until that has been done. The mesh is replaced at
 * each rebuild, while the scene object, material, fades and texture are kept until Destroy. The
 * texture loads in the background, so a display asked for too early is remembered in
 * sceneObjectVisible and carried out when the texture arrives.
 */
#include "game/views/camera/battle/SpawnProtectionView.h"

#include "game/battle/BattleController.h"
#include "game/battle/BattleType.h"
#include "game/battle/CurrentBattle.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/grid/BoardController.h"
#include "game/board/grid/CellFlags.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/animation/Anim.h"
#include "game/core/animation/AnimController.h"
#include "game/core/animation/Easing.h"
#include "game/core/math/IntPosition.h"
#include "game/core/scene/SceneUtils.h"
#include "game/economy/rules/Units.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/assets/GameShaders.h"
#include "game/startup/states/ApplicationLoadState.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Mesh.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/render/Texture.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

// Observed from construction until Destroy. The same list serves to register and to unregister, so
// the two cannot drift apart.
constexpr std::initializer_list<EventId> OVERLAY_EVENTS = {
    EventId::MapDataProcessingStart, EventId::WorldLoadComplete,     EventId::WorldInTransitionComplete,
    EventId::EnterEditMode,          EventId::ExitEditMode,          EventId::TroopNotPlacedInvalidArea,
    EventId::UserLiftedBuilding,     EventId::ShieldBorderDestroyed, EventId::MissionStarted,
    EventId::ShieldDisabled,
};
// Observed only from entering edit mode until it is left or another world is loaded, because each
// of these events rebuilds the whole mesh.
constexpr std::initializer_list<EventId> BOARD_CHANGE_EVENTS = {
    EventId::BuildingPlacedOnBoard,
    EventId::BuildingMovedOnBoard,
    EventId::BuildingRemovedFromBoard,
};

std::vector<IntPosition> ProtectedCells(const Board& board) {
    // At home the shields are down, so only the buildings count.
    const GameStateMachine& states = *Service::GameStateMachine;
    const bool isHomeLike =
        states.IsIn<HomeState>() || states.IsIn<EditBaseState>() || states.IsIn<ApplicationLoadState>();
    const uint32_t flags = isHomeLike ? CellFlags::SPAWN_PROTECTED : CellFlags::ANY_SPAWN_PROTECTED;

    std::vector<IntPosition> cells;
    board.TraverseAllCells([&](BoardCell* cell) {
        // The mask is tested as a whole, so a cell that carries several of the wanted flags is
        // still added once and gets one quad.
        if ((cell->Flags & flags) != 0) {
            cells.push_back({cell->X, cell->Z});
        }
    });
    return cells;
}

// One cell wide, just outside the board.
void AddFrameCells(const Board& board, std::vector<IntPosition>& cells) {
    // With a CenterOffset of 2 and a BoardSize of 4 the board covers -2 to 1, so low is -3 and
    // high is -3 + 4 + 1 = 2.
    const int32_t low = -board.CenterOffset - 1;
    const int32_t high = low + board.BoardSize + 1;
    for (int32_t step = 0; step < high - low; step++) {
        // Each pass adds one cell to each of the four sides. A side starts at its own corner and
        // stops one short of the next, so no corner is added twice: in the example above, 5 passes
        // give the 20 cells of the ring.
        cells.insert(cells.end(), {{low, low + step}, {low + step, high}, {high, high - step}, {high - step, low}});
    }
}

bool IsBattleAgainstPlayer() {
    // Without a current battle the answer is no.
    const CurrentBattle* battle = Service::CombatController->GetCurrentBattle();
    return battle && (battle->IsPvP() || battle->Type == BattleType::PvpAttackSquadWar);
}

}  // namespace

SpawnProtectionView::SpawnProtectionView() {
    Service::EventManager->RegisterObserver(this, OVERLAY_EVENTS);
}

void SpawnProtectionView::ObserveBoardChanges() {
    Service::EventManager->RegisterObserver(this, BOARD_CHANGE_EVENTS);
}

void SpawnProtectionView::IgnoreBoardChanges() {
    Service::EventManager->UnregisterObserver(this, BOARD_CHANGE_EVENTS);
}

EatResponse SpawnProtectionView::OnEvent(EventId id, const Cookie&) {
    const auto isAway = [] { return !Service::WorldTransitioner->IsCurrentWorldHome(); };
    switch (id) {
        // Board changes are observed first, and then the case falls through to build and show the
        // overlay for the board as edit mode finds it.
        case EventId::EnterEditMode:
            ObserveBoardChanges();
            [[fallthrough]];
        case EventId::BuildingPlacedOnBoard:
        case EventId::BuildingMovedOnBoard:
        case EventId::BuildingRemovedFromBoard:
        case EventId::ShieldBorderDestroyed:
        case EventId::ShieldDisabled:
            // The mesh does not follow the board, so a change of buildings or shields needs a new
            // one. The order matters: Initialize hides the overlay and drops an earlier request to
            // show it.
            Initialize();
            DisplaySpawnProtection();
            break;
        case EventId::ExitEditMode:
            // Only the observation ends here. An overlay that is showing finishes its fade by
            // itself.
            IgnoreBoardChanges();
            break;
        case EventId::UserLiftedBuilding:
            // The overlay is gone until an event that calls Initialize builds it again; a mere
            // request to display it has no effect in between.
            CleanUp();
            break;
        case EventId::TroopNotPlacedInvalidArea:
        case EventId::MissionStarted:
            // Shows the mesh as last built, without reading the board again.
            DisplaySpawnProtection();
            break;
        case EventId::MapDataProcessingStart:
            if (isAway()) {
                IgnoreBoardChanges();
            }
            break;
        case EventId::WorldLoadComplete:
            if (isAway()) {
                // Built but not yet shown, which also gets the texture under way before the first
                // display.
                Initialize();
            }
            break;
        case EventId::WorldInTransitionComplete:
            if (isAway() && IsBattleAgainstPlayer()) {
                DisplaySpawnProtection();
            }
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

void SpawnProtectionView::Initialize() {
    // Has to come first, since CreateSpawnMesh overwrites the mesh member and the old mesh would
    // never be destroyed.
    CleanUp();
    CreateSpawnMesh();
    CreateSpawnSceneObject();
    initialized = true;
}

void SpawnProtectionView::CreateSpawnMesh() {
    const Board& board = *Service::BoardController->Board;
    std::vector<IntPosition> cells = ProtectedCells(board);
    // The frame shares the mesh with the protected cells, so it appears even when no cell is
    // protected.
    AddFrameCells(board, cells);

    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<int32_t> triangles;
    SceneUtils::SetupVerticesForQuads(CountOf(cells), vertices, uv, triangles);
    for (int32_t quad = 0; quad < CountOf(cells); quad++) {
        const Vec3 low = Units::BoardToWorldVec(cells[quad]);
        // The far corner is the near corner of the diagonal neighbour: cell (3, 5) spans from (3,
        // 5) to (4, 6) on the board, and neighbouring quads meet without a gap.
        const Vec3 high = Units::BoardToWorldVec(cells[quad] + IntPosition{1, 1});
        SceneUtils::SetQuadVertices(low.x, low.z, high.x, high.z, quad, vertices);
    }
    mesh = SceneUtils::CreateMeshWithVertices(std::move(vertices), std::move(uv), std::move(triangles));
}

void SpawnProtectionView::CreateSpawnSceneObject() {
    if (!overlay) {
        overlay = New<engine::SceneObject>("SpawnProtectionView");
        // Lifted slightly above height zero, so that it does not share its depth with anything
        // drawn flat at that height.
        overlay->SetPosition({0.0f, ELEVATION, 0.0f});
        SceneUtils::SetupMeshMaterial(overlay, nullptr, nullptr);
    }
    overlay->SetActive(false);
    overlay->GetComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    // If the shader could not be had, the material stays null and the next Initialize tries again.
    // Black is where the fade-in starts and the fade-out ends.
    if (material || CreateMaterial()) {
        material->SetMainColor(Color::Black());
    }
}

bool SpawnProtectionView::CreateMaterial() {
    engine::Shader* shader = Service::AssetManager->Shaders->GetShader(GameShaders::SPAWN_PROTECTION_PL);
    // Leaving here means no fades and no texture. DisplaySpawnProtection tests the texture before
    // it touches the fades, so it never uses the missing ones.
    if (!shader) {
        return false;
    }
    material = SceneUtils::CreateMaterial(shader);
    material->SetFloat("_Speed", TEXTURE_ANIMATION_SPEED);
    overlay->GetComponent<engine::Renderer>()->SetSharedMaterial(material);
    // Must precede the load, because OnTextureLoaded may start the fades.
    CreateFades();

    const std::string& assetName =
        Service::StaticDataController->Get<TextureVO>("textureSpawnProtection1")->AssetName();
    Service::AssetManager->Load(textureHandle, assetName, Bind(this, &SpawnProtectionView::OnTextureLoaded));
    return true;
}

void SpawnProtectionView::CreateFades() {
    animAlphaIn = New<AnimColor>(material, FADE_IN_TIME, Color::Black(), Color::White());
    animAlphaIn->SetEaseFunction(Easing::QuintEaseOut);
    animAlphaOut = New<AnimColor>(material, FADE_OUT_TIME, Color::White(), Color::Black());
    animAlphaOut->SetEaseFunction(Easing::QuintEaseIn);
    // Both fades are started together, so the delay includes the fade-in: full strength is reached
    // after 1 second, the fade-out begins after 3 and the overlay is gone after 4.
    animAlphaOut->Delay = IDLE_TIME;
    animAlphaOut->OnCompleteCallback = Bind(this, &SpawnProtectionView::OnAlphaOutComplete);
}

void SpawnProtectionView::OnTextureLoaded(engine::EngineObject* asset, const Cookie&) {
    texture = Cast<engine::Texture>(asset);
    material->SetMainTexture(texture);
    // Set here only if a display was asked for while the texture was still loading.
    if (sceneObjectVisible) {
        DisplaySpawnProtection();
    }
}

void SpawnProtectionView::DisplaySpawnProtection() {
    if (!initialized) {
        return;
    }
    if (texture) {
        // First, because ending a fade-out that is under way hides the overlay.
        Service::AnimController->Animate(animAlphaOut);
        Service::AnimController->Animate(animAlphaIn);
        overlay->SetActive(true);
    }
    // Set after the fades are started, since ending an old fade-out clears it, and set even
    // without a texture, so that OnTextureLoaded knows of the request.
    sceneObjectVisible = true;
}

void SpawnProtectionView::OnAlphaOutComplete() {
    overlay->SetActive(false);
    sceneObjectVisible = false;
}

void SpawnProtectionView::CleanUp() {
    // Makes a second call harmless, as when Destroy follows a CleanUp that has already run.
    if (!std::exchange(initialized, false)) {
        return;
    }
    // The fades are created as a pair, so one test covers both.
    if (animAlphaIn) {
        Service::AnimController->CompleteAndRemoveAnim(animAlphaIn);
        Service::AnimController->CompleteAndRemoveAnim(animAlphaOut);
    }
    // The filter lets go of the mesh before the mesh is destroyed.
    overlay->GetComponent<engine::MeshFilter>()->SetSharedMesh(nullptr);
    SceneUtils::DestroyMesh(std::exchange(mesh, nullptr));
    // Called directly as well, because a display that is still waiting for its texture has no
    // running fade to reset the flag.
    OnAlphaOutComplete();
}

void SpawnProtectionView::Destroy() {
    Service::EventManager->UnregisterObserver(this, OVERLAY_EVENTS);
    IgnoreBoardChanges();
    // Needs the overlay and the fades, so it runs before they are given up below.
    CleanUp();
    Service::AssetManager->Release(textureHandle);
    SceneUtils::DestroyMaterial(std::exchange(material, nullptr));
    engine::Destroy(std::exchange(overlay, nullptr));
    texture = nullptr;
    animAlphaIn = nullptr;
    animAlphaOut = nullptr;
}

}  // namespace kelvos
