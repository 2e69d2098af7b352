#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Label.h"
#include "runtime/widgets/Sprite.h"
#include "support/GameHarness.h"

namespace kelvos {
namespace {

// The road's checks of what is on the screen, tried on faults made on purpose in the base's HUD.
using ScreenChecks = HomeBase;

engine::SceneObject* Element(std::string_view name) {
    engine::SceneObject* object = engine::SceneObject::Find(name);
    if (!object) {
        throw std::runtime_error(Concat("No element ", name));
    }
    return object;
}

TEST_F(ScreenChecks, TextsThatRunIntoEachOtherAreFound) {
    EXPECT_EQ(game.OverlappingTexts(), std::vector<std::string>());
    engine::SceneObject* shield = Element("LabelShield");
    engine::SceneObject* name = Element("LabelPlayerName");
    auto* label = shield->GetComponent<widgets::Label>();
    const Vec3 home = shield->Position();

    // The shield's text, centred on the player's name.
    const Vec3 nameCenter = name->GetComponent<widgets::Label>()->WorldBounds().center;
    shield->SetPosition(home + nameCenter - label->WorldBounds().center);
    const std::vector<std::string> found = game.OverlappingTexts();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(Text::Contains(found[0], label->GetText())) << found[0];
    EXPECT_TRUE(Text::Contains(found[0], name->GetComponent<widgets::Label>()->GetText())) << found[0];

    // Nor is one that a picture drawn later hides, as a screen over another hides the texts beneath.
    const widgets::Sprite* button = Element("ButtonBattle")->GetComponentInChildren<widgets::Sprite>();
    auto* cover = New<engine::SceneObject>("Cover");
    cover->SetParent(Element("gui_hud"));
    auto* plate = cover->AddComponent<widgets::Sprite>();
    plate->SetAtlas(button->GetAtlas());
    plate->SetSpriteName(button->SpriteName());
    plate->SetSize(400, 100);
    plate->SetDepth(1000);
    cover->SetPosition(nameCenter);
    EXPECT_EQ(game.OverlappingTexts(), std::vector<std::string>());
    // A plate that lets the texts through shows them running into each other all the same.
    plate->SetAlpha(0.5f);
    EXPECT_EQ(game.OverlappingTexts().size(), 1u);
    engine::Destroy(cover);

    // A text on its way out is not held against the screen.
    label->SetAlpha(0.1f);
    EXPECT_EQ(game.OverlappingTexts(), std::vector<std::string>());
    label->SetAlpha(1.0f);

    // Only the text as it is printed counts: a label's box may reach far beyond its text, and over others.
    shield->SetPosition(home);
    label->SetWidth(static_cast<int32_t>(game.options.width));
    EXPECT_EQ(game.OverlappingTexts(), std::vector<std::string>());
}

TEST_F(ScreenChecks, PicturesWithoutTheirSpriteOrAtlasAreFound) {
    EXPECT_EQ(game.BlankPictures(), std::vector<std::string>());
    widgets::Sprite* icon = nullptr;
    for (widgets::Sprite* sprite : Element("Shield")->GetComponentsInChildren<widgets::Sprite>()) {
        icon = sprite->SpriteName() == "icoDefend" ? sprite : icon;
    }
    ASSERT_TRUE(icon);

    icon->SetSpriteName("icoNoSuchIcon");
    std::vector<std::string> found = game.BlankPictures();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(Text::Contains(found[0], "icoNoSuchIcon")) << found[0];

    // One that the player cannot see is no hole in the screen.
    icon->SetAlpha(0.0f);
    EXPECT_EQ(game.BlankPictures(), std::vector<std::string>());
    icon->SetAlpha(1.0f);

    icon->SetSpriteName("icoDefend");
    icon->SetAtlas(nullptr);
    found = game.BlankPictures();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(Text::Contains(found[0], "atlas")) << found[0];
}

}  // namespace
}  // namespace kelvos
