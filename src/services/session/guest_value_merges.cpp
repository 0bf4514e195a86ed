#include "services/session/guest_value_merges.h"

#include <QHash>
#include <QSet>

namespace lectorio {
namespace {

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

} // namespace

GuestValueMergeRegistration::GuestValueMergeRegistration(const QString &base, GuestValueMerge merge)
{
    registeredMerges().insert(base, std::move(merge));
}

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

} // namespace lectorio
