#pragma once

// The operators' function "admin-billing": only callers on the allowlist get
// reports, which come from stored bodies (the fixtures of tests/fixtures/admin
// at start) with the window and account counts filled in. Neither table can be
// read by any client.

namespace lectorio::local {

class LocalBackend;

void registerAdminBillingFunction(LocalBackend &backend);

} // namespace lectorio::local
