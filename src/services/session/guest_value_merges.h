#pragma once

// How a kind whose stored value is more than a list of records by id folds a
// guest's value into the user's at a sign-in, by the rule its sync merges by.
// A kind registers once, from its own source file.

#include <QString>

#include <functional>
#include <optional>

namespace lectorio {

// The user's value with the guest's merged in; none when either cannot be read.
using GuestValueMerge = std::function<std::optional<QString>(const QString &guest, const QString &user)>;

struct GuestValueMergeRegistration final {
    GuestValueMergeRegistration(const QString &base, GuestValueMerge merge);
};

// The merge registered for the key's base, if any.
[[nodiscard]] const GuestValueMerge *guestValueMergeFor(const QString &base);

} // namespace lectorio
