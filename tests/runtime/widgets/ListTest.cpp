/*
 * Checks scrolling, snapping, grids and tables by where their items end up on the screen. Most
 * tests show the same strip of six items, move it with touches or calls, let frames pass until it
 * rests, and compare the centres of items with positions worked out from the cell size. The last
 * two lay out their own grid and table and read local positions and sizes.
 */
#include "runtime/engine/io/Input.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Label.h"
#include "runtime/widgets/Measuring.h"
#include "runtime/widgets/Widget.h"
#include "runtime/widgets/WidgetFixture.h"
#include "runtime/widgets/lists/ChildCentering.h"
#include "runtime/widgets/lists/ChildLayout.h"
#include "runtime/widgets/lists/Grid.h"
#include "runtime/widgets/lists/ScrollView.h"
#include "runtime/widgets/lists/Table.h"
#include "support/TestBasics.h"

namespace kelvos::widgets {

class Lists : public WidgetFixture {
protected:
    // Six cells of 100 in a window of 300.
    void ShowStrip(const std::string& words = "") {
        // The window is centred on x 640 and spans 490 to 790, so at rest the items' centres are
        // at 540, 640, 740 and onwards by 100. The extra words come last, which lets a test give
        // another size or add snapping.
        Show(Concat("- screen S:\n  - scroll View 300x100 horizontal soft=0 ", words,
                    ":\n    - grid Cells cell=100x100:\n      - tap Item{each} each=0,1,2,3,4,5"));
    }
};

TEST_F(Lists, ADragScrollsWithoutClickingAndWhatIsClippedCannotBeTouched) {
    ShowStrip();
    auto* recorder = Part("Item2")->AddComponent<TouchRecorder>();
    // Item3 begins centred at 840, outside the window, so nothing is hit there.
    EXPECT_EQ(HitAt(PointOf("Item3")), "");

    // The drag brings Item3 from 840 to 640 and Item0 from 540 to 340, out of the window. The 30
    // downwards must have no effect, as the view scrolls only sideways.
    Drag(PointOf("Item2"), {-200, 30});
    Advance(1.0);
    EXPECT_EQ(recorder->Calls, "down up ");
    EXPECT_EQ(HitAt({640, 360}), "Item3");
    EXPECT_EQ(HitAt(PointOf("Item0")), "");
    EXPECT_NEAR(PointOf("Item3").y, 360, 0.01);
}

TEST_F(Lists, AFlingCoastsAndSpringsBackToTheEnd) {
    ShowStrip();
    // The finger moves 80 in each frame and lifts without resting, unlike in Drag, so the strip
    // keeps its speed. The content is 600 wide in a window of 300 and can scroll by 300 at most,
    // which leaves Item5 at 1040 - 300 = 740.
    Touch(engine::TouchPhase::Began, {760, 360});
    Touch(engine::TouchPhase::Moved, {680, 360});
    Touch(engine::TouchPhase::Ended, {600, 360});
    Advance(3.0);
    EXPECT_NEAR(PointOf("Item5").x, 740, 0.01);

    // Half of the 300 that can be scrolled is 150, which takes Item0 from 540 to 390.
    Get<ScrollView>("View")->SetDragAmount(0.5f, 0.0f);
    EXPECT_NEAR(PointOf("Item0").x, 390, 0.01);
    Get<ScrollView>("View")->ResetPosition();
    EXPECT_NEAR(PointOf("Item0").x, 540, 0.01);
}

TEST_F(Lists, ContentThatFitsDoesNotDrag) {
    // The later size is the one that counts here: 600 of content in a window of 800 leaves nothing
    // to scroll.
    ShowStrip("800x100");
    const Vec2 before = PointOf("Item0");
    Drag(before, {90, 0});
    EXPECT_EQ(PointOf("Item0"), before);
}

TEST_F(Lists, ASnappingListEndsOnTheNearestItemAndSaysSo) {
    ShowStrip("snap");
    std::string reports;
    Get<ChildCentering>("Cells")->OnCenter = Callback([&](engine::SceneObject* child) { reports += child->Name(); });
    Get<ChildCentering>("Cells")->OnFinished = Callback([&] { reports += " done"; });
    // After the drag Item2 is at 610 and Item3 at 710, which are 30 and 70 from the middle at 640,
    // so Item2 is the nearest. It must be reported once, and before the finish.
    Drag(PointOf("Item1"), {-130, 0});
    Advance(1.5);
    EXPECT_EQ(reports, "Item2 done");
    EXPECT_NEAR(PointOf("Item2").x, 640, 0.01);
}

TEST_F(Lists, AGridWrapsSortsAndSkipsInactiveChildren) {
    Show("- screen S:\n  - grid G cell=50x20 perline=2 pivot=top-left:\n    - box {each} each=d,c,b,a");
    // With b left out, the sorted order is a, c, d. Two fit on a line, so d starts the second one,
    // 20 lower, and b leaves no gap.
    Part("b")->SetActive(false);
    Get<Grid>("G")->SortMode = Sorting::Alphabetic;
    Get<Grid>("G")->Reposition();
    EXPECT_EQ(Part("a")->LocalPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(Part("c")->LocalPosition(), Vec3(50, 0, 0));
    EXPECT_EQ(Part("d")->LocalPosition(), Vec3(0, -20, 0));
}

TEST_F(Lists, ATableAndAWrappingBackgroundFollowATextInTheSameFrame) {
    Show(R"(
- screen S:
    - table T padding=5,0:
        - group First:
            - sprite Back image=Framed around=Words pad=10,2
            - label Words fontsize=20
        - box Second 40x40
)");
    // No frame is stepped from here on, so the sizes must follow from the calls alone. Ten
    // characters are 100 by 20, and the padding of 10 and 2 on each side makes the background 120
    // by 24.
    Get<Label>("Words")->SetText("ten chars!");
    Get<Table>("T")->Reposition();
    EXPECT_EQ(Get<Widget>("Back")->LocalSize(), Vec2(120, 24));
    // Left padding 5, the first column's 120, 5 on either side of the border between the columns,
    // then half of the box's 40, as a position is that of the centre.
    EXPECT_EQ(Part("Second")->LocalPosition().x, 5 + 120 + 10 + 20);
    // The measure takes in the contents but not the outer padding: 120 + 10 + 40 is 170, and the
    // taller box sets the height.
    EXPECT_EQ(MeasureIn(Part("T"), Part("T"))->Size(), Vec2(170, 40));
}

}  // namespace kelvos::widgets
