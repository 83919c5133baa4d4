/*
 * Builds a P-256 key and an X.509 certificate signed with that same key, and returns both as PEM
 * text. Make fills in the fields, adds the extensions, signs, and then serialises through memory
 * BIOs. Each failing stage returns early with a message in error and both PEM strings still empty.
 */
#include "tests/support/engine/SelfSignedCertificate.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <memory>

namespace engine::testsupport
{

namespace
{

// One deleter for the OpenSSL types used here, so that early returns in Make release what was
// created.
struct Free
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    void operator()(X509* cert) const { X509_free(cert); }
    void operator()(BIO* bio) const { BIO_free(bio); }
    void operator()(X509_EXTENSION* ext) const { X509_EXTENSION_free(ext); }
};

// The certificate is passed as both issuer and subject because it signs itself. The "hash" value
// is computed from the subject's public key, so that key must be set before this is called.
// X509_add_ext stores a copy, which is why ext is still freed here.
bool AddExtension(X509* cert, int nid, const std::string& value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    std::unique_ptr<X509_EXTENSION, Free> ext(X509V3_EXT_nconf_nid(nullptr, &context, nid, value.c_str()));
    return ext != nullptr && X509_add_ext(cert, ext.get(), -1) == 1;
}

std::string ToPem(BIO* bio)
{
    // The pointer refers to memory owned by the BIO, so the bytes are copied out before the BIO
    // goes away.
    char* data = nullptr;
    long length = BIO_get_mem_data(bio, &data);
    return length > 0 ? std::string(data, static_cast<std::size_t>(length)) : std::string();
}

} // namespace

SelfSignedCertificate SelfSignedCertificate::Make(const std::vector<std::string>& hostNames)
{
    SelfSignedCertificate result;
    std::unique_ptr<EVP_PKEY, Free> key(EVP_EC_gen("P-256"));
    std::unique_ptr<X509, Free> cert(X509_new());
    if (!key || !cert)
    {
        result.error = "cannot create key or certificate";
        return result;
    }

    // Each certificate gets its own serial so that two servers in one process never look alike.
    static std::atomic<long> serial{1};
    // The version field counts from zero, so 2 means X.509 v3, which extensions require.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
    // Valid from one hour ago until two days ahead, which tolerates small clock differences.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60L * 60L);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 2L * 24L * 60L * 60L);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Loopback test authority"), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);

    std::string altNames = "DNS:localhost,IP:127.0.0.1";
    for (const std::string& host : hostNames)
    {
        // A comma separates entries in this list, so a name with a comma or whitespace is skipped
        // without an error. Given "a.test", the list ends in ",DNS:a.test".
        if (!host.empty() && host.find_first_of(", \t\r\n") == std::string::npos)
        {
            altNames += ",DNS:" + host;
        }
    }
    bool extensionsOk = AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") &&
                        AddExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign") &&
                        AddExtension(cert.get(), NID_ext_key_usage, "serverAuth") &&
                        AddExtension(cert.get(), NID_subject_key_identifier, "hash") &&
                        AddExtension(cert.get(), NID_subject_alt_name, altNames);
    // Signing comes last because the signature covers the fields and extensions set above.
    // X509_sign returns the signature's size, or 0 on failure.
    if (!extensionsOk || X509_sign(cert.get(), key.get(), EVP_sha256()) == 0)
    {
        result.error = "cannot sign the certificate";
        return result;
    }

    std::unique_ptr<BIO, Free> certBio(BIO_new(BIO_s_mem()));
    std::unique_ptr<BIO, Free> keyBio(BIO_new(BIO_s_mem()));
    if (!certBio || !keyBio || PEM_write_bio_X509(certBio.get(), cert.get()) != 1 ||
        PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
    {
        result.error = "cannot write PEM";
        return result;
    }
    result.certificatePem = ToPem(certBio.get());
    result.privateKeyPem = ToPem(keyBio.get());
    return result;
}

} // namespace engine::testsupport
