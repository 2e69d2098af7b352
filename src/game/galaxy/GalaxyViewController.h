#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/galaxy/CampaignScreenSection.h"
#include "game/galaxy/GalaxyTransitionData.h"
#include "game/startup/assets/AssetHandle.h"

namespace kelvos::engine {
class EngineObject;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class GalaxyManipulator;
class Planet;
class PlanetDetailsScreen;

// The overview is the turning galaxy; the planet view is one planet close up behind its details
// screen; the side view moves that planet left to make room for objectives or loot.
enum class GalaxyViewState {
    Loading,
    ManualRotate,
    PlanetTransitionWithinGalaxy,
    PlanetTransitionTowardCamera,
    PlanetTransitionTowardGalaxy,
    PlanetTransitionTowardLeft,
    PlanetTransitionFromLeftTowardGalaxy,
    PlanetTransitionTowardCenter,
    LeftView,
    PlanetViewSwitching,
    PlanetTransitionInstantStart,
    PlanetTransitionPanTo,
    PlanetView,
};

enum class GalaxySwipeType { None, SwipeRight, SwipeLeft };

// Opens and closes the galaxy, moves the main camera through it and hands over to the planet details
// screen and back. The state machine is in GalaxyViewController.cpp, the camera's arithmetic in
// GalaxyCameraMotion.cpp.
class GalaxyViewController final : public Object, public virtual IEventObserver, public virtual IViewFrameTimeObserver {
public:
    GalaxyViewController();

    // An empty uid means the player's own planet.
    void GoToGalaxyView(const std::string& planetUID = {});
    void GoToPlanetView(const std::string& planetUID, CampaignScreenSection section);
    // The callback is the wipe's, so without a wipe it is never called.
    void GoToHome(bool playWipe = true, Delegate<void(const Cookie&)> completeCallback = {},
                  const Cookie& completeCookie = {});
    // Tears the galaxy down for a world transition, which sets the camera and the next state itself.
    void ResetCameraForBase();

    void OpenPlanetDetailsForPlanet(const std::string& planetUID);
    void OnGalaxyObjectClicked(engine::SceneObject* galaxyObject);
    void OnTouchReleased(GalaxySwipeType type);
    Planet* TransitionToNextPlanet();
    Planet* TransitionToPrevPlanet();
    void SwitchToPlanet(Planet* planet, bool instant = false);
    void TransitionToPlanet(Planet* planet, bool instant);
    void PanToPlanet(Planet* planet);
    void SwitchToObjectiveDetails(bool newPlanet);
    void SwitchFromObjectiveDetails();
    void TranstionPlanetToGalaxy();
    void ReturnPlanetScreenToMainSelect();

    GalaxyViewState State() const;
    bool IsPlanetDetailsScreenOpen() const;
    bool IsPlanetDetailsScreenOpeningOrOpen() const;
    bool IsInPlanetScreen() const;
    bool ShouldAnimateCurrent(Planet* planet) const;
    // Anywhere but in the overview.
    bool Transitioning() const;
    bool InObjectivesState() const;
    bool IsDraggable() const;
    bool IsDoingInitialZoom() const;
    bool CanRotatePlanetToFront() const;

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnViewFrameTime(float dt) override;

    void RotatePlanetToForeground(Planet* planet, bool soft);
    void StartPlanetTransition();
    // Turns the galaxy so that the point first touched stays under the finger; answers the degrees.
    float UpdateGalaxyRotation(const Vec3& curPos, const Vec3& prevPos, const Vec3& start);
    // How far the planet has grown towards its size in front. It overshoots 0..1 at both ends.
    float GetPlanetScaleFactor(Planet* planet) const;
    float GetPlanetDistToForeground(Planet* planet) const;
    void UpdateGalaxyConstants();
    static float CalculateGalaxyRotation(const Vec3& curPos, const Vec3& prevPos);

private:
    // Where the camera stands in a flight, and the rotation that the flight turns it to.
    struct FlightPose {
        float distance = 0;
        float height = 0;
        Vec3 lookAt{};
        float rotation = 0;
        float endRotation = 0;
    };

    // What the base's camera was set to when the visit began.
    struct BaseCamera {
        float fieldOfView = 10.0f;
        float nearClipPlane = 0;
        float farClipPlane = 0;
        Vec3 lookAt{};
    };

