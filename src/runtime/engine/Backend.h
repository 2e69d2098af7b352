#pragma once

#include "runtime/engine/io/Audio.h"
#include "runtime/engine/io/Clock.h"

namespace kelvos::engine {

class GraphicsDevice;
class WebTransport;

// The window and the desktop around it. This one stands for having none, and remembers what it was asked.
class HostSystem {
public:
    struct Alert {
        std::string title;
        std::string message;
        std::string yesLabel;
        std::string noLabel;
    };

    virtual ~HostSystem() = default;

    virtual void OpenUrl(const std::string& url) { OpenedUrls.push_back(url); }
    virtual std::string Clipboard() const { return clipboard; }
    virtual void SetClipboard(const std::string& text) { clipboard = text; }
    // True for the yes button.
    virtual bool Ask(const Alert& alert) {
        Alerts.push_back(alert);
        return AlertAnswer;
    }
    virtual void SetTextInputActive(bool /*active*/) {}
    virtual bool IsOnScreenKeyboardVisible() const { return false; }

    std::vector<std::string> OpenedUrls;
    std::vector<Alert> Alerts;
    bool AlertAnswer = false;

private:
    std::string clipboard;
};

// Everything outside the process that the engine touches. As it comes, it is a silent machine without
// a window, a network or a disk; a test or the desktop replaces what it needs.
struct Backend {
    std::shared_ptr<Clock> clock = std::make_shared<Clock>();
    std::shared_ptr<HostSystem> host = std::make_shared<HostSystem>();
    std::shared_ptr<AudioDevice> audio = std::make_shared<AudioDevice>();
    std::shared_ptr<WebTransport> transport;   // Without one, every request fails.
    std::shared_ptr<GraphicsDevice> graphics;  // Without one, nothing is drawn.

    int32_t screenWidth = 1280;
    int32_t screenHeight = 720;
    // A longer stall counts as this much frame time.
    float maxFrameSeconds = 1.0f / 3.0f;

    // Frames by which each answer of the game's asset loader is held back, by the asset's name, as if the
    // disk or the network were slow. Unset, answers come as soon as the asset is there.
    std::function<int32_t(const std::string& assetName)> assetDelayFrames;

    std::string dataFolder;     // For preferences, secrets and the download cache; empty keeps nothing.
    std::string shippedFolder;  // The application's read-only files.
    std::map<std::string, std::string> settings;
};

// The backend of the running Application, or a default one.
Backend& CurrentBackend();

// In pixels. The size changes only between frames.
namespace Screen {

int32_t Width();
int32_t Height();
Vec2 Size();
void Resize(int32_t width, int32_t height);

}  // namespace Screen

}  // namespace kelvos::engine
