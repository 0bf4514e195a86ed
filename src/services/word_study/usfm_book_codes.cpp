/*
 * Keeps one table of book codes and ids and answers two questions from it: which id a code stands
 * for, and whether an id is known. Each lookup is built from the table on first use and then kept,
 * so a new book needs adding in one place only.
 */
#include "services/word_study/usfm_book_codes.h"

#include "services/bible/translation_ids.h"

#include <QHash>
#include <QSet>

#include <array>
#include <utility>

namespace lectorio {
namespace {

// The size must match the list: more entries do not compile, and fewer would leave null pairs that
// end up as an empty code and id in the lookups.
constexpr std::array<std::pair<const char *, const char *>, 80> kUsfmBooks = {{
    {"GEN", "genesis"}, {"EXO", "exodus"}, {"LEV", "leviticus"}, {"NUM", "numbers"},
    {"DEU", "deuteronomy"}, {"JOS", "joshua"}, {"JDG", "judges"}, {"RUT", "ruth"},
    {"1SA", "1-samuel"}, {"2SA", "2-samuel"}, {"1KI", "1-kings"}, {"2KI", "2-kings"},
    {"1CH", "1-chronicles"}, {"2CH", "2-chronicles"}, {"EZR", "ezra"}, {"NEH", "nehemiah"},
    {"EST", "esther"}, {"JOB", "job"}, {"PSA", "psalms"}, {"PRO", "proverbs"},
    {"ECC", "ecclesiastes"}, {"SNG", "song-of-solomon"}, {"ISA", "isaiah"}, {"JER", "jeremiah"},
    {"LAM", "lamentations"}, {"EZK", "ezekiel"}, {"DAN", "daniel"}, {"HOS", "hosea"},
    {"JOL", "joel"}, {"AMO", "amos"}, {"OBA", "obadiah"}, {"JON", "jonah"},
    {"MIC", "micah"}, {"NAM", "nahum"}, {"HAB", "habakkuk"}, {"ZEP", "zephaniah"},
    {"HAG", "haggai"}, {"ZEC", "zechariah"}, {"MAL", "malachi"}, {"MAT", "matthew"},
    {"MRK", "mark"}, {"LUK", "luke"}, {"JHN", "john"}, {"ACT", "acts"},
    {"ROM", "romans"}, {"1CO", "1-corinthians"}, {"2CO", "2-corinthians"}, {"GAL", "galatians"},
    {"EPH", "ephesians"}, {"PHP", "philippians"}, {"COL", "colossians"}, {"1TH", "1-thessalonians"},
    {"2TH", "2-thessalonians"}, {"1TI", "1-timothy"}, {"2TI", "2-timothy"}, {"TIT", "titus"},
    {"PHM", "philemon"}, {"HEB", "hebrews"}, {"JAS", "james"}, {"1PE", "1-peter"},
    {"2PE", "2-peter"}, {"1JN", "1-john"}, {"2JN", "2-john"}, {"3JN", "3-john"},
    {"JUD", "jude"}, {"REV", "revelation"}, {"1ES", "1-esdras"}, {"2ES", "2-esdras"},
    {"TOB", "tobit"}, {"JDT", "judith"}, {"ESG", "esther-greek"}, {"WIS", "wisdom"},
    {"SIR", "sirach"}, {"BAR", "baruch"}, {"S3Y", "song-of-three"}, {"SUS", "susanna"},
    {"BEL", "bel-and-dragon"}, {"MAN", "prayer-of-manasseh"}, {"1MA", "1-maccabees"}, {"2MA", "2-maccabees"},
}};

const QHash<QString, QString> &bookIdsByCode()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> ids;
        for (const auto &[code, id] : kUsfmBooks)
            ids.insert(QString::fromLatin1(code), QString::fromLatin1(id));
        return ids;
    }();
    return table;
}

} // namespace

// The match is exact and case-sensitive: "GEN" gives "genesis", while "gen" gives none.
std::optional<QString> bookIdForUsfmCode(QStringView code)
{
    const auto found = bookIdsByCode().constFind(code.toString());
    if (found == bookIdsByCode().constEnd())
        return std::nullopt;
    return *found;
}

bool isStudyBookId(const QString &bookId)
{
    static const QSet<QString> ids = [] {
        QSet<QString> all;
        for (const auto &[code, id] : kUsfmBooks)
            all.insert(QString::fromLatin1(id));
        return all;
    }();
    // Both tests must pass, so an id added to the table still has to be a plain path id before
    // taggedBookAssetPath will use it.
    return isSafePathId(bookId) && ids.contains(bookId);
}

} // namespace lectorio
