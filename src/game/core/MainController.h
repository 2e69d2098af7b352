#pragma once

namespace kelvos {

// The root controller: making it enters the first game state.
class MainController final : public Object {
public:
    MainController();

    // The two halves of a reload's teardown. Each skips the services that do not exist yet.
    static void StaticReset();
    static void CleanupReferences();
};

}  // namespace kelvos
