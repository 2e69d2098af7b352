/*
 * Runs the packing stages on one shared package and writes the resulting files to disk, with
 * mistakes gathered in the Diagnostics that is handed to both steps.
 */
#include "packer/Packer.h"

#include <filesystem>
#include <fstream>

#include "packer/ContentFolder.h"
#include "packer/Diagnostics.h"
#include "packer/models/ArtStage.h"
#include "packer/sheets/SheetStage.h"
#include "packer/sounds/SoundStage.h"
#include "packer/ui/UiStage.h"

namespace kelvos::packer {

Package::FileSet Pack(const ContentFolder& content, Diagnostics& diagnostics) {
    using Stage = void (*)(const PackJob&);
    constexpr Stage STAGES[] = {
        PackArt, PackSounds, PackUi, PackStrings, PackSheets,
    };
    Package package;
    // The stages run in the listed order on the same package, so a later one can find what an
    // earlier one added.
    for (const Stage stage : STAGES) {
        diagnostics.Attempt([&] { stage({content, package, diagnostics}); });
    }
    return package.BuildFiles(diagnostics);
}

void WriteFiles(const Package::FileSet& files, const std::string& folder, Diagnostics& diagnostics) {
    const std::filesystem::path root(folder);
    std::error_code ignored;  // A folder that cannot be made shows when its file is written.
    std::filesystem::remove_all(root / "cdn", ignored);
    std::filesystem::remove_all(root / "shipped", ignored);
    for (const auto& [path, bytes] : files) {
        const std::filesystem::path target = root / path;
        std::filesystem::create_directories(target.parent_path(), ignored);
        std::ofstream file(target, std::ios::binary);
        // The flush forces buffered bytes out before the test below; otherwise a full disk might
        // show only when the destructor closes the file, where the error is lost.
        file << bytes << std::flush;
        if (!file) {
            diagnostics.Error({target.string()}, "cannot write this file");
        }
    }
}

}  // namespace kelvos::packer
