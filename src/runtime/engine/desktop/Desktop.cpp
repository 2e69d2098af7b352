/*
 * Runs the engine on a desktop machine through SDL: it opens a window with an OpenGL ES context,
 * plays sound, and steps the application frame by frame. The Desktop constructor makes the window
 * first, since the graphics device needs its context, and then the graphics and audio devices.
 * MakeBackend hands both of them to the application, together with a new host system and network
 * transport. Run then pumps events, steps the application and sleeps until the next frame is due;
 * once the loop ends it silences the sound and gives open web requests a short time to finish.
 * OffscreenGraphics stands apart, with a hidden window of its own.
 */
#include "runtime/engine/desktop/Desktop.h"

#include <SDL2/SDL.h>

#include "runtime/engine/Application.h"
#include "runtime/engine/desktop/GlDevice.h"
#include "runtime/engine/desktop/SdlEvents.h"
#include "runtime/engine/io/AudioMixer.h"
#include "runtime/engine/io/Clock.h"
#include "runtime/engine/io/WebRequest.h"
#include "runtime/engine/io/WebTransport.h"
#include "runtime/engine/render/GraphicsDevice.h"

namespace kelvos::engine {

namespace {

constexpr int MIN_WINDOW_WIDTH = 640;
constexpr int MIN_WINDOW_HEIGHT = 400;
// One callback fills 1024 frames of two floats each, which is 2048 samples or 8192 bytes.
constexpr Uint16 AUDIO_BUFFER_FRAMES = 1024;
// How long the last batch to the server may take when the game ends.
constexpr double FAREWELL_SECONDS = 2.0;

// SDL keeps only its latest error, so call this before any other SDL function can replace it.
[[noreturn]] void ThrowSdlError(std::string_view what) {
    throw std::runtime_error(Concat(what, ": ", SDL_GetError()));
}

// Takes over a text that SDL has allocated.
std::string TakeSdlText(char* text) {
    // Frees the text after the result has been copied from it. A null, as SDL gives for a folder
    // it cannot find, becomes an empty string.
    const ScopeGuard release([text] { SDL_free(text); });
    return text ? text : "";
}

std::string WithoutLastSlash(std::string folder) {
    if (folder.ends_with('/')) {
        folder.pop_back();
    }
    return folder;
}

// A window with a current OpenGL ES 3 context.
class GlWindow {
public:
    GlWindow(const std::string& title, int width, int height, Uint32 flags) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            ThrowSdlError("Could not reach a display");
        }
        // Attributes only affect windows and contexts made after them, so they are all set before
        // SDL_CreateWindow.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        // The window needs no depth buffer, because GlDevice draws into a surface of its own and
        // copies the finished picture over.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
            SDL_GL_SetAttribute(channel, 8);
        }
        window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      flags | SDL_WINDOW_OPENGL));
        // A failed window skips the context, so one check covers both failures. When it throws,
        // the members still release whatever was made.
        context.reset(window ? SDL_GL_CreateContext(window.get()) : nullptr);
        if (!context) {
            ThrowSdlError("Could not open a window with OpenGL ES 3");
        }
    }

    SDL_Window* Handle() const { return window.get(); }

private:
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window{nullptr, &SDL_DestroyWindow};
    // Declared after the window, so that it is destroyed before it.
    std::unique_ptr<void, void (*)(SDL_GLContext)> context{nullptr, &SDL_GL_DeleteContext};
};

// Plays the mixer on the default sound device.
class SdlAudioDevice final : public AudioMixer {
public:
    SdlAudioDevice() {
        SDL_AudioSpec wanted{};
        wanted.freq = SAMPLE_RATE;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = 2;
        wanted.samples = AUDIO_BUFFER_FRAMES;
        // Cast to the base class first: the callback turns the void pointer back into an
        // AudioMixer, and that must be the very type that was stored.
        wanted.userdata = static_cast<AudioMixer*>(this);
        // SDL calls this on its audio thread, so Mix runs alongside the game. The size comes in
        // bytes, while Mix takes a count of floats.
        wanted.callback = [](void* mixer, Uint8* bytes, int size) {
            static_cast<AudioMixer*>(mixer)->Mix(
                {reinterpret_cast<float*>(bytes), static_cast<size_t>(size) / sizeof(float)});
        };
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            // No changes to the format are allowed, so SDL converts if the hardware wants another
            // one. The device starts paused and is silent until SetRunning(true).
            device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        }
        if (device == 0) {
            RuntimeLog::Warn(Concat("Playing without sound: ", SDL_GetError()));
        }
    }

    // Closing ends the callbacks while the AudioMixer base is still whole.
    ~SdlAudioDevice() override { SDL_CloseAudioDevice(device); }

    void SetRunning(bool running) const { SDL_PauseAudioDevice(device, running ? 0 : 1); }

private:
    SDL_AudioDeviceID device = 0;
};

class SdlHostSystem final : public HostSystem {
public:
    explicit SdlHostSystem(SDL_Window* window) : window(window) {}

    void OpenUrl(const std::string& url) override {
        if (SDL_OpenURL(url.c_str()) != 0) {
            RuntimeLog::Warn(Concat("Could not open a web page: ", SDL_GetError()));
        }
    }

    std::string Clipboard() const override { return TakeSdlText(SDL_GetClipboardText()); }
    void SetClipboard(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }

