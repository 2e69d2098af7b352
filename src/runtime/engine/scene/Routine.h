#pragma once

namespace kelvos::engine {

class Component;
class Routine;
class WebRequest;

// What a routine can wait for: `co_await NextFrame();`, `co_await EndOfFrame();`, `co_await WaitFor(request);`.
struct RoutineWait {
    bool endOfFrame = false;
    Ref<WebRequest> request;
};

RoutineWait NextFrame();
// After this frame's late calls.
RoutineWait EndOfFrame();
// At least until the next frame, also when the request is done already.
RoutineWait WaitFor(WebRequest* request);

// Work that spans frames, written as a coroutine and run by Component::StartRoutine.
// A routine that is a method of an Object keeps that object alive. Its parameters are values and
// Refs, never references or plain pointers.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        promise_type() = default;
        template <class Self, class... Args>
            requires std::is_base_of_v<Object, std::remove_cvref_t<Self>>
        promise_type(Self&& self, Args&&...) : owner(kelvos::detail::ToObject(&self)) {}

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        std::suspend_always await_transform(RoutineWait next) {
            wait = std::move(next);
            return {};
        }

        Ref<Object> owner;
        RoutineWait wait;
    };

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    ~Routine();

private:
    friend class RunningRoutine;

    explicit Routine(std::coroutine_handle<promise_type> handle) : handle(handle) {}

    std::coroutine_handle<promise_type> handle;
};

// A started routine. It ends by itself, by Stop, by an exception (which is logged) or with its host.
class RunningRoutine final : public Object {
public:
    RunningRoutine(Component* host, Routine routine);

    // Runs the first step at once.
    static RunningRoutine* Start(Component* host, Routine routine);
    static void StopAllOf(const Component* host);
    // For the main loop: one step of each routine whose wait is over.
    static void ResumeAll(bool endOfFrame);

    bool IsRunning() const;
    // May be called from inside the routine, which then runs on to its next wait and no further.
    void Stop() { stopped = true; }

private:
    bool IsDue(bool endOfFrame) const;
    void Step();

    Ref<Component> host;
    Routine routine;
    int64_t lastStepFrame = 0;
    bool stopped = false;
};

}  // namespace kelvos::engine
