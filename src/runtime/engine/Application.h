#pragma once

#include "runtime/engine/Backend.h"
#include "runtime/engine/render/DrawCall.h"
#include "runtime/engine/render/GraphicsDevice.h"
#include "runtime/engine/render/Image.h"

namespace kelvos::engine {

// The main loop. There is one at a time; the desktop steps it by the wall clock, a test as it likes.
//
// A frame is: a pending scene change; input and web answers; start and frame calls; routines; clips and
// particles; late calls; end-of-frame routines; pending destruction; drawing; freeing unheld objects.
class Application {
public:
    using SceneFiller = std::function<void()>;

    explicit Application(Backend backend);
    Application(const Application&) = delete;
    // Destroys the scene and destructs every object.
    ~Application();

    void RegisterScene(const std::string& name, SceneFiller fill);

    // Runs one frame. Its length is what the clock has moved since the last.
    void Step(bool draw = false);
    // Draws the scene as it stands, without advancing it. Throws without a graphics device.
    Image Screenshot();
    // Of the latest frame that was drawn.
    FrameStats Stats() const { return stats; }

    // Tells the components, when the state changes.
    void SetPaused(bool value);
    // Tells the components, once, and saves the preferences.
    void NotifyQuit();
    bool QuitRequested() const { return quitRequested; }
    int32_t TargetFrameRate() const { return targetFrameRate; }

    // What the game asks of whichever application is running.

    // At the beginning of the next frame: destroys the scene, destructs every object that is not the
    // engine's own, and calls the scene's filler.
    static void LoadScene(const std::string& name);
    static std::string SceneName();
    static void Quit();
    static void SetTargetFrameRate(int32_t framesPerSecond);
    // Only http and https; anything else is refused with a warning.
    static bool OpenUrl(const std::string& url);
    static std::string Clipboard();
    static void SetClipboard(const std::string& text);
    // A native two-button alert. The answer, true for yes, comes on a later frame.
    static void ShowAlert(HostSystem::Alert alert, Delegate<void(bool)> onAnswer);
    static const std::string& DataFolder();
    static const std::string& ShippedFolder();
    // How many frames to hold back the answer to a load of this asset; 0 unless the backend slows loads down.
    static int32_t AssetDelayFrames(const std::string& assetName);

private:
    struct PendingAlert {
        HostSystem::Alert alert;
        Delegate<void(bool)> onAnswer;
    };

    void ChangeScene();
    void ClearScene();
    void AnswerAlerts();
    std::vector<CameraPass> GatherPasses(bool includeScreen);
    void Draw();

    std::map<std::string, SceneFiller> scenes;
    std::string sceneName;
    std::optional<std::string> nextScene;
    std::vector<PendingAlert> alerts;
    FrameStats stats;
    int64_t gatherCount = 0;
    int32_t targetFrameRate = 30;
    bool paused = false;
    bool quitRequested = false;
    bool quitNotified = false;
};

}  // namespace kelvos::engine
