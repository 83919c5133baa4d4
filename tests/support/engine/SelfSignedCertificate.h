#pragma once

#include <string>
#include <vector>

namespace engine::testsupport
{

// A throw-away EC key and a self-signed certificate that is its own authority, valid for the names
// given plus "localhost" and 127.0.0.1. Both in PEM form.
struct SelfSignedCertificate
{
    std::string certificatePem;
    std::string privateKeyPem;
    std::string error;

    bool Ok() const { return error.empty(); }

    static SelfSignedCertificate Make(const std::vector<std::string>& hostNames);
};

} // namespace engine::testsupport
