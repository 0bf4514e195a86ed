/*
 * Holds the fixed table of lexicon sources that the lookups filter and sort, and names the BDB
 * gender values as text. The table is built at first use and handed out by reference from then on.
 */
#include "services/lexicon/lexicon_source_config.h"

namespace lectorio {
namespace {

LexiconSourceConfig lexiconSource(const char *id, const char *label, const char *table, int priority,
                                  const char *prefix, const char *asset)
{
    // The prefix becomes one element of the set and is compared with a single first letter, so
    // "GH" would match nothing. A null asset means that the source is read from its table alone.
    return {QString::fromUtf8(id), QString::fromUtf8(label), QString::fromUtf8(table), priority,
            QSet<QString>{QString::fromLatin1(prefix)},
            asset ? std::optional<QString>(QString::fromLatin1(asset)) : std::nullopt};
}

} // namespace

const QList<LexiconSourceConfig> &lexiconSourceCatalogue()
{
    // LexicalGenderLookup finds records by the ids "hebrew-bdb" and "hebrew-primary"; with either
    // renamed here alone, it would quietly stop finding that source.
    static const QList<LexiconSourceConfig> catalogue{
        lexiconSource("greek-backup", "Strong's Greek", "lexicon_greek_backup", 0, "G",
                      "assets/lexicons/greek-backup.json"),
        lexiconSource("greek-thayer", "Thayer's Greek", "lexicon_greek_thayer", 1, "G", nullptr),
        lexiconSource("greek-primary", "Abbott-Smith (Brief)", "lexicon_greek_primary", 2, "G",
                      "assets/lexicons/greek-primary.json"),
        lexiconSource("greek-lsj", "LSJ (Liddell-Scott-Jones)", "lexicon_greek_lsj", 3, "G", nullptr),
        lexiconSource("hebrew-backup", "Strong's Hebrew", "lexicon_hebrew_backup", 0, "H",
                      "assets/lexicons/hebrew-backup.json"),
        lexiconSource("hebrew-bdb", "BDB (Brown-Driver-Briggs)", "lexicon_hebrew_bdb", 1, "H",
                      "assets/lexicons/hebrew-bdb.json"),
        lexiconSource("hebrew-primary", "Tyndale Brief Hebrew", "lexicon_hebrew_primary", 2, "H",
                      "assets/lexicons/hebrew-primary.json"),
    };
    return catalogue;
}

QString bdbHeadGenderText(BdbHeadGender gender)
{
    switch (gender) {
    case BdbHeadGender::masculine:
        return QStringLiteral("BdbHeadGender.masculine");
    case BdbHeadGender::feminine:
        return QStringLiteral("BdbHeadGender.feminine");
    case BdbHeadGender::both:
        return QStringLiteral("BdbHeadGender.both");
    case BdbHeadGender::none:
        break;
    }
    // Reached for none, and for a value outside the enumerators.
    return QStringLiteral("BdbHeadGender.none");
}

} // namespace lectorio
