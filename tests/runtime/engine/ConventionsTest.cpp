/*
 * Fixes the geometric conventions that the rest of the engine relies on: where the axes run on
 * screen, how rotations turn and combine, how angles are damped and what a ray hits. The camera
 * tests take a screen of 1280 by 720, with its middle at (640, 360) and y growing upwards. Points,
 * rays and matrices are compared with one another, so a change to one of them has to be matched in
 * the others.
 */
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/BoxCollider.h"
#include "runtime/engine/scene/SceneObject.h"
#include "support/EngineFixture.h"
#include "support/GeometryChecks.h"

namespace kelvos::engine {
namespace {

using Conventions = EngineFixture;

Camera* MakeIsoCamera() {
    Camera* camera = New<SceneObject>("Eye")->AddComponent<Camera>();
    camera->FieldOfView = 10.0f;
    camera->GetTransform()->SetPosition({-200.0f, 200.0f, -200.0f});
    camera->GetTransform()->LookAt(Vec3::Zero());
    return camera;
}

TEST_F(Conventions, FromTheIsoEyeXRunsToTheUpperRightAndZToTheUpperLeft) {
    const Camera* camera = MakeIsoCamera();
    const Vec3 center = camera->WorldToScreenPoint(Vec3::Zero());
    const Vec3 alongX = camera->WorldToScreenPoint({10.0f, 0.0f, 0.0f});
    const Vec3 alongZ = camera->WorldToScreenPoint({0.0f, 0.0f, 10.0f});

    // The third number is the distance along the view: the eye is 200 away on each axis, and 200
    // times the root of 3 is 346.41.
    EXPECT_TRUE(IsNear(center, {640.0f, 360.0f, 346.41f}, 0.02f));
    EXPECT_GT(alongX.x, 700.0f);
    EXPECT_GT(alongX.y, 400.0f);
    // The view is symmetric, so the z axis is the mirror image of the x axis about the middle
    // column, at the same height and depth.
    EXPECT_TRUE(IsNear(alongZ, {1280.0f - alongX.x, alongX.y, alongX.z}, 0.02f));
    // Twice as far out as the eye in the same direction, hence behind it, which shows as a
    // negative depth.
    EXPECT_LT(camera->WorldToScreenPoint({-400.0f, 400.0f, -400.0f}).z, 0.0f);
}

TEST_F(Conventions, RaysMatricesAndProjectionAgree) {
    Camera* camera = MakeIsoCamera();
    // Lies at height 0, so the ray through its screen point meets the ground plane exactly there.
    const Vec3 point(12.0f, 0.0f, -7.0f);
    for (const bool orthographic : {false, true}) {
        camera->Orthographic = orthographic;
        const Vec3 screen = camera->WorldToScreenPoint(point);
        const Ray ray = camera->ScreenPointToRay(screen);
        const Vec3 clip = (camera->ProjectionMatrix() * camera->WorldToCameraMatrix()).MultiplyPoint(point);

        EXPECT_TRUE(IsNear(camera->ScreenToWorldPoint(screen), point, 0.01f));
        EXPECT_TRUE(IsNear(ray.PointAt(*ray.IntersectPlane(Vec3::Zero(), Vec3::Up())), point, 0.01f));
        // Clip space runs from -1 to 1, so adding 1 and multiplying by half the width gives
        // pixels.
        EXPECT_NEAR((clip.x + 1.0f) * 640.0f, screen.x, 0.1f);
        EXPECT_NEAR((clip.y + 1.0f) * 360.0f, screen.y, 0.1f);
    }
    // In its own space the camera looks along negative z, unlike an object, whose forward is
    // positive z.
    EXPECT_TRUE(IsNear(camera->CameraToWorldMatrix().MultiplyVector(Vec3::Back()), camera->GetTransform()->Forward()));
}

TEST_F(Conventions, RotationsAreLeftHandedAndReadBackAsWritten) {
    EXPECT_TRUE(IsNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right()));
    EXPECT_TRUE(IsNear(Quat::Euler(90, 0, 0) * Vec3::Forward(), Vec3::Down()));
    // The right factor acts first: up is rolled to the left, and the turn about y then takes left
    // to forward.
    EXPECT_TRUE(IsNear(Quat::Euler(0, 90, 0) * Quat::Euler(0, 0, 90) * Vec3::Up(), Vec3::Forward()));
    EXPECT_TRUE(IsNear(Quat::Euler(20, -90, 45).EulerAngles(), {20, 270, 45}));
    // Looking straight down or up, turn and roll share an axis and the angles are hard to tell
    // apart, hence the wider tolerance.
    EXPECT_TRUE(IsNear(Quat::Euler(90, 45, 0).EulerAngles(), {90, 45, 0}, 0.05f));
    // Opposite directions leave the axis open, and looking straight down, as below, is parallel to
    // the usual up; both must still give a valid rotation.
    EXPECT_TRUE(IsNear(Quat::FromToRotation(Vec3::Up(), Vec3::Down()) * Vec3::Up(), Vec3::Down()));
    EXPECT_TRUE(IsNear(Quat::LookRotation(Vec3::Down()) * Vec3::Forward(), Vec3::Down()));
}

TEST_F(Conventions, AnAngleIsDampedTheShortWayRoundAndNeverOvershoots) {
    // From 350 to 10 the short way is 20 degrees upwards, so the angle passes 360 and settles at
    // 370 without being wrapped.
    float angle = 350.0f;
    float velocity = 0.0f;
    for (int i = 0; i < 60; i++) {
        const float next = SmoothDampAngle(angle, 10.0f, velocity, 0.2f, 1000.0f, 0.033f);
        ASSERT_GE(next, angle);
        ASSERT_LE(next, 370.001f);
        angle = next;
    }
    EXPECT_NEAR(angle, 370.0f, 0.01f);
}

TEST_F(Conventions, ARayHitsTheNearestActiveBoxOfItsLayersAndSeesMovesAtOnce) {
    const auto boxAt = [](float z, int32_t layer) {
        SceneObject* box = New<SceneObject>();
        box->SetPosition({0.0f, 0.0f, z});
        box->SetLayer(layer);
        box->AddComponent<BoxCollider>()->Size = {2.0f, 2.0f, 0.0f};
        return box;
    };
    SceneObject* distant = boxAt(20.0f, 0);
    SceneObject* close = boxAt(10.0f, 5);
    const Ray ray({0.5f, 0.0f, 0.0f}, Vec3::Forward());

    EXPECT_EQ(Raycast(ray)->object, close);
    // The second argument is a mask of layers: 1 has only bit 0 set, so the nearer box on layer 5
    // is passed over.
    EXPECT_EQ(Raycast(ray, 1)->object, distant);
    // The width shrinks from 2 to 0.2, so the box now ends at 0.1 and the ray at 0.5 misses it,
    // with no step in between.
    close->SetLocalScale({0.1f, 1.0f, 0.0f});
    EXPECT_EQ(Raycast(ray)->object, distant);
    distant->SetActive(false);
    EXPECT_FALSE(Raycast(ray));
}

}  // namespace
}  // namespace kelvos::engine
