#pragma once

// A self-signed certificate for 127.0.0.1 and localhost, made once per test process, that
// the process's TLS clients trust: https servers on loopback for tests.

#include <QSslCertificate>
#include <QSslKey>

namespace lectorio::test {

struct TestTlsIdentity {
    QSslCertificate certificate;
    QSslKey key;
};

// Made on first use, when it is also added to the default trusted authorities.
[[nodiscard]] const TestTlsIdentity &testTlsIdentity();

} // namespace lectorio::test
