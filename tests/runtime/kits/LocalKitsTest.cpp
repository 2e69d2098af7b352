/*
 * Feeds a crash reporter and checks that a warning, unlike a debug line, writes the report file.
 */
#include "runtime/kits/LocalCrashReporter.h"
#include "support/TestBasics.h"

namespace kelvos::kits {

namespace {

TEST(LocalCrashReporter, AFailureIsWrittenWithTheLatestBreadcrumbsAndMetadata) {
    const TemporaryFolder folder;
    const std::string path = folder.Path() + "/report.txt";
    auto* reporter = New<LocalCrashReporter>(path);
    reporter->Start({});
    reporter->AddMetadata("game", {{"gone", "1"}});
    // The same section name again replaces the earlier entries, so "gone" disappears.
    reporter->AddMetadata("game", {{"faction", "Rovuz"}});
    // One more than the limit, which pushes out step 0. The dot keeps "step 1." from matching
    // "step 10.".
    for (size_t i = 0; i <= LocalCrashReporter::MAX_BREADCRUMBS; ++i) {
        reporter->LeaveBreadcrumb(Concat("step ", i, "."));
    }
    RuntimeLog::Debug("harmless");
    EXPECT_FALSE(Files::Read(path));

    RuntimeLog::Warn("it broke");
    const std::string report = Files::Read(path).value_or("");
    for (const char* present : {"it broke", "game.faction: Rovuz", "step 1.", "step 25."}) {
        EXPECT_TRUE(Text::Contains(report, present)) << present;
    }
    EXPECT_FALSE(Text::Contains(report, "step 0.") || Text::Contains(report, "gone"));
    Object::CollectUnheld();
}

}  // namespace

}  // namespace kelvos::kits
