/*
 * Tests the notation for layouts by packing short texts. One case checks the message and the line
 * of each mistake; the others check the objects that come out, by where they stand, how wide they
 * are and what they show. Only the animated case hangs its layout in a scene and lets time pass.
 */
#include "packer/Diagnostics.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Label.h"
#include "runtime/widgets/Widgets.h"
#include "support/EngineFixture.h"
#include "support/TestLayouts.h"

namespace kelvos::packer {

using Layouts = EngineFixture;

TEST_F(Layouts, MistakesAreReportedWithTheirLine) {
    // The test puts `- screen S:` above each case, so a case's own lines count from 2. Only the
    // first of them gets the two spaces of a child; a later line without spaces stands beside the
    // screen, which is how the last two cases declare a template after its use.
    const std::pair<const char*, const char*> cases[] = {
        {"- label A\n  - box A", "test.yaml:3: error: A: this name is already used at test.yaml:2"},
        {"- grid G cell=9x9:\n    - box T:\n      - box A\n      - box A",
         "test.yaml:5: error: A: this name is already used at test.yaml:4"},
        {"- grid G cell=9x9:\n    - box T:\n      - box A\n  - box A",
         "test.yaml:5: error: A: this name is already used at test.yaml:4"},
        {"- label A grand", "test.yaml:2: error: A: 'grand' is neither a style"},
        {"- label A colour=ff0000", "test.yaml:2: error: A: a label has no colour="},
        {"- label A color=mauve", "test.yaml:2: error: A: 'mauve' is not a colour"},
        {"- buton A", "test.yaml:2: error: A: 'buton' is neither a kind"},
        {"- sprite A image=Nope", "test.yaml:2: error: A: there is no sprite 'Nope'"},
        {"- tap A plays=Nope", "test.yaml:2: error: the layout has no element 'Nope'"},
        {"- box A 10xwide", "test.yaml:2: error: A: 'wide' is not a length"},
        {"- grid A", "test.yaml:2: error: A: cell= is missing"},
        {"- box {who}", "test.yaml:2: error: there is no parameter 'who'"},
        {"- loop A\n- template loop loop", "test.yaml:2: error: A: the template 'loop' uses itself"},
        {"- named A\n- template named box $who", "test.yaml:2: error: A: a named needs who="},
    };
    for (const auto& [lines, message] : cases) {
        Diagnostics diagnostics;
        PackTestLayout(Concat("- screen S:\n  ", lines), diagnostics);
        EXPECT_TRUE(diagnostics.Failed() && diagnostics.Messages().front().starts_with(message))
            << lines << "\n"
            << Text::Join(diagnostics.Messages(), "\n");
    }
}

TEST_F(Layouts, TheTemplateItemsOfTwoListsMayShareTheNamesOfTheirParts) {
    Diagnostics diagnostics;
    engine::SceneObject* layout = PackTestLayout(R"(
- screen S:
    - grid First cell=40x40:
        - box FirstItem 40x40:
            - sprite Icon image=White 20x20
    - table Second:
        - box SecondItem 40x40:
            - sprite Icon image=White 10x10
)",
                                                 diagnostics);
    ASSERT_TRUE(layout) << Text::Join(diagnostics.Messages(), "\n");
    // The two widths show that each item kept an Icon of its own under the shared name.
    EXPECT_EQ(layout->FindDescendant("FirstItem")->FindDescendant("Icon")->GetComponent<widgets::Widget>()->Width(),
              20);
    EXPECT_EQ(layout->FindDescendant("SecondItem")->FindDescendant("Icon")->GetComponent<widgets::Widget>()->Width(),
              10);
}

TEST_F(Layouts, TemplatesStylesAndRowsResolveToPlacedObjects) {
    Diagnostics diagnostics;
    engine::SceneObject* layout = PackTestLayout(R"(
- style wide 80x20
- template stat row 300x20 gap=10 $text=none $icon=:
    - sprite {icon} image=White 20x20 if={icon}
    - children
    - label Label{name} text={text}
- screen S:
    - column C top-left 40,50 gap=4:
        - stat Health text="Hit points" icon=Heart
        - stat Speed:
            - box Extra{each} wide each=1,2
)",
                                                 diagnostics);
    ASSERT_TRUE(layout) << Text::Join(diagnostics.Messages(), "\n");
    const auto label = [&](const char* name) { return layout->FindDescendant(name)->GetComponent<widgets::Label>(); };

    // The screen's left edge is at -640 and its top at 360. The column starts 40 in and 50 down,
    // and the centre of the 20x20 icon lies 10 further each way, at 50 and 60.
    EXPECT_EQ(layout->FindDescendant("Heart")->Position(), Vec3(-640 + 50, 360 - 60, 0));
    EXPECT_EQ(label("LabelHealth")->GetText(), "Hit points");
    // The label takes what the row has left: 300, less 20 for the icon and 10 for the gap.
    EXPECT_EQ(label("LabelHealth")->Width(), 270);
    // The second row begins at 50 + 20 + 4 = 74, so its middle is at 84. With no icon in it,
    // Extra1 fills 0 to 80 and Extra2 90 to 170, whose centre is 130.
    EXPECT_EQ(layout->FindDescendant("Extra2")->Position(), Vec3(-640 + 40 + 130, 360 - 84, 0));
    EXPECT_EQ(label("LabelSpeed")->GetText(), "none");
    // 300, less two boxes of 80 and two gaps of 10.
    EXPECT_EQ(label("LabelSpeed")->Width(), 120);
}

TEST_F(Layouts, StatesMoveAnObjectFromWhereItStandsAndFadeItsChildren) {
    // The root has to be made first, since the layout is hung under the scene's anchor.
    widgets::CreateUiRoot();
    const Ref<engine::SceneObject> layout = ShowTestLayout(R"(
- screen S:
    - state Idle
    - state In time=0.2 on=Show:
        - track Toast position 0=0,0 0.2=0,-30
        - track Toast alpha 0=1 0.2=0
    - group Toast top 0,10:
        - label Words text=Hi
)");
    layout->GetComponent<engine::Animator>()->SetTrigger("Show");
    Advance(0.5);
    // Track positions are offsets from where the object stands: 360 - 10 = 350, and 30 down from
    // there is 320. Half a second is well past the state's 0.2.
    EXPECT_NEAR(layout->FindDescendant("Toast")->LocalPosition().y, 320, 0.01);
    EXPECT_FALSE(layout->GetComponentInChildren<widgets::Label>()->IsVisible());
}

}  // namespace kelvos::packer
