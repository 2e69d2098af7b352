#include <filesystem>

#include "runtime/engine/Application.h"
#include "runtime/engine/Backend.h"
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
    Input::QueueTouch(0, TouchPhase::Moved, {3, 3});
    Input::QueueTouch(0, TouchPhase::Ended, {3, 3});

    for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}) {
        Step();
        ASSERT_EQ(Input::Touches().size(), 2u);
        EXPECT_EQ(Input::Touches()[0].phase, phase);
    }
    Step();
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Stationary);
}

TEST_F(Device, PreferencesAndSecretsSurviveARestartAndSecretsAreTheOwnersAlone) {
    const TemporaryFolder folder;
    Restart({.dataFolder = folder.Path()});
    Preferences().SetFloat("volume", 0.1f);
    Preferences().SetString("odd=key", "two\nlines");
    Secrets().SetString("secret", "hush");

    Restart({.dataFolder = folder.Path()});
    EXPECT_EQ(Preferences().GetFloat("volume"), 0.1f);
    EXPECT_EQ(Preferences().GetString("odd=key"), "two\nlines");
    EXPECT_FALSE(Preferences().HasKey("secret"));
    EXPECT_EQ(Secrets().GetString("secret"), "hush");
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(folder.Path() + "/secrets").permissions(), perms::owner_read | perms::owner_write);
}

TEST_F(Device, OnlyWebAddressesAreOpened) {
    EXPECT_TRUE(Application::OpenUrl("https://example.org/help"));
    EXPECT_FALSE(Application::OpenUrl("file:///etc/passwd"));
    EXPECT_EQ(CurrentBackend().host->OpenedUrls, std::vector<std::string>{"https://example.org/help"});
}

}  // namespace
}  // namespace kelvos::engine
