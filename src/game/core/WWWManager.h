#pragma once

namespace kelvos::engine {
class WebRequest;
}  // namespace kelvos::engine

namespace kelvos {

// The web requests in flight, so that a reload can abort them all. A requester adds its request,
// waits for it, and reads the answer only if Remove says that it was still registered.
class WWWManager final : public Object {
public:
    WWWManager();

    static void Add(engine::WebRequest* www);
    static bool Remove(engine::WebRequest* www);
    void CancelAll();

private:
    std::vector<Ref<engine::WebRequest>> pending;
};

}  // namespace kelvos
