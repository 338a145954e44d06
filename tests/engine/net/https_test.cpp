/*
 * Checks that the client refuses a TLS server whose certificate no authority has signed, and does
 * so before any request reaches a handler. The certificate is made in memory with OpenSSL and
 * handed to a loopback HTTPS server; the client then runs through scheduler frames until it has an
 * answer.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include "engine/net/http.h"
#include "test_server.h"

namespace vesk::net {
namespace {

constexpr long kCertificateLife = 3600;  // s

/// A certificate for 127.0.0.1 that signs itself, as an impostor's would: no authority vouches for it.
struct SelfSigned {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    SelfSigned() {
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from now on for an hour, so that dates are no reason to refuse it.
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), kCertificateLife);
        X509_set_pubkey(cert, key);
        // Points into the certificate: adding an entry changes the certificate itself, and the
        // name must not be freed.
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Issuer equal to subject is what makes it self-signed. Signing comes last because the
        // signature covers the fields set before it.
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        // The certificate holds its own reference to the key, so both are released here.
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

TEST(HttpsTest, ACertificateNoAuthorityVouchesForIsRefused) {
    Scheduler::main().clear();
    SelfSigned identity;
    TestServer server(std::make_unique<httplib::SSLServer>(identity.cert, identity.key));
    bool served = false;
    server.routes().Get("/ConnectionTest/data", [&](const httplib::Request&, httplib::Response& res) {
        served = true;
        res.set_content("ok", "text/plain");
    });
    server.start();
    std::optional<HttpResponse> answer;
    {
        // The block destroys the client, and with it its connections, before the server is
        // stopped.
        Http http;
        auto wait = [&]() -> Task<> { answer = co_await http.get(server.url("/ConnectionTest/data", "https")); };
        auto task = wait();
        ASSERT_TRUE(runFramesUntil([&] { return answer.has_value(); }));
    }
    server.stop();
    EXPECT_EQ(answer->outcome, HttpOutcome::ConnectionError);
    // Tells a refused certificate from a server that could not be reached, which has the same
    // outcome.
    EXPECT_NE(answer->error.find("certificate"), std::string::npos) << answer->error;
    // Read only after `stop` has joined the server's thread, so the plain bool needs no lock.
    EXPECT_FALSE(served);
    Scheduler::main().clear();
}

}  // namespace
}  // namespace vesk::net
