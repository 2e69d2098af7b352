/*
 * Renders each sound in the library to 16-bit mono samples and adds it to the package as a "sound"
 * asset.
 */
#include "packer/sounds/SoundStage.h"

#include <bit>

#include "packer/ContentFolder.h"
#include "packer/Library.h"
#include "packer/Packer.h"
#include "packer/YamlValue.h"
#include "packer/sounds/Synthesiser.h"
#include "runtime/engine/assets/PropertyBag.h"

namespace kelvos::packer {

void PackSounds(const PackJob& job) {
    // The samples are copied byte for byte from memory below, so the machine's byte order ends up
    // in the bundle.
    static_assert(std::endian::native == std::endian::little, "bundles hold little-endian samples");
    const Library library = job.content.LoadLibrary("sounds", job.diagnostics);
    for (const YamlValue::Member& sound : library.ExpandAssets(job.diagnostics)) {
        // Each sound has its own attempt, so a faulty description does not keep the others from
        // being packed.
        job.diagnostics.Attempt([&] {
            const std::vector<int16_t> samples = Synthesise(sound.second);
            engine::PropertyBag bag;
            bag.Set("sampleRate", SOUND_SAMPLE_RATE);
            bag.Set("channels", 1);
            // The length is passed along because samples may contain zero bytes. One second takes
            // 44100 bytes.
            bag.Set("samples",
                    std::string(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(int16_t)));
            job.package.AddAsset({sound.first, "sound", std::move(bag), sound.second.Place()});
        });
    }
}

}  // namespace kelvos::packer
