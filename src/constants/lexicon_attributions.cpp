/*
 * Holds the credits for the lexicons in one fixed list and finds the credit that belongs to a
 * source id. The lookup tests the id against known names and suffixes, then picks a row of the
 * list by its position, so the list and the row enum have to change together.
 */
#include "constants/lexicon_attributions.h"

namespace lectorio {

namespace {

// The list copies these strings when it is first built, so the first call must come after this
// file's globals are initialised.
const QString kCc0 = QStringLiteral("https://creativecommons.org/publicdomain/zero/1.0/");
const QString kCcBy4 = QStringLiteral("https://creativecommons.org/licenses/by/4.0/");
const QString kCcBySa3 = QStringLiteral("https://creativecommons.org/licenses/by-sa/3.0/");
const QString kStepBible = QStringLiteral("https://github.com/STEPBible/STEPBible-Data");

// Each enumerator is the index of its row in lexiconAttributions(), counted from 0. A row added,
// removed or moved there needs the same change here, or ids get another lexicon's credit; the
// compiler does not check it.
enum LexiconAttributionRow { kTyndaleBriefRow, kStrongsRow, kThayerRow, kLsjRow, kBdbRow, kProperNamesRow, kLewisShortRow, kWhitakerRow };

} // namespace

const QList<LexiconAttribution> &lexiconAttributions()
{
    static const QList<LexiconAttribution> attributions{
        {QStringLiteral("Tyndale Brief"), QStringLiteral("STEPBible"), QStringLiteral("CC BY 4.0"), kCcBy4, kStepBible},
        {QStringLiteral("Strong's"), QStringLiteral("OpenScriptures"), QStringLiteral("CC BY-SA 3.0"), kCcBySa3,
         QStringLiteral("https://github.com/openscriptures/strongs")},
        {QStringLiteral("Thayer's Greek Lexicon"), QStringLiteral("Every Promise Bible"), QStringLiteral("CC0 1.0"), kCc0,
         QStringLiteral("https://github.com/everypromisebible/thayers-lexicon")},
        {QStringLiteral("LSJ (Liddell-Scott-Jones)"), QStringLiteral("STEPBible (TFLSJ)"), QStringLiteral("CC BY 4.0"),
         kCcBy4, kStepBible},
        {QStringLiteral("BDB (Brown-Driver-Briggs)"), QStringLiteral("Open Scriptures Hebrew Bible Project"),
         QStringLiteral("CC BY 4.0"), kCcBy4, QStringLiteral("https://github.com/openscriptures/HebrewLexicon")},
        {QStringLiteral("Tyndale Proper Names (TIPNR)"), QStringLiteral("STEPBible · Tyndale House, Cambridge"),
         QStringLiteral("CC BY 4.0"), kCcBy4, kStepBible},
        {QStringLiteral("Lewis & Short"), QStringLiteral("Perseus Digital Library"), QStringLiteral("CC BY-SA 3.0"),
         kCcBySa3, QStringLiteral("https://github.com/PerseusDL/lexica")},
        {QStringLiteral("Whitaker's Words"), QStringLiteral("William Whitaker"), QStringLiteral("Public Domain"),
         QStringLiteral("https://en.wikipedia.org/wiki/Public_domain"),
         QStringLiteral("https://github.com/mk270/whitakers-words")},
    };
    return attributions;
}

std::optional<LexiconAttribution> lexiconAttributionForSourceId(const QString &sourceId)
{
    const QList<LexiconAttribution> &all = lexiconAttributions();
    // None of the exact ids ends in "-backup" or "-primary", so their order among themselves is
    // free. A new exact id with such an ending has to be tested above the suffix checks to win.
    if (sourceId == QLatin1String("greek-thayer"))
        return all[kThayerRow];
    if (sourceId == QLatin1String("greek-lsj"))
        return all[kLsjRow];
    if (sourceId == QLatin1String("hebrew-bdb"))
        return all[kBdbRow];
    if (sourceId == QLatin1String("latin-lewisshort"))
        return all[kLewisShortRow];
    if (sourceId == QLatin1String("latin-whitakers"))
        return all[kWhitakerRow];
    // Whatever stands before the suffix is ignored, so "greek-backup" and "hebrew-backup" both
    // give the Strong's row. The match is case-sensitive.
    if (sourceId.endsWith(QLatin1String("-backup")))
        return all[kStrongsRow];
    if (sourceId.endsWith(QLatin1String("-primary")))
        return all[kTyndaleBriefRow];
    // An empty or unknown id ends here, so callers must check the result before reading it.
    return std::nullopt;
}

} // namespace lectorio
