#pragma once

#include "runtime/engine/scene/Component.h"

namespace kelvos::engine {
class AssetBundle;
}  // namespace kelvos::engine

namespace kelvos::widgets {
class Font;
}  // namespace kelvos::widgets

namespace kelvos {

// The loading screen's picture, straight from its shipped bundle, for the frames in which no service can load it yet:
// the splash's, and the main scene's until its loading screen has come. Without it the window stayed black for
// seconds at every start. It lies behind everything else under the interface's anchor.
class LoadingPicture final : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "Loading Picture";

    // Null where the shipped bundle is missing or damaged.
    static LoadingPicture* Show();
    static void Dismiss();

    // The font of the loading screen's words, which its bundle carries.
    widgets::Font* WordsFont() const;

private:
    std::vector<Ref<engine::AssetBundle>> bundles;
};

}  // namespace kelvos
