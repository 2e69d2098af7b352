#pragma once

#include "game/core/IEventObserver.h"
#include "game/squadwar/SquadWarData.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/views/camera/input/IUserInputObserver.h"

namespace kelvos::engine {
class EngineObject;
class SceneObject;
class Transform;
}  // namespace kelvos::engine

namespace kelvos {

class RotateTween;
class SquadWarFlyout;

// Shows the war's planet, far from the bases, while the game is on the war board. The player turns it
// about its horizontal axis by dragging, and it can turn itself to bring a participant's building to the
// front. It reports when the planet, the room around it and the opening sound are all ready, and when it
// has gone again.
class WarBoardViewController final : public Object, public virtual IUserInputObserver, public virtual IEventObserver {
public:
    // One key of a curve: its time, value and the slopes into and out of it.
    struct CurveKey {
        float time;
        float value;
        float inTangent;
        float outTangent;
    };

    static constexpr float WARBOARD_OFFSET = -10000.0f;
    static constexpr float BOARD_MIN_ROTATION_DEFAULT = -7.0f;
    static constexpr float BOARD_MAX_ROTATION_DEFAULT = 11.0f;
    // Degrees of turn for each unit that the finger travels on the ground.
    static constexpr float BOARD_ROTATION_RATE = 0.05f;
    static constexpr float ENTRY_ROTATION_DURATION = 1.5f;
    static constexpr float CENTERING_DURATION = 0.75f;
    static constexpr float INSTANT_CENTERING_TOLLERANCE = 0.5f;
    // A locator stands at the front when the planet is turned to this less the locator's own angle.
    static constexpr float CENTERING_ROTATION_OFFSET = -1.72057f;
    static constexpr float DRAG_FLYOUT_THRESHOLD = 1.0f;
    static constexpr float INERTIA_MIN = 0.1f;
    static constexpr float INERTIA_SAMPLE_DISTANCE_FACTOR = 1.5f;
    static constexpr float INERTIA_TIME_FACTOR = 0.3f;  // seconds per degree
    static constexpr float INERTIA_TIME_MAX = 0.4f;
    static constexpr int32_t INVALID_FINGER_ID = -1;
    static constexpr const char* LOCATOR_PREFIX = "locator";
    static constexpr const char* LOCATOR_GROUP = "planet_surface";
    static constexpr Vec3 WARBOARD_MASTER_START{-10000.0f, -10000.0f, 0.0f};
    static constexpr const char* WARBOARD_MASTER_PIVOT_NAME = "MasterWarboardParent";
    static constexpr const char* BACKGROUND_ASSET = "warboard_room_bkg";
    static constexpr const char* OPEN_SOUND = "sfx_ui_squadwar_warboard_open";

    WarBoardViewController();

    void ShowWarBoard();
    void HideWarBoard();
    void SelectAndCenterOn(const std::string& squadMemberId);
    void CenterBoardOn(engine::Transform* target);
    // The rivals once the fighting has begun, else the player's own squad.
    SquadWarSquadType GetCurrentDisplaySquad() const;

    Quat GetRotationTarget(engine::Transform* building) const;
    Quat GetPlanetRotation() const;
    static float GetRelativeRotation(float degrees);
    void WarBoardAudioLoadFinished();
    void HandleDrag();

    EatResponse OnPress(int32_t id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition) override;
    EatResponse OnDrag(int32_t id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition) override;
    EatResponse OnRelease(int32_t id) override;
    EatResponse OnScroll(float delta, Vec2 screenPosition) override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    // Null while the board is hidden or the planet has not arrived.
    engine::Transform* LocatorGroup() const;
    SquadWarFlyout* Flyout() const { return flyout; }
    // Where the names and the flyout of the board hang; null while the board is hidden.
    engine::SceneObject* UIParent() const;
    bool IsShown() const;
    float MinRotation() const { return minRotation; }
    float MaxRotation() const { return maxRotation; }

    std::vector<Ref<engine::Transform>> WarBuildingLocators;

private:
    void OnWarBoardLoaded(engine::EngineObject* asset, const Cookie& cookie);
    void OnWarBoardLoadFail(const Cookie& cookie);
    void OnWarboardBackgroundLoaded(engine::EngineObject* asset, const Cookie& cookie);
    void OnWarboardBackgroundLoadFail(const Cookie& cookie);
    void ReadLocators();
    void CheckForAllLoadsComplete();
    void MoveWarBoard();
    void RotateWarBoard(float delta);
    void SampleRotation(float delta);
    void OnRotationUpdate(RotateTween* tween);
    void OnCenterComplete(RotateTween* tween);
    void UpdateSelections();
    void StopTween();
    void StartTween(Quat from, Quat to, float duration, const CurveKey* keys, int32_t keyCount,
                    Delegate<void(RotateTween*)> onComplete, Delegate<void(RotateTween*)> onUpdate);
    void SetBoardAngle(float degrees);

    static constexpr int32_t SAMPLE_COUNT = 4;

    std::array<CurveKey, 4> animationKeys;
    std::array<CurveKey, 2> easeOutKeys;
    Ref<engine::SceneObject> warboardMaster;
    Ref<engine::SceneObject> warBoard;
    AssetHandle warBoardHandle{};
    std::string warBoardAssetName;
    bool warBoardLoadSequenceFinished = false;
    Ref<engine::SceneObject> warboardBackgroundObject;
    AssetHandle warboardBackground{};
    bool warboardBackgroundLoadSequenceFinished = false;
    bool warboardAudioFinished = false;
    bool observingAudio = false;
    bool observingTouches = false;
    int32_t anchorFingerId = INVALID_FINGER_ID;
    Vec3 anchorGroundPosition;
    Vec3 anchorLastGroundPosition;
    float originalRotation = 0.0f;
    Ref<SquadWarFlyout> flyout;
    Ref<engine::SceneObject> uiParent;
    Ref<engine::Transform> locatorGroup;
    float rotateAmount = 0.0f;
    float minRotation = BOARD_MIN_ROTATION_DEFAULT;
    float maxRotation = BOARD_MAX_ROTATION_DEFAULT;
    Ref<RotateTween> rotateTween;
    // Weak, and cleared on hide: the buildings of the next show are new objects.
    Weak<engine::Transform> centeringTarget;
    std::array<float, SAMPLE_COUNT> rotationSamples{};
};

}  // namespace kelvos
