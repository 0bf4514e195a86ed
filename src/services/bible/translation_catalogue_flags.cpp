/*
 * Answers single questions about a translation by looking up its catalogue entry on each call and
 * keeping nothing. An unknown id gives false, none or, for the label, the id itself, so callers
 * need no check of their own.
 */
#include "services/bible/translation_catalogue_flags.h"

#include "constants/bible_translations.h"

namespace lectorio {

bool translationIsKnown(const QString &translationId) { return translationById(translationId) != nullptr; }

std::optional<QString> translationOnlineBibleId(const QString &translationId)
{
    const BibleTranslation *entry = translationById(translationId);
    // None has two meanings here: the id is unknown, or the entry has no online id.
    // translationIsKnown tells them apart.
    return entry ? entry->apiBibleId : std::nullopt;
}

bool translationIsLicensed(const QString &translationId)
{
    const BibleTranslation *entry = translationById(translationId);
    return entry && entry->publisherLicensed;
}

bool translationIsDownloadable(const QString &translationId)
{
    const BibleTranslation *entry = translationById(translationId);
    // False for an unknown id as well, so readParagraphSidecar attempts no download for one.
    return entry && entry->downloadable;
}

bool translationUsesVulgatePsalms(const QString &translationId)
{
    const BibleTranslation *entry = translationById(translationId);
    return entry && entry->vulgatePsalmNumbering;
}

QString translationLabel(const QString &translationId)
{
    const BibleTranslation *entry = translationById(translationId);
    return entry ? entry->abbreviation : translationId.toUpper();
}

} // namespace lectorio
