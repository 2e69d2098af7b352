/*
 * Carries each request from its creation to one call of Finish, which sets the result and takes
 * the request out of the shared map of pending ones. OnCreated enters it there under a new id,
 * then either stores an answer found locally or hands the request to the backend's transport. Both
 * kinds of answer are delivered by PollAll, while Abort finishes a request early. A downloaded
 * bundle reaches the disk cache only later, when OpenBundle has its decoded contents.
 */
#include "runtime/engine/io/WebRequest.h"

#include "runtime/engine/Backend.h"
#include "runtime/engine/assets/AssetBundle.h"
#include "runtime/engine/assets/BundleFormat.h"
#include "runtime/engine/io/DownloadCache.h"

namespace kelvos::engine {

namespace {

constexpr int32_t HTTP_OK = 200;
constexpr int32_t HTTP_FIRST_UNSUCCESSFUL = 300;

std::map<uint64_t, Ref<WebRequest>>& PendingRequests() {
    static std::map<uint64_t, Ref<WebRequest>> requests;
    return requests;
}

bool IsShippedFile(const std::string& path) {
    const std::string& folder = CurrentBackend().shippedFolder;
    // The closing slash keeps out neighbours with a longer name: the folder "/app/data" must not
    // match "/app/database/x".
    const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
    // Without a folder the prefix would be "/" and match every absolute path, hence the test for
    // empty. Only a whole part ".." is refused; a name such as "a..b" passes.
    return !folder.empty() && path.starts_with(prefix) && !Contains(Text::Split(path.substr(prefix.size()), '/'), "..");
}

// Callers take the first digits of an error for an HTTP status, so other errors must have none.
std::string ErrorTextOf(const HttpResponse& response) {
    if (response.status >= HTTP_OK && response.status < HTTP_FIRST_UNSUCCESSFUL) {
        return {};
    }
    if (response.status != 0) {
        return Concat(response.status, " HTTP error");
    }
    std::string failure = response.failure;
    std::erase_if(failure, [](char character) { return character >= '0' && character <= '9'; });
    return failure.empty() ? "The request failed" : failure;
}

}  // namespace

bool IsWebAddress(std::string_view url) {
    const std::string lower = Text::ToLower(url);
    return lower.starts_with("http://") || lower.starts_with("https://");
}

WebRequest::WebRequest(HttpRequest request, std::optional<int32_t> cacheVersion)
    : request(std::move(request)), cacheVersion(cacheVersion) {}

void WebRequest::OnCreated() {
    static uint64_t lastId = 0;
    id = ++lastId;
    PendingRequests()[id] = this;
    // A local answer is only stored here and waits for PollAll, so that callers see the same delay
    // as with a download.
    localAnswer = AnswerLocally();
    if (!localAnswer) {
        CurrentBackend().transport->Send(id, request);
    }
}

WebRequest* WebRequest::Get(const std::string& url, HttpHeaders headers) {
    return New<WebRequest>(HttpRequest{.url = url, .headers = std::move(headers)});
}

WebRequest* WebRequest::Post(const std::string& url, std::string body, HttpHeaders headers) {
    return New<WebRequest>(
        HttpRequest{.method = "POST", .url = url, .headers = std::move(headers), .body = std::move(body)});
}

WebRequest* WebRequest::GetCached(const std::string& url, int32_t version) {
    return New<WebRequest>(HttpRequest{.url = url}, version);
}

void WebRequest::ClearCache() {
    DownloadCache::Clear();
}

AssetBundle* WebRequest::OpenBundle() const {
    return done && error.empty() ? OpenBundle(BundleContents::Decode(body)) : nullptr;
}

AssetBundle* WebRequest::OpenBundle(std::optional<BundleContents> contents) const {
    if (!contents) {
        return nullptr;
    }
    // Reached only with decoded contents, so a damaged body is never cached. The exchange clears
    // the mark, so opening the bundle again does not write it again; the mark also implies that
    // cacheVersion is set.
    if (std::exchange(keepOnceOpened, false)) {
        DownloadCache::Write(request.url, *cacheVersion, body);
    }
    return New<AssetBundle>(std::move(*contents));
}

void WebRequest::Abort() {
    if (done) {
        return;
    }
    // A request with a local answer was never sent, so the transport does not know its id.
    if (!localAnswer && CurrentBackend().transport) {
        CurrentBackend().transport->Abort(id);
    }
    Finish({.failure = "Aborted"});
}

std::optional<HttpResponse> WebRequest::AnswerLocally() const {
    // Only GET reads shipped files; a POST to such a path falls through to "Unsupported address".
    if (request.method == "GET" && IsShippedFile(request.url)) {
        std::optional<std::string> file = Files::Read(request.url);
        return file ? HttpResponse{HTTP_OK, std::move(*file)} : HttpResponse{.failure = "File not found"};
    }
    if (!IsWebAddress(request.url)) {
        return HttpResponse{.failure = "Unsupported address"};
    }
    // The cache is asked before the transport is looked for, so a cached bundle opens even without
    // a transport.
    if (cacheVersion) {
        if (std::optional<std::string> cached = DownloadCache::Read(request.url, *cacheVersion)) {
            return HttpResponse{HTTP_OK, std::move(*cached)};
        }
    }
    if (!CurrentBackend().transport) {
        return HttpResponse{.failure = "Could not resolve host"};
    }
    return std::nullopt;
}

void WebRequest::Finish(HttpResponse response) {
    done = true;
    status = response.status;
    error = ErrorTextOf(response);
    body = std::move(response.body);
    PendingRequests().erase(id);

    // localAnswer stays set even after PollAll has moved its contents out, so a body that came
    // from the cache is not marked for writing back.
    keepOnceOpened = cacheVersion && !localAnswer && error.empty();
}

void WebRequest::PollAll() {
    // Goes through the ids and looks each one up, because Finish erases entries from the map.
    for (const uint64_t pendingId : KeysOf(PendingRequests())) {
        WebRequest* pending = GetOr(PendingRequests(), pendingId);
        if (pending && pending->localAnswer) {
            pending->Finish(std::move(*pending->localAnswer));
        }
    }
    if (!CurrentBackend().transport) {
        return;
    }
    for (WebTransport::Completion& completion : CurrentBackend().transport->Poll()) {
        // An answer to a request that was aborted in the meantime finds no entry and is dropped.
        if (WebRequest* pending = GetOr(PendingRequests(), completion.id)) {
            pending->Finish(std::move(completion.response));
        }
    }
}

bool WebRequest::AnyPending() {
    return !PendingRequests().empty();
}

void WebRequest::AbortAll() {
    // The map is emptied before the loop, so the erasing in Finish cannot disturb the entries
    // being walked.
    for (const auto& [pendingId, pending] : std::exchange(PendingRequests(), {})) {
        if (pending) {
            pending->Abort();
        }
    }
}

}  // namespace kelvos::engine
