#include "constants/lexicon_attributions.h"

namespace lectorio {

namespace {

const QString kCc0 = QStringLiteral("https://creativecommons.org/publicdomain/zero/1.0/");
const QString kCcBy4 = QStringLiteral("https://creativecommons.org/licenses/by/4.0/");
const QString kCcBySa3 = QStringLiteral("https://creativecommons.org/licenses/by-sa/3.0/");
const QString kStepBible = QStringLiteral("https://github.com/STEPBible/STEPBible-Data");

} // namespace

std::optional<LexiconAttribution> lexiconAttributionForSourceId(const QString &sourceId)
{
    if (sourceId == QLatin1String("greek-thayer"))
        return LexiconAttribution{QStringLiteral("Thayer's Greek Lexicon"), QStringLiteral("Every Promise Bible"),
                                  QStringLiteral("CC0 1.0"), kCc0,
                                  QStringLiteral("https://github.com/everypromisebible/thayers-lexicon")};
    if (sourceId == QLatin1String("greek-lsj"))
        return LexiconAttribution{QStringLiteral("LSJ (Liddell-Scott-Jones)"), QStringLiteral("STEPBible (TFLSJ)"),
                                  QStringLiteral("CC BY 4.0"), kCcBy4, kStepBible};
    if (sourceId == QLatin1String("hebrew-bdb"))
        return LexiconAttribution{QStringLiteral("BDB (Brown-Driver-Briggs)"),
                                  QStringLiteral("Open Scriptures Hebrew Bible Project"), QStringLiteral("CC BY 4.0"),
                                  kCcBy4, QStringLiteral("https://github.com/openscriptures/HebrewLexicon")};
    if (sourceId == QLatin1String("latin-lewisshort"))
        return LexiconAttribution{QStringLiteral("Lewis & Short"), QStringLiteral("Perseus Digital Library"),
                                  QStringLiteral("CC BY-SA 3.0"), kCcBySa3,
                                  QStringLiteral("https://github.com/PerseusDL/lexica")};
    if (sourceId == QLatin1String("latin-whitakers"))
        return LexiconAttribution{QStringLiteral("Whitaker's Words"), QStringLiteral("William Whitaker"),
                                  QStringLiteral("Public Domain"),
                                  QStringLiteral("https://en.wikipedia.org/wiki/Public_domain"),
                                  QStringLiteral("https://github.com/mk270/whitakers-words")};
    if (sourceId.endsWith(QLatin1String("-backup")))
        return LexiconAttribution{QStringLiteral("Strong's"), QStringLiteral("OpenScriptures"),
                                  QStringLiteral("CC BY-SA 3.0"), kCcBySa3,
                                  QStringLiteral("https://github.com/openscriptures/strongs")};
    if (sourceId.endsWith(QLatin1String("-primary")))
        return LexiconAttribution{QStringLiteral("Tyndale Brief"), QStringLiteral("STEPBible"),
                                  QStringLiteral("CC BY 4.0"), kCcBy4, kStepBible};
    return std::nullopt;
}

} // namespace lectorio
