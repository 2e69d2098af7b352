/*
 * Drives the screen controller through stacked, queued, closed and failing screens and checks what
 * the player would then see. Alert and Open hand a new screen to the controller, which shows it,
 * keeps it waiting or turns it away; the tests then let time pass, tap or go back. Screens that
 * are examined after closing are held in a Ref, so that the object outlives its place in the
 * stack.
 */
#include "game/core/Engine.h"
#include "game/core/Service.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/framework/screens/PersistentAnimatedScreen.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/ScreenInfo.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/camera/UXCamera.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Panel.h"
#include "support/GameHarness.h"
#include "support/TestBasics.h"

namespace kelvos {

namespace {

class PlainScreen final : public ClosableScreen {
public:
    explicit PlainScreen(const std::string& layout = "gui_loading_small_anim", bool fullScreen = false)
        : ClosableScreen(layout), fullScreen(fullScreen) {}

    bool IsFullScreen() const override { return fullScreen; }

private:
    bool fullScreen;
};

class SlidingScreen final : public PersistentAnimatedScreen {
public:
    SlidingScreen() : PersistentAnimatedScreen("gui_loading_small_anim") {}
};

}  // namespace

class ScreenStack : public HomeBase {
protected:
    static AlertScreen* Alert(const std::string& text, QueueScreenBehavior behavior = QueueScreenBehavior::Default,
                              bool fatal = false) {
        auto* alert = New<AlertScreen>(fatal, "Title", text, "", false);
        Service::ScreenController->AddScreen(alert, behavior);
        return alert;
    }

    template <class T = PlainScreen, class... Args>
    static T* Open(Args... args) {
        auto* screen = New<T>(args...);
        Service::ScreenController->AddScreen(screen);
        return screen;
    }

    bool Shows(const std::string& text) const { return Contains(game.VisibleTexts(), text); }
    bool HasScrim() const { return game.IsShown("ButtonScrim"); }

