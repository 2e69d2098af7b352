#pragma once

namespace kelvos {

class ProjectileView;

// Moves the trackers of one projectile view along its flight.
class ProjectileViewPath : public Object {
public:
    explicit ProjectileViewPath(ProjectileView* view);

    virtual void OnUpdate() = 0;

    float AgeSeconds = 0.0f;
    Vec3 CurrentLocation;

protected:
    void MoveTrackersTo(Vec3 location);

    Weak<ProjectileView> view;
};

// Straight at the target, or after it when the shot seeks.
class ProjectileViewLinearPath final : public ProjectileViewPath {
public:
    explicit ProjectileViewLinearPath(ProjectileView* view);

    void OnUpdate() override;

private:
    Vec3 delta;
};

// A lob that is back on the ground when its time is up. The mesh is its shadow, and stays there.
class ProjectileViewArcPath final : public ProjectileViewPath {
public:
    explicit ProjectileViewArcPath(ProjectileView* view);

    void OnUpdate() override;

private:
    static constexpr float GRAVITY = 9.8f;

    float velocityY = 0.0f;
    Vec3 velocityXZ;
};

// Climbs to an apex, hangs there, and dives at the target.
class ProjectileViewMultiStagePath final : public ProjectileViewPath {
public:
    explicit ProjectileViewMultiStagePath(ProjectileView* view);

    void OnUpdate() override;

private:
    float stage1DurS = 0.0f;
    float stage2KeyFrameS = 0.0f;
    float stage2DurS = 0.0f;
    Vec3 stage1EndPos;
    Vec3 deltaS1;
    Vec3 deltaS2;
};

}  // namespace kelvos
