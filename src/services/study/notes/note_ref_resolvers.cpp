/*
 * Builds the embed blocks for Bible verses and lexicon entries and holds the text helpers they
 * use. Each resolver fetches its text asynchronously and gives no block when nothing is found;
 * otherwise it fills the reference, the label and a snapshot. The helpers at the end are also
 * meant for other resolvers: tags and white space are cleaned first and the length is clamped
 * last, so the limit counts only text that is shown.
 */
#include "services/study/notes/note_ref_resolvers.h"

#include "services/study/notes/note_text_patterns.h"
#include "services/bible/bible_json_service.h"
#include "services/lexicon/lexicon_strong_lookup.h"
#include "utils/book_name_format.h"

#include <QRegularExpression>
#include <QStringList>

namespace lectorio {
namespace {

const QString kFallbackTranslation = QStringLiteral("kjv");

QString bookNameFor(const QString &bookId, const QString &translationId)
{
    const BibleJsonService &bible = BibleJsonService::instance();
    // Lookup uses the lower-case id, while the caption shows it in upper case.
    for (const QString &id : {translationId.toLower(), kFallbackTranslation}) {
        if (!bible.isBibleLoaded(id))
            continue;
        for (const BibleBookMeta &book : bible.getBibleIndex(id).books)
            if (book.id == bookId)
                return book.name;
        // The first loaded translation decides. When its list lacks the book, the KJV is not asked
        // and the name is made from the id.
        break;
    }
    return capitalizedBookName(bookId);
}

// Treats a missing value and a blank one alike, so callers need only one isEmpty test.
QString trimmedOrEmpty(const std::optional<QString> &value) { return value ? value->trimmed() : QString(); }

} // namespace

QString bibleRefDisplay(const QString &bookId, int chapter, const QString &translationId, int verseStart, int verseEnd)
{
    // Verses 16 and 18 give "16-18"; equal verses give just "16".
    const QString verses = verseStart < verseEnd ? QStringLiteral("%1-%2").arg(verseStart).arg(verseEnd)
                                                 : QString::number(verseStart);
    // All four strings go into one arg call, so a percent sign inside a book name is not taken for
    // a placeholder.
    return QStringLiteral("%1 %2:%3 (%4)")
        .arg(bookNameFor(bookId, translationId), QString::number(chapter), verses, translationId.toUpper());
}

// The strings are taken by value because the coroutine still needs them after it has been
// suspended.
QCoro::Task<std::optional<NoteBlock>> resolveBibleEmbed(QString bookId, int chapter, QString translationId,
                                                        int verseStart, int verseEnd)
{
    QString text;
    try {
        BibleJsonService &bible = BibleJsonService::instance();
        if (verseStart == verseEnd)
            text = co_await bible.getVerse(bookId, chapter, verseStart, translationId);
        else
            text = co_await bible.getVerseRange(bookId, chapter, verseStart, verseEnd, translationId);
    } catch (const std::exception &) {
        // A failed lookup and a blank text end the same way, without a block.
        co_return std::nullopt;
    }
    text = text.trimmed();
    if (text.isEmpty())
        co_return std::nullopt;
    NoteBlock block;
    block.isEmbed = true;
    block.source = NoteEmbedSource::bible;
    block.ref = Json::object();
    block.ref["bookId"] = bookId;
    block.ref["chapter"] = chapter;
    block.ref["verseStart"] = verseStart;
    block.ref["verseEnd"] = verseEnd;
    block.ref["translationId"] = translationId;
    block.label = bibleRefDisplay(bookId, chapter, translationId, verseStart, verseEnd);
    block.snapshot = text;
    co_return block;
}

std::optional<QString> normalizeStrong(const QString &text)
{
    static const QRegularExpression pattern = [] {
        const QString s = noteWhiteSpaceClass();
        // The greedy 0* takes leading zeros before up to four digits are captured: "H00430"
        // captures "430" and becomes "H0430". "G0" still matches, since 0* gives one zero back,
        // and becomes "G0000".
        return QRegularExpression(QStringLiteral("\\A%1*([GgHh])%1*0*([0-9]{1,4})%1*\\z").arg(s));
    }();
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toUpper() + match.captured(2).rightJustified(4, QLatin1Char('0'));
}

QCoro::Task<std::optional<NoteBlock>> resolveLexiconEmbed(QString typed, LexiconStrongLookup &lexicon)
{
    const std::optional<QString> strong = normalizeStrong(typed);
    if (!strong)
        co_return std::nullopt;
    // An exception from the lookup is not caught here and reaches the awaiting caller.
    const std::optional<LexiconEntryRecord> entry = co_await lexicon.lookupByStrong(*strong);
    if (!entry)
        co_return std::nullopt;
    const QString lemma = trimmedOrEmpty(entry->lemma);
    const QString transliteration = trimmedOrEmpty(entry->transliteration);
    QStringList head;
    if (!lemma.isEmpty())
        head.push_back(lemma);
    if (!transliteration.isEmpty())
        head.push_back(QLatin1Char('[') + transliteration + QLatin1Char(']'));
    NoteBlock block;
    block.isEmbed = true;
    block.source = NoteEmbedSource::lexicon;
    // With both parts the label reads "lemma [transliteration] (G0026)"; with neither it is the
    // bare number.
    block.label = head.isEmpty() ? entry->strongNumber
                                 : head.join(QLatin1Char(' ')) + QStringLiteral(" (") + entry->strongNumber +
                                       QLatin1Char(')');
    const QString definition = trimmedOrEmpty(entry->definition);
    const QString meaning = definition.isEmpty() ? trimmedOrEmpty(entry->gloss) : definition;
    // Tags go before clamping, so the cut cannot fall inside a tag and leave half of it in the
    // snapshot.
    block.snapshot = clampSnapshot(stripHtml(meaning), kNoteSnapshotLimit);
    block.ref = Json::object();
    // The number and source come from the entry found, not from what was typed.
    block.ref["strong"] = entry->strongNumber;
    block.ref["sourceId"] = entry->sourceId;
    if (!lemma.isEmpty())
        block.ref["lemma"] = lemma;
    co_return block;
}

QString clampSnapshot(const QString &text, int limit)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() <= limit)
        return trimmed;
    QString cut = trimmed.left(limit);
    const qsizetype space = cut.lastIndexOf(QLatin1Char(' '));
    // Backs up to a space only within the last 40 characters: with a limit of 600 the space must
    // lie beyond index 560. Otherwise a long unbroken stretch would cost too much text, so the cut
    // falls inside it.
    if (space > limit - 40)
        cut.truncate(space);
    // The ellipsis comes on top of the limit, so the result can be limit + 1 characters long.
    return cut.trimmed() + QChar(0x2026);
}

QString collapseWhiteSpace(const QString &text)
{
    static const QRegularExpression runs(noteWhiteSpaceClass() + QLatin1Char('+'));
    QString out = text;
    out.replace(runs, QStringLiteral(" "));
    return out.trimmed();
}

QString stripHtml(const QString &text)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString out = text;
    // A space, not nothing, replaces each tag: "one<br>two" becomes "one two" and not "onetwo".
    // Entities such as "&amp;" stay as they are.
    out.replace(tag, QStringLiteral(" "));
    return collapseWhiteSpace(out);
}

} // namespace lectorio
