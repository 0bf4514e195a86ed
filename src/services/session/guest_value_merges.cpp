#include "services/session/guest_value_merges.h"

#include <QHash>

namespace lectorio {
namespace {

QHash<QString, GuestValueMerge> &registeredMerges()
{
    static QHash<QString, GuestValueMerge> merges;
    return merges;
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

} // namespace lectorio
