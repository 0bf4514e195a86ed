#pragma once

// What a browser and the program send to prove an address with a mailed code:
// the stand-in provider's form, /verify and the admin check.

#include "raw_backend_fixture.h"

namespace lectorio::test {

// The form post the stand-in provider's page makes: a form and no key header.
[[nodiscard]] local::RawAnswer browserPost(const RawBackend &backend, const QByteArray &form);
// "name=value", the value percent-encoded.
[[nodiscard]] QByteArray formField(const char *name, const QString &value);
[[nodiscard]] QByteArray keyField(const RawBackend &backend);
// The provider form asked for a code (empty `code`) or given one.
[[nodiscard]] local::RawAnswer providerCodePost(const RawBackend &backend, const QString &email, const QString &code = {});
// The user a redirect's code signs in, or empty.
[[nodiscard]] QString userOfRedirect(const RawBackend &backend, const local::RawAnswer &answer);
[[nodiscard]] qint64 accountsFor(RawBackend &backend, const QString &email);
[[nodiscard]] bool isAdmin(const RawBackend &backend, const QByteArray &accessToken);
[[nodiscard]] local::RawAnswer verifyCode(const RawBackend &backend, const QString &email, const QString &type,
                                          const QString &code);
// The access token /verify answers for the code, or empty.
[[nodiscard]] QByteArray verifiedToken(const RawBackend &backend, const QString &email, const QString &type,
                                       const QString &code);
// The latest code mailed to the address, or empty.
[[nodiscard]] QString lastMailedCode(RawBackend &backend, const QString &email);
[[nodiscard]] QByteArray credentials(const QString &email, const QString &password);

} // namespace lectorio::test
