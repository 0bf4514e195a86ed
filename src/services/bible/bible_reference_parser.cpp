/*
 * Turns typed text into a book id, chapter and verses by splitting it with one pattern and then
 * resolving the book's name. Names are compared in a squeezed form of lower-case ASCII letters and
 * digits, so the alias keys, the input and the book lists have to go through the same rule. An
 * alias answers first; after that the books of a loaded translation are searched, or the canonical
 * list when none of the four looked for is loaded. That searched list is cached per thread and
 * rebuilt when its source changes. Text that doesn't fit at some step gives no value instead of an
 * error.
 */
#include "services/bible/bible_reference_parser.h"

#include "models/bible/bible_book_meta.h"
#include "services/bible/bible_canonical_books.h"
#include "services/bible/bible_json_service.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>


namespace lectorio {
namespace {

// Short forms of book names, mapped to book ids. Keys must be written as normalizedName leaves
// text, without capitals, blanks, dots or dashes, or no input can ever match them; values keep the
// dashes of the id. "1 Sam." is squeezed to "1sam" and gives "1-samuel".
const QHash<QString, QString> &aliases()
{
    // Built on the first call and shared afterwards, so the iterators that bookIdFromName takes
    // from two separate calls belong to the same table.
    static const QHash<QString, QString> table{
        {QStringLiteral("gen"), QStringLiteral("genesis")},
        {QStringLiteral("ge"), QStringLiteral("genesis")},
        {QStringLiteral("gn"), QStringLiteral("genesis")},
        {QStringLiteral("ex"), QStringLiteral("exodus")},
        {QStringLiteral("exo"), QStringLiteral("exodus")},
        {QStringLiteral("exod"), QStringLiteral("exodus")},
        {QStringLiteral("lev"), QStringLiteral("leviticus")},
        {QStringLiteral("lv"), QStringLiteral("leviticus")},
        {QStringLiteral("num"), QStringLiteral("numbers")},
        {QStringLiteral("nm"), QStringLiteral("numbers")},
        {QStringLiteral("deut"), QStringLiteral("deuteronomy")},
        {QStringLiteral("deu"), QStringLiteral("deuteronomy")},
        {QStringLiteral("dt"), QStringLiteral("deuteronomy")},
        {QStringLiteral("josh"), QStringLiteral("joshua")},
        {QStringLiteral("jos"), QStringLiteral("joshua")},
        {QStringLiteral("judg"), QStringLiteral("judges")},
        {QStringLiteral("jdg"), QStringLiteral("judges")},
        {QStringLiteral("rth"), QStringLiteral("ruth")},
        {QStringLiteral("1sam"), QStringLiteral("1-samuel")},
        {QStringLiteral("1sa"), QStringLiteral("1-samuel")},
        {QStringLiteral("1sm"), QStringLiteral("1-samuel")},
        {QStringLiteral("2sam"), QStringLiteral("2-samuel")},
        {QStringLiteral("2sa"), QStringLiteral("2-samuel")},
        {QStringLiteral("2sm"), QStringLiteral("2-samuel")},
        {QStringLiteral("1kgs"), QStringLiteral("1-kings")},
        {QStringLiteral("1ki"), QStringLiteral("1-kings")},
        {QStringLiteral("2kgs"), QStringLiteral("2-kings")},
        {QStringLiteral("2ki"), QStringLiteral("2-kings")},
        {QStringLiteral("1chr"), QStringLiteral("1-chronicles")},
        {QStringLiteral("1ch"), QStringLiteral("1-chronicles")},
        {QStringLiteral("1chron"), QStringLiteral("1-chronicles")},
        {QStringLiteral("2chr"), QStringLiteral("2-chronicles")},
        {QStringLiteral("2ch"), QStringLiteral("2-chronicles")},
        {QStringLiteral("2chron"), QStringLiteral("2-chronicles")},
        {QStringLiteral("ezr"), QStringLiteral("ezra")},
        {QStringLiteral("neh"), QStringLiteral("nehemiah")},
        {QStringLiteral("esth"), QStringLiteral("esther")},
        {QStringLiteral("est"), QStringLiteral("esther")},
        {QStringLiteral("ps"), QStringLiteral("psalms")},
        {QStringLiteral("psa"), QStringLiteral("psalms")},
        {QStringLiteral("psalm"), QStringLiteral("psalms")},
        {QStringLiteral("pss"), QStringLiteral("psalms")},
        {QStringLiteral("psm"), QStringLiteral("psalms")},
        {QStringLiteral("prov"), QStringLiteral("proverbs")},
        {QStringLiteral("prv"), QStringLiteral("proverbs")},
        {QStringLiteral("pro"), QStringLiteral("proverbs")},
        {QStringLiteral("proverb"), QStringLiteral("proverbs")},
        {QStringLiteral("eccl"), QStringLiteral("ecclesiastes")},
        {QStringLiteral("ecc"), QStringLiteral("ecclesiastes")},
        {QStringLiteral("qoh"), QStringLiteral("ecclesiastes")},
        {QStringLiteral("song"), QStringLiteral("song-of-solomon")},
        {QStringLiteral("sos"), QStringLiteral("song-of-solomon")},
        {QStringLiteral("ss"), QStringLiteral("song-of-solomon")},
        {QStringLiteral("songofsongs"), QStringLiteral("song-of-solomon")},
        {QStringLiteral("canticles"), QStringLiteral("song-of-solomon")},
        {QStringLiteral("cant"), QStringLiteral("song-of-solomon")},
        {QStringLiteral("isa"), QStringLiteral("isaiah")},
        {QStringLiteral("jer"), QStringLiteral("jeremiah")},
        {QStringLiteral("lam"), QStringLiteral("lamentations")},
        {QStringLiteral("ezek"), QStringLiteral("ezekiel")},
        {QStringLiteral("eze"), QStringLiteral("ezekiel")},
        {QStringLiteral("ezk"), QStringLiteral("ezekiel")},
        {QStringLiteral("dan"), QStringLiteral("daniel")},
        {QStringLiteral("dn"), QStringLiteral("daniel")},
        {QStringLiteral("hos"), QStringLiteral("hosea")},
        {QStringLiteral("jl"), QStringLiteral("joel")},
        {QStringLiteral("am"), QStringLiteral("amos")},
        {QStringLiteral("amo"), QStringLiteral("amos")},
        {QStringLiteral("obad"), QStringLiteral("obadiah")},
        {QStringLiteral("oba"), QStringLiteral("obadiah")},
        {QStringLiteral("obd"), QStringLiteral("obadiah")},
        {QStringLiteral("jon"), QStringLiteral("jonah")},
        {QStringLiteral("jnh"), QStringLiteral("jonah")},
        {QStringLiteral("mic"), QStringLiteral("micah")},
        {QStringLiteral("nah"), QStringLiteral("nahum")},
        {QStringLiteral("hab"), QStringLiteral("habakkuk")},
        {QStringLiteral("zeph"), QStringLiteral("zephaniah")},
        {QStringLiteral("zep"), QStringLiteral("zephaniah")},
        {QStringLiteral("hag"), QStringLiteral("haggai")},
        {QStringLiteral("zech"), QStringLiteral("zechariah")},
        {QStringLiteral("zec"), QStringLiteral("zechariah")},
        {QStringLiteral("zch"), QStringLiteral("zechariah")},
        {QStringLiteral("mal"), QStringLiteral("malachi")},
        {QStringLiteral("matt"), QStringLiteral("matthew")},
        {QStringLiteral("mat"), QStringLiteral("matthew")},
        {QStringLiteral("mt"), QStringLiteral("matthew")},
        {QStringLiteral("mk"), QStringLiteral("mark")},
        {QStringLiteral("mar"), QStringLiteral("mark")},
        {QStringLiteral("mrk"), QStringLiteral("mark")},
        {QStringLiteral("lk"), QStringLiteral("luke")},
        {QStringLiteral("luk"), QStringLiteral("luke")},
        {QStringLiteral("jn"), QStringLiteral("john")},
        {QStringLiteral("jhn"), QStringLiteral("john")},
        {QStringLiteral("joh"), QStringLiteral("john")},
        {QStringLiteral("ac"), QStringLiteral("acts")},
        {QStringLiteral("act"), QStringLiteral("acts")},
        {QStringLiteral("rom"), QStringLiteral("romans")},
        {QStringLiteral("rm"), QStringLiteral("romans")},
        {QStringLiteral("1cor"), QStringLiteral("1-corinthians")},
        {QStringLiteral("1co"), QStringLiteral("1-corinthians")},
        {QStringLiteral("2cor"), QStringLiteral("2-corinthians")},
        {QStringLiteral("2co"), QStringLiteral("2-corinthians")},
        {QStringLiteral("gal"), QStringLiteral("galatians")},
        {QStringLiteral("eph"), QStringLiteral("ephesians")},
        {QStringLiteral("ephes"), QStringLiteral("ephesians")},
        {QStringLiteral("phil"), QStringLiteral("philippians")},
        {QStringLiteral("php"), QStringLiteral("philippians")},
        {QStringLiteral("philip"), QStringLiteral("philippians")},
        {QStringLiteral("col"), QStringLiteral("colossians")},
        {QStringLiteral("1thess"), QStringLiteral("1-thessalonians")},
        {QStringLiteral("1thes"), QStringLiteral("1-thessalonians")},
        {QStringLiteral("1th"), QStringLiteral("1-thessalonians")},
        {QStringLiteral("2thess"), QStringLiteral("2-thessalonians")},
        {QStringLiteral("2thes"), QStringLiteral("2-thessalonians")},
        {QStringLiteral("2th"), QStringLiteral("2-thessalonians")},
        {QStringLiteral("1tim"), QStringLiteral("1-timothy")},
        {QStringLiteral("1ti"), QStringLiteral("1-timothy")},
        {QStringLiteral("1tm"), QStringLiteral("1-timothy")},
        {QStringLiteral("2tim"), QStringLiteral("2-timothy")},
        {QStringLiteral("2ti"), QStringLiteral("2-timothy")},
        {QStringLiteral("2tm"), QStringLiteral("2-timothy")},
        {QStringLiteral("tit"), QStringLiteral("titus")},
        {QStringLiteral("philem"), QStringLiteral("philemon")},
        {QStringLiteral("phlm"), QStringLiteral("philemon")},
        {QStringLiteral("phm"), QStringLiteral("philemon")},
        {QStringLiteral("heb"), QStringLiteral("hebrews")},
        {QStringLiteral("jas"), QStringLiteral("james")},
        {QStringLiteral("jam"), QStringLiteral("james")},
        {QStringLiteral("1pet"), QStringLiteral("1-peter")},
        {QStringLiteral("1pe"), QStringLiteral("1-peter")},
        {QStringLiteral("1pt"), QStringLiteral("1-peter")},
        {QStringLiteral("2pet"), QStringLiteral("2-peter")},
        {QStringLiteral("2pe"), QStringLiteral("2-peter")},
        {QStringLiteral("2pt"), QStringLiteral("2-peter")},
        {QStringLiteral("1jn"), QStringLiteral("1-john")},
        {QStringLiteral("1jo"), QStringLiteral("1-john")},
        {QStringLiteral("2jn"), QStringLiteral("2-john")},
        {QStringLiteral("2jo"), QStringLiteral("2-john")},
        {QStringLiteral("3jn"), QStringLiteral("3-john")},
        {QStringLiteral("3jo"), QStringLiteral("3-john")},
        {QStringLiteral("jude"), QStringLiteral("jude")},
        {QStringLiteral("rev"), QStringLiteral("revelation")},
        {QStringLiteral("rv"), QStringLiteral("revelation")},
        {QStringLiteral("apoc"), QStringLiteral("revelation")},
    };
    return table;
}

// Tells parse how to read a lone number: for these books it is a verse, for others a chapter. The
// ids must be spelled as bookIdFromName returns them, dashes included.
bool isSingleChapterBook(const QString &bookId)
{
    static const QSet<QString> books{QStringLiteral("obadiah"), QStringLiteral("philemon"), QStringLiteral("2-john"),
                                     QStringLiteral("3-john"), QStringLiteral("jude")};
    return books.contains(bookId);
}

// None for digits beyond an int: typed text is no reference then.
std::optional<int> number(const QString &digits)
{
    bool ok = false;
    // toInt reports overflow only through ok and returns 0 then, so the flag has to be tested
    // before the value is used. "99999999999" fits the pattern's digits but not an int, and ends
    // here as no value.
    const int value = digits.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// Reduces a name to the form in which names are compared: "Song of Solomon" becomes
// "songofsolomon" and "1 Cor." becomes "1cor". Digits stay because they tell "1john" from "john".
// Letters outside a to z are dropped, not transliterated, so a name in another script comes out
// empty.
QString normalizedName(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // Lower-casing comes before the filter, which keeps no capitals: without it "John" would
    // shrink to "ohn".
    for (const QChar c : text.toLower()) {
        const char16_t u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
            out.append(c);
    }
    return out;
}

} // namespace

QString BibleReferenceParser::_normalize(const QString &text) { return normalizedName(text); }

QList<BibleBookMeta> BibleReferenceParser::_books()
{
    const BibleJsonService &text = BibleJsonService::instance();
    for (const char *id : {"kjv", "web", "asv", "bsb"})
        if (text.isBibleLoaded(QLatin1String(id)))
            return text.getBibleIndex(QLatin1String(id)).books;
    return kCanonicalBooks();
}

namespace {

// The books' names as the matching compares them, worked out once per index
// read: a reply's scan asks for a book at every candidate.
struct NormalizedBook {
    QString id;
    QString compactId; // the id without its dashes
    QString name;
};

// Gives the book list that names are searched in, rebuilding it only when its source has changed.
// The reference points into this thread's cache, so a later call on the same thread may replace
// what it refers to; bookIdFromName takes it once and uses it within one call.
const QList<NormalizedBook> &normalizedBooks()
{
    // Remembers which list the cache was built from: a translation id or "canon". Both variables
    // are per thread, so filling them needs no lock.
    thread_local QString source;
    thread_local QList<NormalizedBook> books;
    const BibleJsonService &text = BibleJsonService::instance();
    // "canon" stands for the built-in list and remains when none of the four translations is
    // loaded. It must not equal a translation id, since the same string later decides where the
    // books are read from.
    QString current = QStringLiteral("canon");
    for (const char *id : {"kjv", "web", "asv", "bsb"})
        if (text.isBibleLoaded(QLatin1String(id))) {
            // The order of the ids is a priority and the first loaded one wins. If only "web" is
            // loaded it is the source; once "kjv" is loaded too, the next call switches to "kjv"
            // and rebuilds.
            current = QLatin1String(id);
            break;
        }
    // An empty cache is rebuilt even when the source is the same. That also covers a rebuild that
    // threw right after the clear, which would otherwise leave an empty list in use.
    if (current != source || books.isEmpty()) {
        books.clear();
        const QList<BibleBookMeta> read =
            current == QStringLiteral("canon") ? kCanonicalBooks() : text.getBibleIndex(current).books;
        // remove changes the string it is called on, so it works on a copy and the id keeps its
        // dashes. "1-samuel" is stored as the id beside "1samuel" as the compact form.
        for (const BibleBookMeta &book : read)
            books.push_back({book.id, QString(book.id).remove(QLatin1Char('-')), normalizedName(book.name)});
        // Recorded only after the list is filled, so the name never runs ahead of the books it
        // describes.
        source = current;
    }
    return books;
}

} // namespace

// Tries the strictest match first and loosens step by step: alias, full name or id, a missing or
// extra final "s", then an unambiguous beginning. The order matters, because a looser step placed
// earlier could answer for a name that a later one matches exactly.
std::optional<QString> BibleReferenceParser::bookIdFromName(const QString &name)
{
    const QString input = _normalize(name);
    // Input of only blanks, punctuation or non-Latin letters is empty by now and names no book.
    if (input.isEmpty())
        return std::nullopt;
    // The table settles short forms that could begin several names: "phil" gives "philippians",
    // while "philem" gives "philemon".
    if (const auto alias = aliases().constFind(input); alias != aliases().constEnd())
        return *alias;
    const QList<NormalizedBook> &list = normalizedBooks();
    // Comparing with the compact id as well lets an id be typed as a name, and still works where
    // the loaded list names its books differently.
    for (const NormalizedBook &book : list)
        if (input == book.name || input == book.compactId)
            return book.id;
    // Forgives one "s" at the end in either direction: "roman" finds a book named "Romans", and
    // "revelations" one named "Revelation". It runs as a second pass so that an exact match
    // further down the list still wins.
    for (const NormalizedBook &book : list)
        if (input + QLatin1Char('s') == book.name || input == book.name + QLatin1Char('s'))
            return book.id;
    // Beginnings count only from six squeezed characters on, digits included. "1 Corin" becomes
    // "1corin", has six and may go on; "1 Cori" has five and names no book.
    if (input.size() < 6)
        return std::nullopt;
    std::optional<QString> found;
    for (const NormalizedBook &book : list) {
        if (!book.name.startsWith(input))
            continue;
        // A beginning shared by two different books is refused rather than settled by list order,
        // so the loop must run to the end before found can be trusted. A repeat of the same id is
        // no conflict.
        if (found && *found != book.id)
            return std::nullopt;
        found = book.id;
    }
    return found;
}

// Splits the text into book and numbers, then reads the numbers according to the kind of book.
// "John 3:16-18" gives john, 3, 16, 18. Numbers are not checked against the book's real chapters
// and verses, so a result shows the form was right, not that the passage exists.
std::optional<ParsedBibleReference> BibleReferenceParser::parse(const QString &text)
{
    // The book ends on a non-space so that a long run of blanks is crossed
    // once, not once per position.
    static const QRegularExpression pattern(
        QStringLiteral("^(.*?\\S)\\s+([0-9]+)(?:\\s*[-\u2013\u2014]\\s*([0-9]+))?"
                       "(?::\\s*([0-9]+)(?:\\s*[-\u2013\u2014]\\s*([0-9]+))?)?$"),
        QRegularExpression::UseUnicodePropertiesOption);
    // Groups: 1 the book, 2 the first number, 3 a number after a dash that follows it, 4 the verse
    // after a colon, 5 the end verse. The pattern is anchored at both ends, so trimming keeps a
    // trailing blank from spoiling the match. A book without a number does not match.
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const auto bookId = bookIdFromName(match.captured(1));
    if (!bookId)
        return std::nullopt;
    const auto first = number(match.captured(2));
    if (!first)
        return std::nullopt;
    // Groups 3 to 5 are optional, so each is tested before its text is turned into a number.
    const bool hasDash = match.hasCaptured(3) && !match.captured(3).isEmpty();
    const bool hasColon = match.hasCaptured(4) && !match.captured(4).isEmpty();
    // "Jude 5" is chapter 1, verse 5, and "Jude 3-5" is chapter 1, verses 3 to 5. With a colon, as
    // in "Jude 1:5", the text takes the ordinary path below.
    if (isSingleChapterBook(*bookId) && !hasColon) {
        const auto last = hasDash ? number(match.captured(3)) : first;
        if (!last)
            return std::nullopt;
        return ParsedBibleReference{*bookId, 1, *first, *last};
    }
    // For other books a dash before the colon means a range of chapters, as in "John 3-4", which a
    // result with a single chapter cannot hold.
    if (hasDash)
        return std::nullopt;
    // A chapter alone stands for its first verse: "John 3" gives the same result as "John 3:1",
    // and callers cannot tell the two apart.
    const auto verseStart = hasColon ? number(match.captured(4)) : std::optional<int>(1);
    const bool hasEnd = match.hasCaptured(5) && !match.captured(5).isEmpty();
    // Without an end verse the range is the single start verse, so "John 3:16" gives 16 and 16.
    const auto verseEnd = hasEnd ? number(match.captured(5)) : verseStart;
    if (!verseStart || !verseEnd)
        return std::nullopt;
    return ParsedBibleReference{*bookId, *first, *verseStart, *verseEnd};
}

} // namespace lectorio
