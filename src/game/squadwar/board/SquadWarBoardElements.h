/*
 * Declares the overlays of the war board in three layers, and the pair of a building with its
 * overlay. The base layer loads a layout and follows a transform on screen, the middle one adds
 * fading by depth and the hooks for filling in widgets, and the last shows one participant.
 * Widgets exist only between OnScreenLoaded and Destroy, so methods that can be called outside
 * that span check for them first. Overrides of OnScreenLoaded and Destroy build on the version
 * below them, which runs first.
 */
#pragma once

#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "runtime/engine/scene/EngineObject.h"

namespace kelvos::engine {
class SceneObject;
class Transform;
}  // namespace kelvos::engine

namespace kelvos {

class SquadWarParticipantState;
class UXElement;
class UXLabel;
class UXSprite;
class WarBoardCamera;

// A piece of interface that loads its own layout and floats over the war board, at the screen point of a
// place seen through the war board camera.
class AbstractSquadWarBoardElement : public UXFactory, public virtual IViewFrameTimeObserver {
public:
    static constexpr char DELIMITER = ',';
    // Used when the configured offset is empty or malformed. It is in the building's own axes, not
    // the world's.
    static constexpr Vec3 DEFAULT_LOCAL_OFFSET{0.0f, 2.5f, 1.5f};

    explicit AbstractSquadWarBoardElement(const std::string& assetName);

    void OnViewFrameTime(float dt) override;
    virtual void OnScreenLoaded(const Cookie& cookie);
    // Final for the element: nothing here loads the layout again or clears the destroyed flag.
    virtual void Destroy();

    bool IsLayoutLoaded() const;
    bool IsDestroyed() const { return destroyed; }
    Vec3 LocalOffset() const { return localOffset; }

protected:
    // Only stores the transform. The element moves at the next frame step after its layout has
    // loaded.
    void FollowTransform(engine::Transform* transform) { transformToTrack = transform; }
    engine::Transform* TrackedTransform() const;

    // Kept for Destroy, since unloading needs the name as well as the handle.
    std::string assetName;
    AssetHandle assetHandle = AssetHandle::Invalid;
    Ref<engine::SceneObject> rootTrans;
    Ref<engine::Transform> transformToTrack;
    Vec3 localOffset = DEFAULT_LOCAL_OFFSET;
    Ref<WarBoardCamera> camera;

private:
    void OnLayoutFailed(const Cookie& cookie);

    // Lets UpdateVisibility tell a destroyed element from one that is still loading.
    bool destroyed = false;
};

// A board element over a building, which fades out as the building turns away over the planet's top.
class AbstractSquadWarBoardInfoElement : public AbstractSquadWarBoardElement {
public:
    static constexpr int32_t WIDGET_DEPTH = -1;
    // Depths along world z. The end must stay greater than the start, because the fade divides by
    // their difference.
    static constexpr float VISIBILITY_FADE_START = 14.0f;
    static constexpr float VISIBILITY_FADE_END = 18.0f;

    AbstractSquadWarBoardInfoElement(const std::string& assetName, engine::Transform* transformToTrack);

    void OnScreenLoaded(const Cookie& cookie) override;
    void UpdateVisibility();
    void Destroy() override;

    // Called from OnScreenLoaded, when the layout's elements can be looked up.
    virtual void SetupView() = 0;
    virtual void UpdateView() = 0;
    // Takes 1 for fully shown down to 0 for gone.
    virtual void FadeElements(float proportion);
};

// The name, headquarters level and victory points left of a participant, over the participant's building.
class SquadWarBoardPlayerInfo final : public AbstractSquadWarBoardInfoElement {
public:
    static constexpr const char* ASSET_NAME = "gui_squadwar_playerinfo";
    // This and the names below must match the elements of the layout, as SetupView looks them up
    // by these strings.
    static constexpr const char* LABEL_TROOP_TOOLTIP = "LabelTroopTooltip";
    static constexpr const char* SPRITE_POINT_1 = "SpriteStar1";
    static constexpr const char* SPRITE_POINT_2 = "SpriteStar2";
    static constexpr const char* SPRITE_POINT_3 = "SpriteStar3";
    static constexpr const char* GROUP_STARS = "GroupStars";
    static constexpr const char* STAR_BG = "SpriteTroopTooltip";
    static constexpr const char* PLAYER_HIGHLIGHT = "SpritePlayerHighlight";

    SquadWarBoardPlayerInfo(SquadWarParticipantState* participantState, engine::Transform* transformToTrack,
                            FactionType faction);

    void SetupView() override;
    void UpdateView() override;
    void FadeElements(float proportion) override;
    void Destroy() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    void ToggleDisplay(bool display);
    Vec3 GetPositionOfCenterStar() const;
    SquadWarParticipantState* ParticipantState() const { return participantState; }
    bool InternalDisplay() const { return internalDisplay; }
    bool IsCurrentPlayer() const { return isCurrentPlayer; }

private:
    // Replaced by the newer record whenever a points update for the same member arrives.
    Ref<SquadWarParticipantState> participantState;
    FactionType faction;
    Ref<UXLabel> labelTroopTooltip;
    Ref<UXSprite> spritePoint1;
    Ref<UXSprite> spritePoint2;
    Ref<UXSprite> spritePoint3;
    Ref<UXSprite> starBG;
    Ref<UXElement> groupStars;
    Ref<UXSprite> playerHighlight;
    // The wish of the last ToggleDisplay call, kept apart from the fading by depth.
    bool internalDisplay = false;
    bool isCurrentPlayer = false;
    bool observing = false;
};

// A participant's building on the war board, with the overlay over it.
class SquadWarBoardBuilding final : public Object {
public:
    SquadWarBoardBuilding(SquadWarParticipantState* participantState, engine::SceneObject* building, bool isEmpire);

    void ToggleVisibility(bool visible);
    void Destroy();

    Ref<engine::SceneObject> Building;
    Ref<SquadWarBoardPlayerInfo> PlayerInfo;
    // The record given at construction. A points update replaces the one inside PlayerInfo, not
    // this one.
    Ref<SquadWarParticipantState> Participant;
    bool IsEmpire = false;
};

}  // namespace kelvos
