/*
 * Packs the interface's content in memory, loads one layout from it and writes a picture of that
 * layout to a file. ParseOptions reads the command line, and Preview sets up an application that
 * draws offscreen, hangs the layout under the interface's root, applies the options and steps a
 * few frames before the screenshot. A missing layout or a failed write gives a failing exit code,
 * while mistakes in the content are only printed.
 */
#include "packer/ContentFolder.h"
#include "packer/Diagnostics.h"
#include "packer/Package.h"
#include "packer/Packer.h"
#include "packer/ui/UiStage.h"
#include "runtime/engine/Application.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/assets/AssetBundle.h"
#include "runtime/engine/assets/BundleFormat.h"
#include "runtime/engine/desktop/Desktop.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/DrawCall.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Label.h"
#include "runtime/widgets/Widgets.h"

// Draws one layout to a picture, without the game. docs/layouts.md lists the options.
namespace kelvos {
namespace {

struct Options {
    std::string layout;
    std::string output;
    int width = 1280;
    int height = 720;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
    bool names = false;
};

// No result means that the command line was not understood, and main then prints the usage.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2) {
        return std::nullopt;
    }
    Options options{.layout = arguments[0], .output = arguments[1]};
    for (size_t i = 2; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--names") {
            options.names = true;
            continue;
        }
        // Every option but --names takes a value, so this steps on to it; an option at the very
        // end has none and is refused.
        if (++i == arguments.size()) {
            return std::nullopt;
        }
        const std::vector<std::string> sides = Text::Split(arguments[i], 'x');
        if (option == "--size" && sides.size() == 2) {
            // A side that is no number keeps its default: "800xabc" gives 800 by 720. A value
            // without exactly two sides is refused below.
            options.width = ParseInt(sides[0]).value_or(options.width);
            options.height = ParseInt(sides[1]).value_or(options.height);
        } else if (option == "--show" || option == "--hide") {
            // Repeated options add up, so "--show A,B --show C" shows all three.
            Append(option == "--show" ? options.shown : options.hidden, Text::Split(arguments[i], ','));
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// Packs the interface afresh, so that an edit shows without a build. Mistakes are printed.
engine::SceneObject* LoadLayout(const std::string& name) {
    // The content is found from the executable's folder, not the working one, so the preview can
    // be started from anywhere.
    const packer::ContentFolder content(engine::Desktop::ExecutableFolder() + "/../source/content");
    packer::Package package;
    packer::Diagnostics diagnostics;
    // The packing makes attempts of its own for files and drawings; this outer one also covers the
    // shared bundle, where a font may be unreadable.
    diagnostics.Attempt([&] { packer::PackUi({content, package, diagnostics}); });
    // A mistake does not end the preview, as the wanted layout may have been packed all the same.
    for (const std::string& message : diagnostics.Messages()) {
        fmt::print(stderr, "{}\n", message);
    }

    // All assets go into one bundle, whatever bundle they were packed for, so the layout finds its
    // atlas and fonts beside it.
    engine::BundleContents everything;
    for (const auto& [assetName, asset] : package.Assets()) {
        everything.Add(assetName, asset.type, asset.properties);
    }
    auto* prototype = Cast<engine::SceneObject>(New<engine::AssetBundle>(std::move(everything))->LoadAsset(name));
    return prototype ? prototype->Clone() : nullptr;
}

void SetActive(engine::SceneObject& layout, const std::vector<std::string>& names, bool active) {
    for (const std::string& name : names) {
        if (engine::SceneObject* object = layout.FindDescendant(name)) {
            // A name that is not found is reported and passed over, and the other names still
            // apply.
            object->SetActive(active);
        } else {
            fmt::print(stderr, "The layout has no element '{}'.\n", name);
        }
    }
}

int Preview(const Options& options) {
    constexpr Color BACKGROUND(0.33f, 0.29f, 0.22f);
    constexpr int SETTLING_FRAMES = 3;
    engine::Backend backend;
    backend.graphics = engine::OffscreenGraphics();
    backend.screenWidth = options.width;
    backend.screenHeight = options.height;
    engine::Application application(backend);

    engine::SceneObject* root = widgets::CreateUiRoot();
    auto* camera = root->GetComponentInChildren<engine::Camera>();
    camera->Clear = engine::ClearMode::SolidColor;
    camera->BackgroundColor = BACKGROUND;

    engine::SceneObject* layout = LoadLayout(options.layout);
    if (!layout) {
        fmt::print(stderr, "There is no layout '{}'.\n", options.layout);
        return EXIT_FAILURE;
    }
    layout->SetParent(root->FindDescendant("UX Anchor"), false);
    SetActive(*layout, options.shown, true);
    // Hiding comes second, so an element named in both lists ends up hidden.
    SetActive(*layout, options.hidden, false);
    for (widgets::Label* label : layout->GetComponentsInChildren<widgets::Label>()) {
        // Labels that already have a text keep it; only the empty ones show their names.
        if (options.names && label->GetText().empty()) {
            label->SetText(label->Name());
        }
    }

    // The picture is taken after several frames, not the first, to give the layout time to settle.
    for (int frame = 0; frame < SETTLING_FRAMES; ++frame) {
        application.Step();
    }
    return Files::WriteAtomically(options.output, application.Screenshot().EncodePng()) ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace kelvos

int main(int argc, char** argv) {
    // The two pointers are a range, from which the list of arguments is made without the program's
    // name.
    const auto options = kelvos::ParseOptions({argv + 1, argv + argc});
    if (!options) {
        fmt::print(stderr, "usage: kelvos-preview LAYOUT OUT.png [--size WxH] [--show A,B] [--hide A,B] [--names]\n");
        return EXIT_FAILURE;
    }
    return kelvos::Preview(*options);
}
