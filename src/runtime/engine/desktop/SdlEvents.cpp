/*
 * Drains SDL's event queue on each Pump and hands the events to Input. Pump first refreshes the
 * screen size and pixelsPerPoint, because the handlers turn positions into pixels with them. The
 * mouse and the touch screen feed one stream of touches: the left button is finger 0 and real
 * fingers count from 1, so the two cannot be confused. Positions leave here measured from the
 * lower left, while SDL measures from the top.
 */
#include "runtime/engine/desktop/SdlEvents.h"

#include "runtime/engine/Application.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/io/Input.h"

namespace kelvos::engine {

namespace {

constexpr int32_t MOUSE_FINGER = 0;
constexpr int32_t FIRST_TOUCH_FINGER = 1;

}  // namespace

bool SdlEvents::Pump(Application& application, uint32_t windowId) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    SDL_PumpEvents();
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    Screen::Resize(width, height);
    SDL_GetWindowSize(window, &width, &height);
    // Mouse events come in window points, but the screen is counted in drawable pixels. A drawable
    // 1600 wide in a window 800 wide gives 2, so a mouse at x 100 lands on pixel 200. The max
    // keeps a window of no size from dividing by zero.
    pixelsPerPoint = Screen::Size() * Vec2(1.0f / static_cast<float>(std::max(width, 1)),
                                           1.0f / static_cast<float>(std::max(height, 1)));
    application.SetPaused((SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0);

    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                // Whatever was queued behind the quit stays unread.
                return false;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEWHEEL:
                OnMouse(event);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                OnFinger(event.tfinger);
                break;
            case SDL_KEYDOWN:
                OnKey(event.key);
                break;
            case SDL_TEXTINPUT:
                Input::QueueText(event.text.text);
                break;
            default:
                break;
        }
    }
    return true;
}

void SdlEvents::OnMouse(const SDL_Event& event) {
    if (event.type == SDL_MOUSEWHEEL) {
        Input::QueueWheel(event.wheel.preciseY);
    } else if (event.type == SDL_MOUSEMOTION && mouseDown) {
        // With the left button down a motion is a finger's drag; otherwise, in the next branch, it
        // only moves the pointer and begins no touch.
        Input::QueueTouch(MOUSE_FINGER, TouchPhase::Moved, ToScreen(event.motion.x, event.motion.y));
    } else if (event.type == SDL_MOUSEMOTION) {
        Input::QueuePointerMove(ToScreen(event.motion.x, event.motion.y));
    } else if (event.button.button == SDL_BUTTON_RIGHT) {
        Input::QueueRightButton(event.type == SDL_MOUSEBUTTONDOWN);
    } else if (event.button.button == SDL_BUTTON_LEFT) {
        mouseDown = event.type == SDL_MOUSEBUTTONDOWN;
        Input::QueueTouch(MOUSE_FINGER, mouseDown ? TouchPhase::Began : TouchPhase::Ended,
                          ToScreen(event.button.x, event.button.y));
    }
}

void SdlEvents::OnFinger(const SDL_TouchFingerEvent& event) {
    // A touchpad reports fingers too, but they are not on the screen.
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) {
        return;
    }
    if (event.type == SDL_FINGERDOWN) {
        if (!Contains(fingers, std::nullopt)) {
            fingers.emplace_back();
        }
        // A new finger takes an empty slot, and the list has grown just above if there was none.
        // The slot gives the finger its number for as long as it is down.
        fingers[IndexOf(fingers, std::nullopt)] = event.fingerId;
    }
    const int32_t index = IndexOf(fingers, event.fingerId);
    // A move or lift of a finger whose press was not recorded has no slot, and is dropped.
    if (index < 0) {
        return;
    }
    TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began : TouchPhase::Moved;
    if (event.type == SDL_FINGERUP) {
        phase = TouchPhase::Ended;
        // The slot is emptied rather than erased, since erasing would renumber the later fingers
        // in the middle of their touches.
        fingers[index].reset();
    }
    // SDL gives finger positions as fractions of the window, so they scale by the screen size
    // without pixelsPerPoint. On a screen 1000 high, y 0.25 from the top becomes 750 from the
    // bottom.
    Input::QueueTouch(FIRST_TOUCH_FINGER + index, phase, Vec2(event.x, 1.0f - event.y) * Screen::Size());
}

void SdlEvents::OnKey(const SDL_KeyboardEvent& event) {
    static const std::map<SDL_Keycode, InputKey> KEYS = {
        {SDLK_ESCAPE, InputKey::Escape},  {SDLK_AC_BACK, InputKey::Escape},      {SDLK_RETURN, InputKey::Enter},
        {SDLK_KP_ENTER, InputKey::Enter}, {SDLK_BACKSPACE, InputKey::Backspace}, {SDLK_DELETE, InputKey::Delete},
        {SDLK_LEFT, InputKey::Left},      {SDLK_RIGHT, InputKey::Right},         {SDLK_HOME, InputKey::Home},
        {SDLK_END, InputKey::End},
    };
    // V is not in KEYS, so this press queues Paste and nothing more.
    if (event.keysym.sym == SDLK_v && (event.keysym.mod & KMOD_CTRL) != 0) {
        Input::QueueKey(InputKey::Paste);
    }
    // A held Escape must not back out of one screen after another.
    const InputKey* key = Find(KEYS, event.keysym.sym);
    // Other keys do repeat while held, so that Backspace goes on deleting.
    if (key && !(event.repeat && *key == InputKey::Escape)) {
        Input::QueueKey(*key);
    }
}

Vec2 SdlEvents::ToScreen(int x, int y) const {
    const Vec2 fromTop = Vec2(static_cast<float>(x), static_cast<float>(y)) * pixelsPerPoint;
    // The 1 makes rows map onto rows: on a screen 600 high, the top row 0 becomes 599, and 599
    // becomes 0.
    return {fromTop.x, Screen::Size().y - 1.0f - fromTop.y};
}

}  // namespace kelvos::engine
