/*
 * Keeps the registered collectors in one shared list and runs them afresh at each read, without
 * caching what they return.
 */
#include "platform/licence_registry.h"

namespace lectorio {

namespace {

QList<LicenceCollector> &collectors()
{
    // Built on first use, so registering works even during static initialisation.
    static QList<LicenceCollector> list;
    return list;
}

} // namespace

void LicenceRegistry::addLicence(LicenceCollector collector) { collectors().append(std::move(collector)); }

QList<LicenceEntry> LicenceRegistry::entries()
{
    QList<LicenceEntry> all;
    for (const LicenceCollector &collect : collectors())
        all.append(collect());
    return all;
}

} // namespace lectorio
