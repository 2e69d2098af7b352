/*
 * Drives the engine from the side of the device: touches, the events of an SDL window, stored
 * preferences and secrets, and web addresses. Input is queued first and handed out by Step, with
 * at most one phase of a finger per step. Storage is tested by restarting on the same temporary
 * folder, which writes what is pending and then reads it back. A failing disk is imitated by a
 * folder that stands where the file should go.
 */
#include <filesystem>

#include "runtime/engine/Application.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/desktop/Desktop.h"
#include "runtime/engine/desktop/SdlEvents.h"
#include "runtime/engine/io/Input.h"
#include "runtime/engine/io/Preferences.h"
#include "support/EngineFixture.h"
#include "support/TestBasics.h"

namespace kelvos::engine {
namespace {

using Device = EngineFixture;

TEST_F(Device, EveryPhaseOfAFingerArrivesEvenWhenTheyCameTogether) {
    Input::QueueTouch(0, TouchPhase::Began, {1, 1});
    Input::QueueTouch(1, TouchPhase::Began, {9, 9});
    Input::QueueTouch(0, TouchPhase::Moved, {2, 2});
    // Moves waiting in a row merge into one, so finger 0 needs three steps for its four events.
    // Finger 1 stays down meanwhile, which keeps the count at 2.
    Input::QueueTouch(0, TouchPhase::Moved, {3, 3});
    Input::QueueTouch(0, TouchPhase::Ended, {3, 3});

    for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}) {
        Step();
        ASSERT_EQ(Input::Touches().size(), 2u);
        EXPECT_EQ(Input::Touches()[0].phase, phase);
    }
    Step();
    // The ended finger is gone now, so finger 1 has become the first in the list.
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Stationary);
}

TEST_F(Device, PreferencesAndSecretsSurviveARestartAndSecretsAreTheOwnersAlone) {
    const TemporaryFolder folder;
    Restart({.dataFolder = folder.Path()});
    Preferences().SetFloat("volume", 0.1f);
    // An equals sign in the key and a line break in the value would break a plain file of
    // key=value lines that did not escape them.
    Preferences().SetString("odd=key", "two\nlines");
    Secrets().SetString("secret", "hush");

    // Nothing was saved explicitly, so the values get to disk through the restart itself.
    Restart({.dataFolder = folder.Path()});
    EXPECT_EQ(Preferences().GetFloat("volume"), 0.1f);
    EXPECT_EQ(Preferences().GetString("odd=key"), "two\nlines");
    EXPECT_FALSE(Preferences().HasKey("secret"));
    EXPECT_EQ(Secrets().GetString("secret"), "hush");
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(folder.Path() + "/secrets").permissions(),
              perms::owner_read | perms::owner_write);
}

// A write that fails says so and is tried again, though not at every frame, until the disk takes it.
TEST_F(Device, AFailedWriteIsReportedAndTriedAgainUntilItIsWritten) {
    const TemporaryFolder folder;
    Restart({.dataFolder = folder.Path()});
    const std::string file = folder.Path() + "/secrets";
    // A folder that is not empty cannot be replaced by a file, so the write fails whatever rights
    // the user has.
    std::filesystem::create_directories(file + "/in the way");

    Secrets().SetString("secret", "hush");
    EXPECT_FALSE(Secrets().Save());
    EXPECT_FALSE(Secrets().Save()) << "nothing changed, but nothing is written either";
    // One report covers both calls of Save and all 30 steps, so a failure that lasts does not
    // flood the log.
    Step(30);
    EXPECT_EQ(log.Take("Could not write"), 1);

    std::filesystem::remove_all(file);
    // Long enough for the pause between attempts to pass, so the write happens without another
    // call of Save.
    Advance(6.0);
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_TRUE(Secrets().Save());
    Restart({.dataFolder = folder.Path()});
    EXPECT_EQ(Secrets().GetString("secret"), "hush");
}

