#include <zlib.h>
#include <filesystem>

#include "fuzz/Fuzzing.h"
#include "runtime/engine/Application.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/assets/AssetBundle.h"
#include "runtime/engine/assets/BundleFormat.h"
#include "runtime/widgets/Widgets.h"
#include "support/TestBasics.h"

// An input is a bundle's unpacked body, since the checksum would stop any change to a packed one.
namespace kelvos::fuzzing {
namespace {

constexpr std::string_view MAGIC = "KVB1";
constexpr size_t HEADER_SIZE = MAGIC.size() + sizeof(uint32_t);
constexpr size_t MAX_SEED_SIZE = 60'000;

engine::Application* application = nullptr;  // For as long as the process runs.

std::string Pack(std::string_view body) {
    const auto bodySize = static_cast<uint32_t>(body.size());
    uLongf size = compressBound(bodySize);
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(body.data()), bodySize,
              Z_NO_COMPRESSION);
    packed.resize(size);
    return std::string(MAGIC).append(reinterpret_cast<const char*>(&bodySize), sizeof(bodySize)) + packed;
}

// Nothing for a body that is too large to be a good seed.
std::optional<std::string> Unpack(std::string_view file) {
    const std::string_view packed = file.substr(HEADER_SIZE);
    std::string body(MAX_SEED_SIZE, '\0');
    uLongf size = body.size();
    const int result = uncompress(reinterpret_cast<Bytef*>(body.data()), &size,
                                  reinterpret_cast<const Bytef*>(packed.data()), packed.size());
    return result == Z_OK ? std::optional(body.substr(0, size)) : std::nullopt;
}

}  // namespace

std::vector<std::string> Prepare() {
    application = new engine::Application(engine::Backend());
    widgets::RegisterWidgetTypes();

    // The smaller assets of the sample game, each in a bundle of its own.
    std::vector<std::string> seeds;
    for (const auto& file : std::filesystem::recursive_directory_iterator(PackedContentFolder())) {
        const auto contents = engine::BundleContents::Decode(Files::Read(file.path()).value_or(""));
        for (const engine::BundleEntry& entry : contents.value_or(engine::BundleContents()).entries) {
            if (const auto body = Unpack(engine::BundleContents{.name = "seed", .entries = {entry}}.Encode())) {
                seeds.push_back(*body);
            }
        }
    }
    return seeds;
}

void Read(std::string_view input) {
    if (engine::AssetBundle* bundle = engine::AssetBundle::Open(Pack(input))) {
        bundle->LoadAllAssets();
        bundle->Unload(/*destroyAssets=*/true);
    }
    application->Step();
}

}  // namespace kelvos::fuzzing
