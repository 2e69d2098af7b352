/*
 * Turns log lines that are severe enough into reports. Start subscribes OnLogLine to the runtime
 * log; BuildReport then joins the failing line to the user, metadata and breadcrumbs gathered so
 * far. The newest report replaces the one before it, in memory and, for a limited number of times,
 * on disk.
 */
#include "runtime/kits/LocalCrashReporter.h"

namespace kelvos::kits {

LocalCrashReporter::LocalCrashReporter(std::string reportPath) : reportPath(std::move(reportPath)) {}

LocalCrashReporter::~LocalCrashReporter() {
    // The log holds a callback bound to this object, so it has to go before the object does.
    if (listenerId) {
        RuntimeLog::RemoveListener(*listenerId);
    }
}

void LocalCrashReporter::Start(const CrashReporterSettings& newSettings) {
    settings = newSettings;
    // A second Start changes the settings but keeps the one subscription, so no line is reported
    // twice.
    if (!listenerId) {
        listenerId = RuntimeLog::AddListener(std::bind_front(&LocalCrashReporter::OnLogLine, this));
    }
}

void LocalCrashReporter::SetUser(const std::string& id, const std::string& email, const std::string& name) {
    user = Text::Trim(Concat(id, " ", name, " ", email));
}

void LocalCrashReporter::AddMetadata(const std::string& title, Section section) {
    metadata[title] = std::move(section);
}

void LocalCrashReporter::RemoveMetadata(const std::string& title) {
    metadata.erase(title);
}

void LocalCrashReporter::LeaveBreadcrumb(const std::string& text) {
    breadcrumbs.push_back(text);
    // The 26th breadcrumb pushes out the oldest.
    if (breadcrumbs.size() > MAX_BREADCRUMBS) {
        breadcrumbs.pop_front();
    }
}

std::string LocalCrashReporter::BuildReport(std::string_view failure) const {
    std::string report = Concat(failure, "\n\nstage: ", settings.releaseStage, "\nuser: ", user, "\n");
    for (const auto& [title, section] : metadata) {
        for (const auto& [key, value] : section) {
            report += Concat(title, ".", key, ": ", value, "\n");
        }
    }
    report += "\nbefore that:\n";
    for (const std::string& breadcrumb : breadcrumbs) {
        report += Concat("  ", breadcrumb, "\n");
    }
    return report;
}

void LocalCrashReporter::OnLogLine(RuntimeLog::Severity severity, std::string_view text) {
    if (!settings.autoNotify || severity < settings.lowestReportedSeverity) {
        return;
    }
    lastReport = BuildReport(text);
    // The count lasts as long as the object. After the 20th write the file stays as it is, while
    // lastReport goes on changing.
    if (!reportPath.empty() && fileWrites < MAX_FILE_WRITES) {
        ++fileWrites;
        Files::WriteAtomically(reportPath, lastReport, Files::Access::OwnerOnly);
    }
}

}  // namespace kelvos::kits