// A write that failed a moment ago is tried once more as the application ends, without waiting for its time.
TEST_F(Device, AFailedWriteIsTriedOnceMoreAtTheEnd) {
    const TemporaryFolder folder;
    Restart({.dataFolder = folder.Path()});
    const std::string file = folder.Path() + "/preferences";
    std::filesystem::create_directories(file + "/in the way");
    Preferences().SetString("playerId", "ann");
    // Uses up the attempt that is due, so that only the one made at the end can write the value
    // once the way is clear.
    Step();
    EXPECT_EQ(log.Take("Could not write"), 1);
    std::filesystem::remove_all(file);
    Restart({.dataFolder = folder.Path()});
    EXPECT_EQ(Preferences().GetString("playerId"), "ann");
}

TEST_F(Device, OnlyWebAddressesAreOpened) {
    EXPECT_TRUE(Application::OpenUrl("https://example.org/help"));
    EXPECT_FALSE(Application::OpenUrl("file:///etc/passwd"));
    // The refused address must not even have reached the host.
    EXPECT_EQ(CurrentBackend().host->OpenedUrls, std::vector<std::string>{"https://example.org/help"});
}

// The game reads only touches: the mouse's left button is finger 0, in rows from the bottom (row 20 of
// 720 from the top is row 699), its wheel zooms, and Escape is the back button. Moved without a button, the mouse
// hovers.
TEST_F(Device, TheWindowsMouseAndKeysArriveAsTouchesWheelAndBack) {
    ASSERT_TRUE(OffscreenGraphics());
    SDL_Window* window = SDL_CreateWindow("Mouse", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window);
    const uint32_t windowId = SDL_GetWindowID(window);
    const auto push = [&](SDL_Event event) {
        // The structures of SDL's button, wheel, key and motion events all begin with type, time
        // stamp and window id, so setting it through the button member suits each of them.
        event.button.windowID = windowId;
        SDL_PushEvent(&event);
    };
    SdlEvents events;
    // SDL counts rows from the top, so y = 20 becomes 719 - 20 = 699.
    push({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .state = SDL_PRESSED, .x = 100, .y = 20}});
    push({.wheel = {.type = SDL_MOUSEWHEEL, .y = 2, .preciseY = 2.0f}});
    push({.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.sym = SDLK_ESCAPE}}});
    ASSERT_TRUE(events.Pump(*application, windowId));
    Step();
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].fingerId, 0);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(Input::Touches()[0].position, Vec2(100, 699));
    EXPECT_EQ(Input::WheelDelta(), 2.0f);
    EXPECT_TRUE(Input::WasKeyPressed(InputKey::Escape));

    push({.motion = {.type = SDL_MOUSEMOTION, .x = 300, .y = 20}});
    // Motion and release are pumped together but arrive in two steps, as with a finger. The wheel,
    // in contrast, is back at 0 once its step has passed.
    push({.button = {.type = SDL_MOUSEBUTTONUP, .button = SDL_BUTTON_LEFT, .state = SDL_RELEASED, .x = 300, .y = 20}});
    ASSERT_TRUE(events.Pump(*application, windowId));
    for (const TouchPhase phase : {TouchPhase::Moved, TouchPhase::Ended}) {
        Step();
        ASSERT_EQ(Input::Touches().size(), 1u);
        EXPECT_EQ(Input::Touches()[0].phase, phase);
        EXPECT_EQ(Input::Touches()[0].position, Vec2(300, 699));
    }
    EXPECT_EQ(Input::WheelDelta(), 0.0f);
    // Letting go of the button does not make the mouse hover yet; it takes a movement with no
    // button down.
    EXPECT_FALSE(Input::PointerHovers());

    // Moved with no button down, the mouse rests where it points, as no finger does.
    push({.motion = {.type = SDL_MOUSEMOTION, .x = 500, .y = 20}});
    ASSERT_TRUE(events.Pump(*application, windowId));
    Step();
    EXPECT_TRUE(Input::PointerHovers());
    EXPECT_EQ(Input::PointerPosition(), Vec2(500, 699));
    EXPECT_TRUE(Input::Touches().empty());
    SDL_DestroyWindow(window);
}

}  // namespace
}  // namespace kelvos::engine