    bool Ask(const Alert& alert) override {
        enum Answer { No, Yes };
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, No, alert.noLabel.c_str()},
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, Yes, alert.yesLabel.c_str()},
        };
        const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,
                                     window,
                                     alert.title.c_str(),
                                     alert.message.c_str(),
                                     CountOf(buttons),
                                     buttons,
                                     nullptr};
        int answer = No;
        // Without a window system to show it, the question counts as answered no, and says why.
        if (SDL_ShowMessageBox(&box, &answer) != 0) {
            RuntimeLog::Warn(Concat("Could not ask \"", alert.title, "\": ", SDL_GetError()));
            return false;
        }
        // Closing the box without a button gives neither answer, which counts as no.
        return answer == Yes;
    }

    void SetTextInputActive(bool active) override {
        if (active) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }

    bool IsOnScreenKeyboardVisible() const override { return SDL_IsScreenKeyboardShown(window) == SDL_TRUE; }

private:
    // Borrowed: the window belongs to Desktop::Parts and goes when the Desktop does.
    SDL_Window* window;
};

// Cuts to whole milliseconds, so 0.0167 seconds waits for 16.
void SleepFor(double seconds) {
    SDL_Delay(TruncateToInt<Uint32>(seconds * 1000.0));
}

// Polls every 10 ms, as requests move on only when polled, and gives up at the deadline so that a
// dead connection cannot hold up the exit.
void FinishPendingRequests(const Clock& clock) {
    const double deadline = clock.Seconds() + FAREWELL_SECONDS;
    while (WebRequest::AnyPending() && clock.Seconds() < deadline) {
        WebRequest::PollAll();
        SleepFor(0.01);
    }
}

}  // namespace

// In this order, so that the device goes before its context.
struct Desktop::Parts {
    GlWindow window;
    std::shared_ptr<GlDevice> graphics;
    std::shared_ptr<SdlAudioDevice> audio;
};

Desktop::Desktop(const std::string& title, int32_t width, int32_t height) {
    // We make fingers of the mouse ourselves.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The click that brings the window to the front also reaches the game as a click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    parts =
        std::make_unique<Parts>(Parts{GlWindow(title, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI)});

    SDL_Window* window = parts->window.Handle();
    SDL_SetWindowMinimumSize(window, MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT);
    SDL_GL_SetSwapInterval(1);
    // SDL turns text input on by itself on desktops; from here on it is active only when
    // SetTextInputActive asks for it.
    SDL_StopTextInput();
    parts->graphics = std::make_shared<GlDevice>([window] { SDL_GL_SwapWindow(window); });
    parts->audio = std::make_shared<SdlAudioDevice>();
}

Desktop::~Desktop() {
    // The parts need SDL to close their window and devices, so they go before SDL_Quit.
    parts.reset();
    SDL_Quit();
}

Backend Desktop::MakeBackend() const {
    Backend backend;
    backend.host = std::make_shared<SdlHostSystem>(parts->window.Handle());
    backend.audio = parts->audio;
    backend.transport = MakeNetworkTransport();
    backend.graphics = parts->graphics;
    // Measured in pixels, which can exceed the window's size: 1280 by 720 on a display with a
    // scale of 2 gives 2560 by 1440.
    SDL_GL_GetDrawableSize(parts->window.Handle(), &backend.screenWidth, &backend.screenHeight);
    return backend;
}

void Desktop::Run(Application& application) {
    const Clock clock;
    SdlEvents events;
    double frameDue = clock.Seconds();
    while (!application.QuitRequested() && events.Pump(application, SDL_GetWindowID(parts->window.Handle()))) {
        // A minimised game keeps talking to its server, unseen and unheard.
        const bool visible = (SDL_GetWindowFlags(parts->window.Handle()) & SDL_WINDOW_MINIMIZED) == 0;
        parts->audio->SetRunning(visible);
        application.Step(visible);

        // A late frame is not made up for.
        frameDue = std::max(frameDue + 1.0 / application.TargetFrameRate(), clock.Seconds());
        SleepFor(frameDue - clock.Seconds());
    }
    parts->audio->SetRunning(false);
    // Comes before the wait, so that requests started by the quit notice still get their time.
    application.NotifyQuit();
    FinishPendingRequests(clock);
}

std::string Desktop::UserDataFolder(const std::string& applicationName) {
    return WithoutLastSlash(TakeSdlText(SDL_GetPrefPath(nullptr, applicationName.c_str())));
}

std::string Desktop::ExecutableFolder() {
    return WithoutLastSlash(TakeSdlText(SDL_GetBasePath()));
}

std::shared_ptr<GraphicsDevice> OffscreenGraphics() {
    struct Offscreen {
        // Comes before the device, whose constructor needs the context that this makes current.
        GlWindow window{"Offscreen", 16, 16, SDL_WINDOW_HIDDEN};
        std::shared_ptr<GraphicsDevice> device = std::make_shared<GlDevice>();
    };
    // Never destructed: the driver may be gone by the time static objects are.
    static const Offscreen* const offscreen = []() -> const Offscreen* {
        // Otherwise SDL would turn an interrupt into a quit event, and nobody pumps events here.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Override priority is needed to win over a video driver set in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        try {
            return new Offscreen;
        } catch (const std::runtime_error& error) {
            RuntimeLog::Warn(error.what());
            // The null is kept too, so a failed start is not tried again in this process.
            return nullptr;
        }
    }();
    return offscreen ? offscreen->device : nullptr;
}

}  // namespace kelvos::engine
