#pragma once

namespace kelvos::kits {

struct CrashReporterSettings {
    std::string apiKey;
    std::string releaseStage = "production";
    bool autoNotify = true;
    bool autoCaptureSessions = true;
    RuntimeLog::Severity lowestReportedSeverity = RuntimeLog::Severity::Warning;
};

// Reports logged failures together with who was playing and what happened last.
class ICrashReporter {
public:
    using Section = OrderedMap<std::string, std::string>;

    virtual ~ICrashReporter() = default;

    virtual void Start(const CrashReporterSettings& settings) = 0;
    virtual void SetUser(const std::string& id, const std::string& email, const std::string& name) = 0;
    virtual void AddMetadata(const std::string& title, Section section) = 0;
    // Does nothing when there is no such section.
    virtual void RemoveMetadata(const std::string& title) = 0;
    virtual void LeaveBreadcrumb(const std::string& text) = 0;
};

}  // namespace kelvos::kits
