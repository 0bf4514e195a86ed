/*
 * Builds a P-256 key and a certificate signed with that same key through OpenSSL, then carries
 * both over to Qt as PEM text. The certificate joins the default SSL configuration's authorities
 * before the identity is returned, so a client should take its copy of that configuration after
 * the first call.
 */
#include "support/test_tls_identity.h"

#include <QSslConfiguration>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <functional>
#include <memory>

namespace lectorio::test {
namespace {

// Turns an OpenSSL free function into a stateless deleter, so each Owned pointer releases its
// object with the matching call.
template <auto Free> struct Freer {
    template <typename T> void operator()(T *p) const { Free(p); }
};
template <typename T, auto Free> using Owned = std::unique_ptr<T, Freer<Free>>;

QByteArray pemOf(const std::function<int(BIO *)> &write)
{
    Owned<BIO, BIO_free_all> bio(BIO_new(BIO_s_mem()));
    if (!bio || write(bio.get()) != 1)
        qFatal("could not write a test PEM");
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    // The BIO owns `data`, so the bytes are copied before it is freed on return.
    return QByteArray(data, int(size));
}

void addExtension(X509 *certificate, int nid, const char *value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Issuer and subject are the same certificate, as it signs itself.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    // X509_add_ext stores a copy, so this one is still freed here.
    Owned<X509_EXTENSION, X509_EXTENSION_free> extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
    if (!extension || X509_add_ext(certificate, extension.get(), -1) != 1)
        qFatal("could not add a test certificate extension");
}

TestTlsIdentity makeIdentity()
{
    Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
    Owned<X509, X509_free> certificate(X509_new());
    if (!key || !certificate)
        qFatal("could not make a test key");
    // The field counts from zero: 2 means X.509 v3, which extensions need.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    // Starting an hour back tolerates a small clock difference; the end is seven days from now.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 7 * 24 * 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_NAME *name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    addExtension(certificate.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    addExtension(certificate.get(), NID_basic_constraints, "critical,CA:TRUE");
    // Signing comes last because the signature covers the names, dates, key and extensions set
    // above.
    if (X509_sign(certificate.get(), key.get(), EVP_sha256()) == 0)
        qFatal("could not sign the test certificate");
    const QByteArray certificatePem = pemOf([&](BIO *bio) { return PEM_write_bio_X509(bio, certificate.get()); });
    const QByteArray keyPem = pemOf([&](BIO *bio) {
        return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
    TestTlsIdentity identity{QSslCertificate(certificatePem), QSslKey(keyPem, QSsl::Ec)};
    QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
    trusted.addCaCertificate(identity.certificate);
    QSslConfiguration::setDefaultConfiguration(trusted);
    return identity;
}

} // namespace

const TestTlsIdentity &testTlsIdentity()
{
    // A local static is initialised once, even when several threads arrive together.
    static const TestTlsIdentity identity = makeIdentity();
    return identity;
}

} // namespace lectorio::test
