/*
 * Joins a fuzzer's Prepare and Read to the entry points that libFuzzer calls. At the start the
 * seeds from Prepare go into the corpus folder; then each input goes to Read, and the objects that
 * nobody holds are collected before the next. The mutator changes one value of a JSON text where
 * it can, and otherwise leaves the input to libFuzzer's own byte changes.
 */
#include "fuzz/Fuzzing.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "game/core/Logger.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace kelvos::fuzzing {
namespace {

using Document = nlohmann::ordered_json;

// The pointers lead into the document itself, the root first, so they hold only until a value is
// erased or replaced.
void CollectValues(Document& value, std::vector<Document*>& values) {
    values.push_back(&value);
    if (value.is_structured()) {
        for (Document& child : value) {
            CollectValues(child, values);
        }
    }
}

// Removes a value, or puts an awkward one or one from elsewhere in its place.
void ChangeOneValue(Document& document, std::minstd_rand& random) {
    static const Document AWKWARD_VALUES = Document::parse(
        R"([null, true, 0, -1, 0.5, 2147483647, -2147483648, 4294967296, 1e300, "", "x", "-1", "99",
            [], [null], [[1]], ["x"], {}, {"x": null}, {"x": {"x": 1}}])");

    std::vector<Document*> values;
    CollectValues(document, values);
    Document& target = *values[random() % values.size()];
    // Choice 0 on a scalar or an empty container has nothing to erase and falls through to an
    // awkward value, as 2 and 3 do.
    const auto choice = random() % 4;
    if (choice == 0 && target.is_structured() && !target.empty()) {
        target.erase(std::next(target.begin(), random() % target.size()));
    } else if (choice == 1) {
        // Copied before the assignment, since the source may lie inside the target or contain it.
        target = Document(*values[random() % values.size()]);
    } else {
        target = AWKWARD_VALUES[random() % AWKWARD_VALUES.size()];
    }
}

// Changed bytes nearly always break a JSON text, and the readers behind the parser would see little.
std::optional<std::string> MutateAsJson(std::string_view input, uint32_t seed) {
    constexpr int MAX_NESTED = 1000;  // This parser's values are copied recursively.
    std::minstd_rand random(seed);
    if (random() % 4 == 0 || std::ranges::count(input, '[') > MAX_NESTED) {
        return std::nullopt;
    }
    Document document = Document::parse(input, nullptr, /*allow_exceptions=*/false);
    if (!document.is_structured()) {
        return std::nullopt;
    }
    ChangeOneValue(document, random);
    return document.dump();
}

}  // namespace

void StartSilentLogger() {
    New<Logger>()->Start();
}

}  // namespace kelvos::fuzzing

// The last argument is the corpus folder, or a finding to be read again.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const std::vector<std::string> seeds = kelvos::fuzzing::Prepare();
    const std::filesystem::path corpus = (*argv)[*argc - 1];
    // A finding to be read again is a file, so no seeds are written for it.
    if (std::filesystem::is_directory(corpus)) {
        for (size_t i = 0; i < seeds.size(); i++) {
            std::ofstream(corpus / fmt::format("seed{}", i), std::ios::binary) << seeds[i];
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kelvos::fuzzing::Read({reinterpret_cast<const char*>(data), size});
    kelvos::Object::CollectUnheld();
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    const auto text = kelvos::fuzzing::MutateAsJson({reinterpret_cast<const char*>(data), size}, seed);
    // The buffer is still untouched here, so the fallback mutates the input as it came; a longer
    // text would overrun it.
    if (!text || text->size() > maxSize) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    std::ranges::copy(*text, data);
    return text->size();
}
