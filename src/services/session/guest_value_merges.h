#pragma once

// How a kind whose stored value is more than a list of records by id folds a
// guest's value into the user's at a sign-in, by the rule its sync merges by.
// A kind registers once, from its own source file.

#include "models/study/topic.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace lectorio {

// A merged value, and the topics whose later change replaced one the user made
// on the other side, whose version is kept beside it.
struct GuestMerged final {
    GuestMerged(QString merged, QList<KeptTopic> kept = {}) : value(std::move(merged)), keptTopics(std::move(kept)) {}
    QString value;
    QList<KeptTopic> keptTopics;
};

// The user's value with the guest's merged in; none when either cannot be read.
using GuestValueMerge = std::function<std::optional<GuestMerged>(const QString &guest, const QString &user)>;

struct GuestValueMergeRegistration final {
    GuestValueMergeRegistration(const QString &base, GuestValueMerge merge);
};

// The merge registered for the key's base, if any.
[[nodiscard]] const GuestValueMerge *guestValueMergeFor(const QString &base);

// A kind's list of deletions still to send to the account. A guest's names
// only what the guest made here, which no account ever got, so it is dropped at
// a sign-in: carried, it would delete the account's own item of the same id (a
// built-in topic, a topic's scan) that the guest never saw.
struct GuestPendingDeletionsRegistration final {
    explicit GuestPendingDeletionsRegistration(const QString &base);
};

[[nodiscard]] bool holdsPendingDeletions(const QString &base);

// A kind kept as one value (a setting) with the time of the user's last change
// under a key of its own. At a sign-in the later change wins; a value never
// changed (time 0) outranks no change, and the guest's keys go either way.
struct GuestStampedValueRegistration final {
    GuestStampedValueRegistration(const QString &base, const QString &stampBase);
};

// The base of the key holding the time of the value's last change, if the value registered one.
[[nodiscard]] std::optional<QString> guestValueStampFor(const QString &base);
// The key in `ns` of the time of a guest's change that took the user's place at
// a sign-in, held until the account's copy is read.
[[nodiscard]] QString guestStampKey(const QString &stampBase, const QString &ns);
// Whether the key's base is a registered value's time, moved with its value.
[[nodiscard]] bool isGuestValueStamp(const QString &base);

} // namespace lectorio
