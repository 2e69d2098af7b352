#pragma once

#include "runtime/engine/io/WebTransport.h"

namespace kelvos::engine {

class AssetBundle;
struct BundleContents;

// One download or upload. It is under way from its making and is never done before the next frame.
// Addresses are http or https, or the path of a file in the shipped folder; anything else fails.
class WebRequest final : public Object {
public:
    explicit WebRequest(HttpRequest request, std::optional<int32_t> cacheVersion = std::nullopt);

    static WebRequest* Get(const std::string& url, HttpHeaders headers = {});
    static WebRequest* Post(const std::string& url, std::string body, HttpHeaders headers = {});
    // For bundles: takes this version from the disk cache, or downloads it in place of any other.
    static WebRequest* GetCached(const std::string& url, int32_t version);
    static void ClearCache();

    const std::string& Url() const { return request.url; }
    bool IsDone() const { return done; }
    // Empty on success. It begins with the HTTP status ("503 HTTP error") or has no digit at all.
    const std::string& Error() const { return error; }
    int32_t Status() const { return status; }
    const std::string& Body() const { return body; }
    // The body as a bundle, or null when it is none. A cached request keeps a sound one on the disk.
    AssetBundle* OpenBundle() const;
    // The same, from contents that were unpacked from the body already; nothing for a damaged body.
    AssetBundle* OpenBundle(std::optional<BundleContents> contents) const;

    // Ends an unfinished request with an error.
    void Abort();

    // For the main loop.
    static void PollAll();
    static void AbortAll();
    static bool AnyPending();

protected:
    void OnCreated() override;

private:
    std::optional<HttpResponse> AnswerLocally() const;
    void Finish(HttpResponse response);

    HttpRequest request;
    std::optional<int32_t> cacheVersion;
    uint64_t id = 0;
    std::optional<HttpResponse> localAnswer;
    bool done = false;
    // A download that is to be kept once it has proved to be a bundle, as an error page with status 200 would
    // otherwise stand in for the bundle until its next version.
    mutable bool keepOnceOpened = false;
    int32_t status = 0;
    std::string error;
    std::string body;
};

// Whether it begins with "http://" or "https://".
bool IsWebAddress(std::string_view url);

}  // namespace kelvos::engine
