/*
 * Keeps three process-wide registries keyed by a value's base: merges, pending deletions and
 * change times. Constructing a registration object fills them, and the lookup functions read them.
 */
#include "services/session/guest_value_merges.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace lectorio {
namespace {

// A static inside a function is built on first use, so registrations running during static
// initialisation in other source files find it ready in whatever order they run.
QHash<QString, GuestValueMerge> &registeredMerges()
{
    static QHash<QString, GuestValueMerge> merges;
    return merges;
}

QSet<QString> &pendingDeletionBases()
{
    static QSet<QString> bases;
    return bases;
}

// Each stamped value's base, with the base of its time.
QHash<QString, QString> &stampedValues()
{
    static QHash<QString, QString> values;
    return values;
}

} // namespace

GuestValueMergeRegistration::GuestValueMergeRegistration(const QString &base, GuestValueMerge merge)
{
    registeredMerges().insert(base, std::move(merge));
}

// The pointer leads into the hash, so a later registration may invalidate it.
const GuestValueMerge *guestValueMergeFor(const QString &base)
{
    const auto it = registeredMerges().constFind(base);
    return it == registeredMerges().constEnd() ? nullptr : &it.value();
}

GuestPendingDeletionsRegistration::GuestPendingDeletionsRegistration(const QString &base)
{
    pendingDeletionBases().insert(base);
}

bool holdsPendingDeletions(const QString &base) { return pendingDeletionBases().contains(base); }

GuestStampedValueRegistration::GuestStampedValueRegistration(const QString &base, const QString &stampBase)
{
    stampedValues().insert(base, stampBase);
}

std::optional<QString> guestValueStampFor(const QString &base)
{
    const auto it = stampedValues().constFind(base);
    return it == stampedValues().constEnd() ? std::nullopt : std::optional<QString>(it.value());
}

// For example, "theme_time" and "u1" give "theme_time_guest_u1".
QString guestStampKey(const QString &stampBase, const QString &ns)
{
    return stampBase + QStringLiteral("_guest_") + ns;
}

bool isGuestValueStamp(const QString &base)
{
    const QHash<QString, QString> &values = stampedValues();
    // Searches the values one by one, because the hash is keyed by the value's base and not by its
    // time's.
    return std::find(values.cbegin(), values.cend(), base) != values.cend();
}

} // namespace lectorio