    // GalaxyViewController.cpp
    void LoadScenery();
    void OnStarsLoaded(engine::EngineObject* asset, const Cookie& cookie);
    void OnSpiralLoaded(engine::EngineObject* asset, const Cookie& cookie);
    void JoinScenery();
    void InitGalaxy(float initialZoomDist);
    void RunState(float dt);
    bool FlyWithScreen(float dt);
    void OpenPlanetDirectly();
    void UpdateSoftSnap(float dt);
    void UpdatePlanetUI(float dt);
    void ChooseFrontPlanet();
    void HandlePlanetClicked(Planet* planet);
    void GoToPlanetScreen();
    void AddPlanetScreen(PlanetDetailsScreen* screen);
    bool IsScreenLoaded() const;
    void EndVisit();

    // GalaxyCameraMotion.cpp
    void InitForegroundPos();
    void SetupCamera();
    void RestoreBaseCamera();
    void AdjustCameraPosition(float dist, float height, const Vec3& look);
    void InitInitialCameraPos();
    void InstantlySetCameraForPlanetView();
    Vec2 GetGalaxyScreenPos(const Vec3& pos) const;
    Vec3 GetPositionOnGalaxyPlane(const Vec2& screenPos) const;
    float GetAngleToForeground(const Vec3& pos) const;
    float GetAngleToForeground(Planet* planet) const;
    bool IsPlanetForegrounded(Planet* planet) const;
    bool IsPlanetUIForegrounded(Planet* planet) const;
    void UpdateInitialZoom(float dt);
    bool UpdateOverviewTurn(float dt);
    void AttemptSoftSnapToCurrentPlanet();
    void EaseGalaxyRotation(float dt, float totalTime);
    bool IsEaseDone() const;
    float PrepareCameraForDistanceCalculation(const Vec3& planetPos);
    void ResetCameraAfterDistanceCalculation(float prevAngle);
    void BeginFlight();
    std::optional<FlightPose> FlightUnderWay() const;
    std::optional<FlightPose> PoseBesideThePlanet() const;
    void FlyToSideView(bool newPlanet, const std::optional<FlightPose>& from);
    void SetupTransitionTowardCamera();
    bool InterpolatePlanetCamera(float dt, const GalaxyTransitionData& transitionData);
    Vec3 GetObjectiveDetailOffset(float rotation) const;
    void UpdateSpiral(float dt);
    void UpdateStarCamera();

    GalaxyViewState galaxyViewState = GalaxyViewState::Loading;
    Ref<GalaxyManipulator> galaxyManip;
    Ref<PlanetDetailsScreen> planetScreen;
    CampaignScreenSection planetSection = CampaignScreenSection::Main;
    std::string planetViewUID;
    bool initialZoomComplete = false;
    bool galaxyClosing = false;
    bool galaxyBeingDragged = false;
    bool galaxyReleased = false;
    // The drag itself brought another planet to the front, so its release must not step again.
    bool ignoreSwipes = false;
    bool doesObjectivesNeedUpdate = false;

    // Loaded once and kept; any of them may be missing.
    Ref<engine::SceneObject> stars;
    Ref<engine::SceneObject> bgStars;
    Ref<engine::SceneObject> spiral;
    AssetHandle galaxyStarsHandle{};
    AssetHandle galaxySpiralHandle{};

    const Vec3 galaxyPosOffset;
    const Vec3 galaxyStarsOffset;
    Vec2 foregroundPos{};
    float foregroundPlateauAngle = 0;
    BaseCamera baseCamera;

    float zoomDist = 0;
    // Shared by the initial zoom, the overview's turn and the flights: each resets it as it begins.
    float zoomTime = 0;
    bool softSnappedToPlanet = false;
    float easeTargetRotation = 0;
    float easeVelocity = 0;
    float planetStartRotation = 0;
    float planetTargetRotaion = 0;
    GalaxyTransitionData currentTranstion;

    Vec3 planetViewLookPos{};
    Quat planetViewLookAtRotation;
    float planetViewDist = 0;
    float planetViewCameraHeight = 0;
    float objectiveViewDist = 0;
    float objectiveViewCameraHeight = 0;
};

}  // namespace kelvos
