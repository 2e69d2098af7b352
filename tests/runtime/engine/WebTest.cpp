/*
 * Sends web requests through the engine and checks answers, errors and caching. Some tests run a
 * real server on its own thread and install the network transport; the bundle test answers from a
 * function in the process instead. The backend has to be set up before the first request, and
 * Await then steps frames until the request is done.
 */
#include <httplib.h>
#include <openssl/x509.h>
#include <thread>

#include "runtime/engine/Backend.h"
#include "runtime/engine/assets/BundleFormat.h"
#include "runtime/engine/io/WebRequest.h"
#include "runtime/engine/io/WebTransport.h"
#include "support/EngineFixture.h"
#include "support/TestBasics.h"

namespace kelvos::engine {
namespace {

// Serves on a free port of this machine for as long as it exists.
class LocalHttpServer {
public:
    // Members are initialised in the order of their declaration, so the port is bound before the
    // thread begins to listen on it.
    explicit LocalHttpServer(httplib::Server& server)
        : server(server),
          port(server.bind_to_any_port("127.0.0.1")),
          thread([&server] { server.listen_after_bind(); }) {
        // Waiting here means that the address can be used, and the server stopped, as soon as the
        // constructor returns.
        while (!server.is_running()) {
            std::this_thread::yield();
        }
    }
    // Stopping makes the listening call return, so the join can finish. A thread destroyed without
    // a join would end the program.
    ~LocalHttpServer() {
        server.stop();
        thread.join();
    }

    std::string Address(const char* scheme) const { return Concat(scheme, "://127.0.0.1:", port); }

private:
    // Not owned: the tests declare the server first, so it is destroyed after this object.
    httplib::Server& server;
    int port;
    std::thread thread;
};

class Web : public EngineFixture {
protected:
    // A request may finish only during a step, even when it is refused at once. The loop has no
    // time limit, so each request must end, if need be with an error.
    Ref<WebRequest> Await(Ref<WebRequest> request) {
        EXPECT_FALSE(request->IsDone()) << "never inside the call";
        while (!request->IsDone()) {
            Step();
            std::this_thread::yield();
        }
        return request;
    }

    static bool HasDigit(const std::string& text) { return text.find_first_of("0123456789") != std::string::npos; }
};

TEST_F(Web, RequestsTravelOverRealSockets) {
    httplib::Server server;
    server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.get_header_value("X-Name") + ":" + request.body, "text/plain");
    });
    server.Get("/busy", [](const httplib::Request&, httplib::Response& response) { response.status = 503; });
    // With one request to a connection, no server thread sits waiting on an idle one.
    server.set_keep_alive_max_count(1);
    const LocalHttpServer local(server);
    CurrentBackend().transport = MakeNetworkTransport();

    const Ref<WebRequest> echo = Await(WebRequest::Post(local.Address("http") + "/echo", "hello", {{"X-Name", "Ana"}}));
    EXPECT_EQ(echo->Error(), "");
    EXPECT_EQ(echo->Body(), "Ana:hello");
    // An error status begins with its number, while a failed connection has no digits in its text,
    // so the two can be told apart.
    EXPECT_TRUE(Await(WebRequest::Get(local.Address("http") + "/busy"))->Error().starts_with("503"));

    const Ref<WebRequest> refused = Await(WebRequest::Get("http://127.0.0.1:1/"));
    EXPECT_NE(refused->Error(), "");
    EXPECT_FALSE(HasDigit(refused->Error()));
    // The reserved top-level name never resolves.
    EXPECT_TRUE(Await(WebRequest::Get("http://nowhere.invalid/"))->Error().starts_with("Could not resolve host"));
}

TEST_F(Web, AnUntrustedCertificateIsRefused) {
    const std::shared_ptr<EVP_PKEY> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free);
    const std::shared_ptr<X509> certificate(X509_new(), X509_free);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
    // Valid from now for 3600 seconds, so the dates give no cause for refusal.
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer and subject are the same and the key signs its own certificate, so no known authority
    // stands behind it. Signing comes last because the signature covers the fields set before.
    X509_set_issuer_name(certificate.get(), name);
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());

    httplib::SSLServer server(certificate.get(), key.get());
    ASSERT_TRUE(server.is_valid());
    server.Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("trust me", "text/plain");
    });
    const LocalHttpServer local(server);
    CurrentBackend().transport = MakeNetworkTransport();

    const Ref<WebRequest> request = Await(WebRequest::Get(local.Address("https") + "/"));
    EXPECT_TRUE(Text::Contains(request->Error(), "certificate")) << request->Error();
    EXPECT_EQ(request->Body(), "");
}

TEST_F(Web, FilesAreReadFromTheShippedFolderOnly) {
    const TemporaryFolder folder;
    Files::WriteAtomically(folder.Path() + "/shipped/hello", "hi");
    Files::WriteAtomically(folder.Path() + "/private", "no");
    CurrentBackend().shippedFolder = folder.Path() + "/shipped";

    EXPECT_EQ(Await(WebRequest::Get(folder.Path() + "/shipped/hello"))->Body(), "hi");
    // The first address begins with the shipped folder but leads out of it, so comparing the
    // beginning of the text is not enough.
    for (const std::string& url :
         {folder.Path() + "/shipped/../private", folder.Path() + "/private", "file://" + folder.Path() + "/private"}) {
        EXPECT_EQ(Await(WebRequest::Get(url))->Error(), "Unsupported address") << url;
    }
}

TEST_F(Web, ABundleIsDownloadedOncePerVersionAndRubbishIsNotKept) {
    const TemporaryFolder folder;
    int downloads = 0;
    std::string served = "<html>Sign in to this network</html>";
    CurrentBackend().dataFolder = folder.Path();
    // Both variables are captured by reference, so a new value in `served` changes the next
    // answer.
    CurrentBackend().transport = std::make_shared<InProcessTransport>([&](const HttpRequest&) {
        downloads++;
        return HttpResponse{200, served};
    });
    const auto fetch = [this](int32_t version) {
        return Await(WebRequest::GetCached("https://cdn/../a.bundle", version))->OpenBundle();
    };

    // The page comes with status 200, so only its content shows that it is no bundle.
    EXPECT_EQ(fetch(1), nullptr);
    served = BundleContents{.name = "a"}.Encode();
    EXPECT_NE(fetch(1), nullptr);
    EXPECT_NE(fetch(1), nullptr);
    // The rubbish and the first good answer make two downloads; the third fetch comes from the
    // cache.
    EXPECT_EQ(downloads, 2);
    fetch(2);
    WebRequest::ClearCache();
    fetch(2);
    // Version 2 is a download of its own, and one more after the cache is cleared.
    EXPECT_EQ(downloads, 4);
}

}  // namespace
}  // namespace kelvos::engine