    // Call it while the scrim is up, because the found object is used without a check. A panel
    // with a larger depth lies on top.
    static int ScrimDepth() {
        return engine::SceneObject::Find("ButtonScrim")->GetComponentInParent<widgets::Panel>()->Depth();
    }
};

TEST_F(ScreenStack, TheScrimLiesUnderTheTopDialogAndATapOnItClosesThatOne) {
    const Ref<AlertScreen> lower = Alert("lower");
    const Ref<AlertScreen> upper = Alert("upper");
    game.Advance(0.5s);
    EXPECT_LT(lower->GetRootPanelDepth(), ScrimDepth());
    EXPECT_LT(ScrimDepth(), upper->GetRootPanelDepth());

    // The point lies beside the dialogs, on the scrim. Once the upper alert is gone, the scrim has
    // to sink below the lower one, and it disappears with the last dialog.
    game.TapAt({20, 360});
    EXPECT_FALSE(Shows("upper"));
    EXPECT_LT(ScrimDepth(), lower->GetRootPanelDepth());
    game.Back();
    EXPECT_FALSE(Shows("lower") || HasScrim());
}

TEST_F(ScreenStack, QueuedScreensComeInTurnButNotOneThatClosedWhileWaiting) {
    // This alert defers what follows, so the next three screens wait in the order they were added.
    // Closing the second while it waits must not break the queue: the animated screen comes next,
    // then the last alert.
    Alert("first", QueueScreenBehavior::DeferTillClosed);
    const Ref<AlertScreen> withdrawn = Alert("withdrawn");
    const Ref<PlainScreen> animated = Open();
    Alert("last");
    game.Advance(1s);
    EXPECT_FALSE(Shows("last"));
    withdrawn->Close(nullptr);

    game.Tap("BtnPrimary");
    EXPECT_EQ(animated->GetAlpha(), 1.0f);
    EXPECT_TRUE(game.IsShown("Spinner"));
    game.Back();
    game.Advance(0.5s);
    EXPECT_TRUE(Shows("last"));
    game.Tap("BtnClose");
    EXPECT_FALSE(HasScrim());
}

TEST_F(ScreenStack, AFatalAlertRefusesOthersOutlastsCloseAllAndReloads) {
    Alert("deferring", QueueScreenBehavior::DeferTillClosed);
    Alert("fatal", QueueScreenBehavior::Default, true);
    for (int round = 0; round < 2; ++round) {
        Service::ScreenController->CloseAll();
        game.Advance(0.5s);
        EXPECT_TRUE(Shows("fatal"));
    }
    // While the fatal alert stands, AddScreen answers with null. Back does not dismiss it either,
    // since its button is still tapped below.
    EXPECT_EQ(Service::ScreenController->AddScreen(New<PlainScreen>(), true, true), nullptr);
    game.Back();
    const int reloads = Engine::NumReloads;
    game.Tap("BtnPrimary");
    game.WaitUntil([&] { return Engine::NumReloads > reloads; }, "the reload");
}

TEST_F(ScreenStack, AFullScreenClosedWhileOpeningLeavesTheWorldDrawn) {
    const Ref<PlainScreen> screen = Open("gui_loading_small_anim", true);
    // Waits for the layout but not for the end of the opening, so Close arrives in between. The
    // world camera and the input of the UI camera must be on afterwards.
    game.WaitUntil([&] { return screen->IsLoaded(); }, "the layout");
    screen->Close(nullptr);
    game.Advance(1s);
    EXPECT_TRUE(Service::CameraManager->MainCamera()->Camera()->Enabled());
    EXPECT_TRUE(Service::CameraManager->UXCamera()->ReceiveEvents());
    EXPECT_FALSE(screen->TransitionedIn());
}

TEST_F(ScreenStack, AScreenWhoseLayoutIsMissingClosesItself) {
    int results = 0;
    // The callback is attached after AddScreen, so the test relies on the failed load being
    // reported later than that call. Exactly one result means that the screen closed itself once.
    Open("gui_nothing")->OnModalResult = Callback([&] { ++results; });
    game.Advance(0.5s);
    EXPECT_EQ(results, 1);
    EXPECT_FALSE(HasScrim());
    EXPECT_GT(game.Log().Take("gui_nothing"), 0);
}

// Closing an alert is the player's answer, so only one that can be answered later closes itself.
TEST(AlertsWithoutTheirLayout, OnlyTheFatalOneStays) {
    GameHarness game;
    game.options.withheldBundles = {"gui_dialog_small"};
    game.Start();
    // The ordinary alert goes first because it closes itself and clears the stack. The fatal one
    // stays and would refuse whatever came after it.
    for (const bool fatal : {false, true}) {
        SCOPED_TRACE(fatal);
        int results = 0;
        auto* alert = New<AlertScreen>(fatal, "Title", "Text", "", false);
        alert->OnModalResult = Callback([&] { ++results; });
        const Ref<AlertScreen> held = alert;
        Service::ScreenController->AddScreen(alert);
        game.Advance(0.5s);
        EXPECT_EQ(results, fatal ? 0 : 1);
        EXPECT_EQ(held->IsClosing(), !fatal);
        EXPECT_GT(game.Log().Take("gui_dialog_small"), 0);
    }
}

TEST_F(ScreenStack, ACachedLayoutStaysWithItsHolderAndThenPassesOnWithoutClones) {
    const Ref<PlainScreen> holder = Open("gui_troop_training");
    game.Advance(1s);
    const Ref<engine::SceneObject> instance = holder->Root();
    // The clone hangs under the cached root, so it would turn up in the next screen if the layout
    // were passed on as it stands.
    holder->CloneElement<UXElement>(holder->GetElement<UXElement>("BtnClose"), "Extra", instance);
    const Ref<PlainScreen> refused = Open("gui_troop_training");
    game.Advance(1s);
    // Asked for while the holder stands, the layout stays with the holder, and the newcomer goes without a word.
    EXPECT_TRUE(refused->IsClosing());
    EXPECT_TRUE(instance->ActiveInHierarchy());
    EXPECT_EQ(Service::ScreenController->GetHighestLevelScreen<PlainScreen>(), holder.Get());

    holder->Close(nullptr);
    const Ref<PlainScreen> next = Open("gui_troop_training");
    game.Advance(1.5s);
    // The same object is reused, and it has to come back fully opaque after the holder's closing.
    EXPECT_EQ(next->Root(), instance);
    EXPECT_EQ(next->GetAlpha(), 1.0f);
    EXPECT_FALSE(instance->FindDescendant("Extra"));
}

TEST_F(ScreenStack, APersistentScreenDestroyedInMidSlideGivesInputBack) {
    auto* screen = New<SlidingScreen>();
    // The screen is worked directly, without the controller, and no time passes before
    // DestroyScreen. The slide therefore cannot finish and release the input by itself.
    screen->AnimateOpen();
    ASSERT_TRUE(Service::UserInputInhibitor->IsDenying());
    screen->DestroyScreen();
    EXPECT_FALSE(Service::UserInputInhibitor->IsDenying());
}

TEST_F(ScreenStack, TheSpinnerShowsAgainAfterCloseAllAndAfterAHideWhileLoading) {
    // One interruption comes after a second of showing, the other right after Show, while the
    // layout is still loading. Both must leave a state from which the next Show works.
    const std::function<void()> interruptions[] = {
        [&] {
            game.Advance(1s);
            Service::ScreenController->CloseAll();
        },
        ProcessingScreen::Hide,
    };
    for (const auto& interrupt : interruptions) {
        ProcessingScreen::Show();
        interrupt();
        EXPECT_FALSE(ProcessingScreen::IsShowing());
        ProcessingScreen::Show();
        game.Advance(1s);
        EXPECT_TRUE(game.IsShown("Spinner"));
        ProcessingScreen::Hide();
        game.Advance(1s);
        EXPECT_FALSE(game.IsShown("Spinner") || HasScrim());
    }
}

TEST_F(ScreenStack, AHundredDialogsLeaveNothingBehind) {
    const auto openAndClose = [&] {
        AlertScreen::ShowModalWithImage(false, "Title", "Text", "crystals3", nullptr, nullptr);
        game.Tap("BtnPrimary");
    };
    // One dialog runs before the count, so that what the first use loads and keeps is not taken
    // for a leak.
    openAndClose();
    game.SyncWithServer();
    const size_t level = Object::LiveCount();
    for (int i = 0; i < 100; ++i) {
        openAndClose();
    }
    game.SyncWithServer();
    // The base goes on living meanwhile, but one object per dialog would show.
    EXPECT_LT(Object::LiveCount(), level + 50);
}

}  // namespace kelvos
