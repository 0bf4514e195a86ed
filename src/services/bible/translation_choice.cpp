/*
 * Picks which translation's text stands in for the reader's own in analyses, AI calls and word
 * study. The resolvers lower-case the id, take a preferred text from fixed ids or the catalogue's
 * language, and check that it is on the device. The AI choice narrows the analysis result, while
 * word study first lets some ids through unchanged.
 */
#include "services/bible/translation_choice.h"

#include "constants/bible_translations.h"
#include "services/bible/translation_availability.h"

namespace lectorio {

namespace {

// The catalogue's choice, made as if every text were here.
QString catalogueAnalysisTranslation(const QString &key)
{
    if (key == QLatin1String("kjv") || key == QLatin1String("bsb"))
        return key;
    if (key == QLatin1String("nasb") || key == QLatin1String("nkjv") || key == QLatin1String("csb")
        || key == QLatin1String("web"))
        return QStringLiteral("bsb");
    const BibleTranslation *translation = translationById(key);
    // An id the catalogue does not know counts as English and so leads to "kjv"; a Spanish one
    // leads to "bsb".
    const QString language = translation ? translation->language : QStringLiteral("en");
    return language == QLatin1String("en") ? QStringLiteral("kjv") : QStringLiteral("bsb");
}

bool textIsOnDevice(const QString &id)
{
    return translationAvailability(id, nullptr) == TranslationAvailability::onDevice;
}

} // namespace

QString resolveAnalysisTranslation(const QString &id)
{
    const QString key = id.toLower();
    const QString chosen = catalogueAnalysisTranslation(key);
    if (textIsOnDevice(chosen))
        return chosen;
    // The last fallback is returned without a check of its own.
    return textIsOnDevice(key) ? key : QStringLiteral("kjv");
}

bool isAiEligibleTranslation(const QString &id)
{
    const QString key = id.toLower();
    return key == QLatin1String("kjv") || key == QLatin1String("bsb");
}

QString resolveAiTranslation(const QString &id)
{
    const QString resolved = resolveAnalysisTranslation(id);
    // The analysis may settle on the reader's own text, such as a Spanish one when the BSB is
    // absent; that is swapped for "kjv" here.
    return isAiEligibleTranslation(resolved) ? resolved : QStringLiteral("kjv");
}

QString resolveWordStudySource(const QString &id)
{
    const QString key = id.toLower();
    // "web" stays itself here, though analyses turn it into "bsb".
    if (key == QLatin1String("kjv") || key == QLatin1String("bsb") || key == QLatin1String("web"))
        return key;
    return resolveAnalysisTranslation(key);
}

bool hasWordStudy(const QString &id)
{
    const BibleTranslation *translation = translationById(id);
    return !(translation && translation->language == QLatin1String("es"));
}

} // namespace lectorio
