/*
 * Supplies hosts and addresses of linked sites from compile-time macros, fixed strings and one
 * environment variable. Addresses with a configurable host are assembled from the same macro as
 * the host's own function, so a build that changes a host changes both.
 */
#include "config/outside_sites.h"

#ifndef LECTORIO_SCRIPTURE_API_HOST
// A build may define this host itself; the value must be a quoted string, since QStringLiteral
// takes only literals, and a bare host, since the scheme is added where the address is built.
#define LECTORIO_SCRIPTURE_API_HOST "scripture.api.bible"
#endif
#ifndef LECTORIO_TRANSLATION_TIPS_HOST
#define LECTORIO_TRANSLATION_TIPS_HOST "tips.translation.bible"
#endif
#ifndef LECTORIO_TRANSLATION_NOTES_HOST
#define LECTORIO_TRANSLATION_NOTES_HOST "netbible.org"
#endif
#ifndef LECTORIO_COMMENTARY_SITE_HOST
#define LECTORIO_COMMENTARY_SITE_HOST "commentaries.lectorio.app"
#endif

namespace lectorio {

QString scriptureApiSiteHost() { return QStringLiteral(LECTORIO_SCRIPTURE_API_HOST); }

QString scriptureApiSiteUrl() { return QStringLiteral("https://") + scriptureApiSiteHost() + QLatin1Char('/'); }

QUrl translationTipsBaseUrl()
{
    // Read anew on each call; a variable that is set but empty counts as not set.
    const QString override = qEnvironmentVariable("LECTORIO_TRANSLATION_TIPS_URL");
    if (!override.isEmpty())
        return QUrl(override);
    return QUrl(QStringLiteral("https://") + QStringLiteral(LECTORIO_TRANSLATION_TIPS_HOST));
}

// Follows the override too, without its port. An override with no scheme, such as plain
// "localhost", parses as a path and leaves the host empty.
QString translationTipsHost() { return translationTipsBaseUrl().host(); }

QString translationNotesHost() { return QStringLiteral(LECTORIO_TRANSLATION_NOTES_HOST); }

QString commentarySiteHost() { return QStringLiteral(LECTORIO_COMMENTARY_SITE_HOST); }

CreditedSite crossReferenceDataSite()
{
    return {QStringLiteral("OpenBible.info"), QStringLiteral("https://www.openbible.info/labs/cross-references/")};
}

CreditedSite streakFlameAnimation()
{
    return {QStringLiteral("@lectorio-motion"), QStringLiteral("https://lottiefiles.com/search?q=dynamic%20streak%20fire")};
}

CreditedSite taggedKjvPublisher() { return {QStringLiteral("eBible.org"), QStringLiteral("https://ebible.org/kjv/")}; }

CreditedSite bsbInterlinearPublisher()
{
    return {QStringLiteral("Berean Bible"), QStringLiteral("https://berean.bible/downloads.htm")};
}

CreditedSite taggedWebPublisher() { return {QStringLiteral("eBible.org"), QStringLiteral("https://ebible.org/web/")}; }

} // namespace lectorio
