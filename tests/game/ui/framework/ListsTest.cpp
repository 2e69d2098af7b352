/*
 * Checks how grids and tables order, place, scroll, fill and release their items. The fixture
 * shows a scrolling grid with one template; tests clone that template under a uid, add the clones
 * with an order number and have the grid lay them out. Added items are placed by RepositionItems,
 * so it comes before any check of positions or arrows.
 */
#include "game/ui/framework/FactoryFixture.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/lists/GridLoadHelper.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/lists/UXTable.h"
#include "runtime/engine/scene/SceneObject.h"
#include "support/TestBasics.h"

namespace kelvos {

class ElementLists : public FactoryFixture {
protected:
    // A window that holds exactly three items.
    ElementLists() {
        Load(R"(
- screen S:
    - sprite SpriteViewScroll{each} image=White 10x10 each=Left,Right
    - scroll View 300x100 horizontal soft=0:
        - grid Grid cell=100x100:
            - box Template:
                - label Caption
)");
        grid = Get<UXGrid>("Grid");
        grid->SetTemplateItem("Template");
    }

    // The order serves as sort key and as part of the uid. The result is the index at which the
    // item went in.
    int Add(int order) { return grid->AddItem(grid->CloneTemplateItem(Concat("u", order)), order); }

    Ref<UXGrid> grid;
};

TEST_F(ElementLists, ItemsStandInTheirOrderAndClearingRemovesThemAtOnce) {
    // Orders compare as numbers: 4 goes in front of 30, and 100 lands at index 2. Padding to eight
    // digits in the names makes sorting by text agree.
    EXPECT_EQ(Add(30), 0);
    EXPECT_EQ(Add(4), 0);
    EXPECT_EQ(Add(100), 2);
    grid->RepositionItems();
    EXPECT_EQ(Get("00000030_u30")->LocalPosition().x, 100);
    EXPECT_EQ(Get("00000100_u100")->LocalPosition().x, 200);
    EXPECT_EQ(grid->GetSubElement<UXLabel>("u4", "Caption")->Root()->Parent(), grid->GetItem(0)->Root());

    // An order already in use is logged together with the item that holds it.
    grid->AddItem(grid->CloneTemplateItem("twin"), 30);
    EXPECT_EQ(log.Take("Item twin matches order of 00000030_u30"), 1);
    grid->Clear();
    // The child that remains is the template from the layout. The clones are gone without a frame
    // having run.
    EXPECT_EQ(grid->Root()->ChildCount(), 1);
    EXPECT_FALSE(factory->HasElement("Caption (u4)"));
}

TEST_F(ElementLists, TheScrollPositionAndArrowsFollowTheContent) {
    for (int order = 0; order < 3; ++order) {
        Add(order);
    }
    // Three cells of 100 fill the window of 300 exactly, so there is nothing to scroll to and no
    // arrow.
    grid->RepositionItems();
    EXPECT_EQ(grid->GetCurrentScrollPosition(), 0.0f);
    EXPECT_FALSE(Get("SpriteViewScrollRight")->Visible());

    Add(3);
    Add(4);
    grid->RepositionItems();
    EXPECT_TRUE(Get("SpriteViewScrollRight")->Visible());
    // Five items are 500 wide, which leaves 200 to scroll. Centring item 2, whose middle is at
    // 250, takes 250 - 150 = 100, half of that.
    grid->ScrollToItem(2);
    EXPECT_FLOAT_EQ(grid->GetCurrentScrollPosition(), 0.5f);
    // An index past the last item scrolls to the end.
    grid->ScrollToItem(9);
    EXPECT_TRUE(Get("SpriteViewScrollLeft")->Visible());
    EXPECT_FALSE(Get("SpriteViewScrollRight")->Visible());
}

TEST_F(ElementLists, AFillOverTimeAddsTwoItemsEveryThirdFrame) {
    const Ref<GridLoadHelper> loader = New<GridLoadHelper>(Callback([&](const Cookie& item, const Cookie&, int) {
                                                               return grid->CloneTemplateItem(item.As<std::string>());
                                                           }),
                                                           grid);
    int finished = 0;
    loader->StartAddingItemOverTime({"a", "b", "c", "d", "e"}, nullptr, Callback([&] { ++finished; }));
    // The first two items are added within the call itself, the next two by the third frame. The
    // sixth frame adds the fifth item and reports the end.
    EXPECT_EQ(grid->Count(), 2);
    RunFrames(5);
    EXPECT_EQ(grid->Count(), 4);
    RunFrame();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(loader->IsAddedItems);

    std::vector<UXElement*> items = grid->GetElementList();
    // Puts the items at even indexes first and those at odd indexes after them.
    UXUtils::SortListForTwoRowGrids(items, grid);
    EXPECT_EQ(items,
              (std::vector{grid->GetItem(0), grid->GetItem(2), grid->GetItem(4), grid->GetItem(1), grid->GetItem(3)}));
}

TEST_F(ElementLists, ATableScrollsDownToAnItem) {
    Load(
        "- screen T:\n  - scroll Rows 100x100 soft=0:\n    - table Table:\n      - box Row{each} 100x100 each=0,1,2,3");
    Get<UXTable>("Table")->ScrollToItem(Get("Row3"));
    EXPECT_GT(Get("Row0")->UnScaledPosition().y, 600);
}

TEST_F(ElementLists, DestroyingTheFactoryFreesItsClonesWhereverTheyAre) {
    // A Weak does not keep the object alive, so it turns false once the factory has freed this
    // clone, which never joined the grid.
    const Weak<engine::SceneObject> neverAdded = grid->CloneTemplateItem("loose")->Root();
    Add(1);
    // Due after two frames. Three are run after the factory is gone, so a callback that was not
    // cancelled would fail the test.
    grid->RepositionItemsFrameDelayed(Callback([] { ADD_FAILURE() << "The list is gone"; }), 2);
    factory->DestroyFactory();
    RunFrames(3);
    EXPECT_FALSE(neverAdded);
    EXPECT_EQ(grid->Count(), 0);
}

}  // namespace kelvos
