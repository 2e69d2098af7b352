/*
 * Builds widget trees from short layout texts and checks how they are drawn, touched, anchored and
 * coloured. Show creates the tree; a test then changes parts of it, and a step or a draw brings
 * the changes to the screen before pixels, sizes or hits are read. In pictures y grows upward and
 * the middle is (640, 360), so an offset of 0,200 lies at (640, 560).
 */
#include "runtime/engine/Backend.h"
#include "runtime/engine/render/Image.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Label.h"
#include "runtime/widgets/Sprite.h"
#include "runtime/widgets/Widget.h"
#include "runtime/widgets/WidgetFixture.h"
#include "runtime/widgets/controls/Slider.h"
#include "runtime/widgets/controls/StyleOverrides.h"

namespace kelvos::widgets {

using Drawing = WidgetFixture;

TEST_F(Drawing, WidgetsShareCallsAndAStillScreenRebuildsNothing) {
    Show(R"(
- screen S:
    - row R gap=10:
        - sprite Card{each} image=Framed 100x100 each=1,2,3:
            - label Text{each} text=Hi
)");
    // Three cards and three texts come to two calls, since widgets that draw alike are put
    // together.
    EXPECT_EQ(Draw().size(), 2u);
    const int32_t built = camera->MeshRebuildCount();
    Step(3);
    Draw();
    EXPECT_EQ(camera->MeshRebuildCount(), built);

    Get<Label>("Text2")->SetText("Changed");
    Draw();
    // One changed text costs one rebuilt mesh; the cards keep theirs.
    EXPECT_EQ(camera->MeshRebuildCount(), built + 1);
}

TEST_F(Drawing, OrderClippingAlphaAndFillsShowInThePicture) {
    Show(R"(
- screen S:
    - sprite _ image=White color=000000 fill
    - panel Window 100x100 clip alpha=0.5:
        - sprite _ image=White color=ff0000 400x400
    - slider Bar 200x20 0,200 value=0.25:
        - sprite _ image=White color=00ff00
        - sprite _ image=White color=0000ff behind
    - sprite Clock image=White 100x100 0,-200 filled=radial value=0.3
)");
    const engine::Image picture = Screenshot();
    EXPECT_NEAR(picture.At(640, 360).r, 128, 2);
    // The red sprite is 400 wide, but the window cuts it off at 690.
    EXPECT_EQ(picture.At(700, 360).r, 0);
    // The bar runs from 540 to 740, and a quarter of it ends at 590: 560 is filled and 620 shows
    // what lies behind.
    EXPECT_EQ(picture.At(560, 560).g, 255);
    EXPECT_EQ(picture.At(620, 560).b, 255);
    // The fill runs clockwise from the top. Up and right of the centre is an eighth of the turn,
    // within 0.3; up and left is seven eighths.
    EXPECT_EQ(picture.At(670, 190).g, 255);
    EXPECT_EQ(picture.At(610, 190).g, 0);
}

// Through a 90-degree lens on 720 pixels, what stands 360 units away is drawn at one pixel to the unit.
TEST_F(Drawing, APerspectiveCameraDrawsAndTouchesEachWidgetAtItsOwnDepth) {
    Show(R"(
- screen S:
    - sprite Near image=White color=ff0000 100x100
    - sprite Far image=White color=00ff00 100x100
    - sprite Behind image=White color=0000ff 400x400
    - tap Button 100x100
)");
    auto* lens = camera->GetComponent<engine::Camera>();
    lens->Orthographic = false;
    lens->FieldOfView = 90.0f;
    // The planes are in world units, in which the 720 layout units of the farthest widget still
    // lie nearer than 10.
    lens->NearClipPlane = 0.01f;
    lens->FarClipPlane = 10.0f;
    Part("Near")->SetLocalPosition({0.0f, 0.0f, 360.0f});
    Part("Far")->SetLocalPosition({300.0f, 0.0f, 720.0f});
    Part("Behind")->SetLocalPosition({0.0f, 0.0f, -360.0f});
    Part("Button")->SetLocalPosition({-300.0f, 0.0f, 720.0f});
    Step();

    const engine::Image picture = Screenshot();
    EXPECT_EQ(picture.At(640, 360).r, 255);
    // Near reaches 50 pixels from the middle, up to 410.
    EXPECT_EQ(picture.At(640, 405).r, 255);
    EXPECT_EQ(picture.At(640, 415).r, 0);
    // Twice as far is half as large.
    EXPECT_EQ(picture.At(810, 360).g, 255);
    // Far has its centre at 640 + 300 / 2 = 790 and reaches 25 pixels to each side, up to 815. The
    // button mirrors it on the left and ends at 515.
    EXPECT_EQ(picture.At(820, 360).g, 0);
    EXPECT_EQ(picture.At(200, 600).b, 0);
    EXPECT_EQ(HitAt({510, 360}), "Button");
    EXPECT_EQ(HitAt({520, 360}), "");
}

TEST_F(Drawing, BarsClampAndTakeNaNAsEmpty) {
    Show("- screen S:\n  - slider Bar 200x20:\n    - sprite Fill image=White");
    // NaN compares false with both limits, so an ordinary clamp would let it through.
    for (const auto& [written, shown] : {std::pair(7.0f, 1.0f), {-1.0f, 0.0f}, {0.5f, 0.5f}, {std::nanf(""), 0.0f}}) {
        Get<Slider>("Bar")->SetValue(written);
        EXPECT_EQ(Get<Sprite>("Fill")->FillAmount(), shown);
    }
}

TEST_F(Drawing, WhatSitsAgainstTheScreenFollowsItsSizeAndScale) {
    Show("- screen S:\n  - tap Corner top-right 10,20 100x40\n  - box Strip bottom *-40x30");
    engine::Screen::Resize(1920, 1200);
    camera->GetSceneObject()->SetLocalScale(Vec3::One() * 1.5f);
    Step();
    // The centre is 10 + 50 = 60 units from the right edge and 20 + 20 = 40 from the top, each 1.5
    // pixels large.
    EXPECT_LT(Distance(PointOf("Corner"), Vec2(1920 - 60 * 1.5f, 1200 - 40 * 1.5f)), 0.01f);
    EXPECT_EQ(HitAt({1900, 1165}), "Corner");

    engine::Screen::Resize(1500, 1200);
    Step();
    // 1500 pixels at a scale of 1.5 are 1000 units, less the 40 of the layout.
    EXPECT_EQ(Get<Widget>("Strip")->Width(), 960);
}

// An anchored widget keeps its distances to its target's sides at the end of each frame, or at once when
// asked; code can read and change them, re-anchor it and let it go.
TEST_F(Drawing, AnAnchoredWidgetKeepsItsDistancesUntilLetGo) {
    Show(R"(
- screen S:
    - sprite Box image=White 200x100
    - sprite Inner image=White 180x80 anchored=Box
)");
    const auto corners = [&](std::string_view name) {
        const std::array<Vec3, 4> world = Get<Widget>(name)->WorldCorners();
        return std::pair(world[0], world[2]);
    };
    Frame* inner = Get<Frame>("Inner");
    ASSERT_TRUE(inner->IsAnchored());
    // Offsets are signed along the axes: a side moved inward is positive on the left and negative
    // at the top.
    EXPECT_EQ(inner->AnchorOffset(Side::Left), 10);
    EXPECT_EQ(inner->AnchorOffset(Side::Top), -10);

    Get<Widget>("Box")->SetSize(300, 200);
    Step();
    EXPECT_EQ(Get<Widget>("Inner")->LocalSize(), Vec2(280, 180));

    inner->SetAnchor(Part("Box"), 0, 0, 0, -50);
    // Applies the new distances at once, without a step.
    inner->UpdateAnchors();
    const auto [low, high] = corners("Inner");
    const auto [boxLow, boxHigh] = corners("Box");
    // The box is 200 units high, so this is the world size of one unit, and the checks allow a
    // hundredth of it.
    const float unit = (boxHigh.y - boxLow.y) / 200;
    EXPECT_NEAR(low.x, boxLow.x, unit / 100);
    EXPECT_NEAR(low.y, boxLow.y, unit / 100);
    EXPECT_NEAR(high.x, boxHigh.x, unit / 100);
    EXPECT_NEAR(high.y, boxHigh.y - 50 * unit, unit / 100);

    inner->ClearAnchors();
    EXPECT_FALSE(inner->IsAnchored());
    Get<Widget>("Box")->SetSize(100, 100);
    Step();
    // The last anchored size stays, 300 by 200 - 50, though the box has shrunk.
    EXPECT_EQ(Get<Widget>("Inner")->LocalSize(), Vec2(300, 150));
}

// A widget styled by name takes its colour from the root's palette, follows a change of the palette, and
// keeps its own colour (with a warning) when the palette lacks the name.
TEST_F(Drawing, AStyledWidgetTakesItsColourFromThePalette) {
    Show(R"(
- screen S palette="accent:#f80 shade:#00000080 broken:#zz":
    - sprite Badge image=White 10x10 styled=accent
    - sprite Stray image=White 10x10 styled=broken color=00ff00
)");
    EXPECT_EQ(Get<Widget>("Badge")->GetColor().ToHex(), "FF8800");
    auto* palette = layout->GetComponent<StyleOverrideDefinitions>();
    // The entry whose colour cannot be read is left out, so its name counts as missing.
    EXPECT_EQ(palette->Names, (std::vector<std::string>{"accent", "shade"}));

    // The new palette replaces the old one as a whole.
    palette->SetPalette("accent:teal");
    Step();
    EXPECT_EQ(Get<Widget>("Badge")->GetColor().ToHex(), "008080");
    EXPECT_EQ(Get<Widget>("Stray")->GetColor().ToHex(), "00FF00");
    EXPECT_GE(log.Take("Style 'broken' not found"), 1);
}

}  // namespace kelvos::widgets
