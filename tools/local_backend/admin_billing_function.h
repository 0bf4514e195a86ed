#pragma once

// The operators' function "admin-billing": only callers on the allowlist get
// reports, which come from stored bodies (the fixtures of tests/fixtures/admin
// at start) with the window and account counts filled in. Neither table can be
// read by any client.

#include <QString>

namespace lectorio::local {

class LocalBackend;

void registerAdminBillingFunction(LocalBackend &backend);

// The account of this address joins the allowlist once a mailed code has proved
// the address (a hand-run server's --admin-email).
void allowAdminEmail(LocalBackend &backend, const QString &email);

} // namespace lectorio::local
