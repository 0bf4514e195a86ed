/*
 * Writes Bible references as text in a long and a short form. Both passage forms go through
 * formatWithBook() and differ only in the book name handed to it, so chapter and verses look alike
 * in the two. Short names come from one table, which also serves labels that arrive as plain text.
 */
#include "utils/reference_format.h"

#include "models/study/bible_passage.h"

#include <QHash>

namespace lectorio {

namespace {

// Keys are display names exactly as written; names not listed are their own short form.
const QHash<QString, QString> &abbreviations()
{
    // Built at the first call and shared from then on; both "Psalms" and "Psalm" lead to "Ps".
    static const QHash<QString, QString> table{
        {"Genesis", "Gen"}, {"Exodus", "Exod"}, {"Leviticus", "Lev"}, {"Numbers", "Num"},
        {"Deuteronomy", "Deut"}, {"Joshua", "Josh"}, {"Judges", "Judg"}, {"1 Samuel", "1 Sam"},
        {"2 Samuel", "2 Sam"}, {"1 Kings", "1 Kgs"}, {"2 Kings", "2 Kgs"}, {"1 Chronicles", "1 Chr"},
        {"2 Chronicles", "2 Chr"}, {"Nehemiah", "Neh"}, {"Esther", "Esth"}, {"Psalms", "Ps"},
        {"Psalm", "Ps"}, {"Proverbs", "Prov"}, {"Ecclesiastes", "Eccl"}, {"Song of Songs", "Song"},
        {"Isaiah", "Isa"}, {"Lamentations", "Lam"}, {"Ezekiel", "Ezek"}, {"Daniel", "Dan"},
        {"Hosea", "Hos"}, {"Obadiah", "Obad"}, {"Jonah", "Jon"}, {"Micah", "Mic"},
        {"Nahum", "Nah"}, {"Habakkuk", "Hab"}, {"Zephaniah", "Zeph"}, {"Haggai", "Hag"},
        {"Zechariah", "Zech"}, {"Malachi", "Mal"}, {"Matthew", "Matt"}, {"Romans", "Rom"},
        {"1 Corinthians", "1 Cor"}, {"2 Corinthians", "2 Cor"}, {"Galatians", "Gal"}, {"Ephesians", "Eph"},
        {"Philippians", "Phil"}, {"Colossians", "Col"}, {"1 Thessalonians", "1 Thess"},
        {"2 Thessalonians", "2 Thess"}, {"1 Timothy", "1 Tim"}, {"2 Timothy", "2 Tim"},
        {"Philemon", "Phlm"}, {"Hebrews", "Heb"}, {"James", "Jas"}, {"1 Peter", "1 Pet"},
        {"2 Peter", "2 Pet"}, {"Revelation", "Rev"}, {"Jeremiah", "Jer"},
    };
    return table;
}

QString formatWithBook(const QString &book, const BiblePassage &passage)
{
    QString text = book + QLatin1Char(' ') + QString::number(passage.reference.chapter) + QLatin1Char(':')
                   + QString::number(passage.reference.verseStart);
    if (passage.reference.verseEnd)
        text += QLatin1Char('-') + QString::number(*passage.reference.verseEnd);
    return text;
}

} // namespace

QString formatReference(const BiblePassage &passage) { return formatWithBook(passage.reference.book, passage); }

QString formatReferenceShort(const BiblePassage &passage)
{
    return formatWithBook(abbreviateBookName(passage.reference.book), passage);
}

QString abbreviateReferenceLabel(const QString &label)
{
    const QString trimmed = label.trimmed();
    // The last space parts book from numbers, so names may hold spaces: "Song of Songs 2:1"
    // becomes "Song 2:1". Without numbers, "1 Samuel" splits after the 1 and comes back unchanged.
    const qsizetype space = trimmed.lastIndexOf(QLatin1Char(' '));
    // One word alone is returned as it is, even a known book.
    if (space <= 0)
        return trimmed;
    // mid(space) keeps the space itself, so none is added.
    return abbreviateBookName(trimmed.left(space)) + trimmed.mid(space);
}

QString abbreviateBookName(const QString &name) { return abbreviations().value(name, name); }

} // namespace lectorio
