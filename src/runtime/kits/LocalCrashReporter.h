#pragma once

#include "runtime/kits/ICrashReporter.h"

namespace kelvos::kits {

// Writes the latest failure, with its user, metadata and breadcrumbs, to a file on this device.
class LocalCrashReporter final : public Object, public virtual ICrashReporter {
public:
    static constexpr size_t MAX_BREADCRUMBS = 25;

    // With an empty path the report is only kept in memory.
    explicit LocalCrashReporter(std::string reportPath);
    ~LocalCrashReporter() override;

    void Start(const CrashReporterSettings& newSettings) override;
    void SetUser(const std::string& id, const std::string& email, const std::string& name) override;
    void AddMetadata(const std::string& title, Section section) override;
    void RemoveMetadata(const std::string& title) override;
    void LeaveBreadcrumb(const std::string& text) override;

    // What a report of this failure says.
    std::string BuildReport(std::string_view failure) const;
    const std::string& LastReport() const { return lastReport; }

private:
    // A failure that repeats every frame must not keep the disk busy.
    static constexpr int MAX_FILE_WRITES = 20;

    void OnLogLine(RuntimeLog::Severity severity, std::string_view text);

    std::string reportPath;
    CrashReporterSettings settings;
    std::optional<int> listenerId;
    std::string user;
    OrderedMap<std::string, Section> metadata;
    std::deque<std::string> breadcrumbs;
    std::string lastReport;
    int fileWrites = 0;
};

}  // namespace kelvos::kits
