#pragma once

// The proof key of the PKCE code flow: a random verifier and its S256 challenge.

#include <QString>

namespace lectorio {

struct PkcePair {
    QString verifier;
    QString challenge;
};

class Pkce final {
public:
    Pkce() = delete;

    static constexpr const char *kMethod = "s256";

    // 64 characters from the unreserved set, from the system's secure source.
    [[nodiscard]] static QString generateVerifier();
    // base64url (no padding) of SHA-256 of the verifier.
    [[nodiscard]] static QString challengeFor(const QString &verifier);
    [[nodiscard]] static PkcePair generate();
};

} // namespace lectorio
