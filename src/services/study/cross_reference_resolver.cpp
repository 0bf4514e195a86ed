/*
 * Turns cross-reference rows into something a screen can show and compare. resolveCrossRef takes
 * the book name through resolveCrossRefLabel, then waits for crossRefText to fetch the verses.
 * refKey gives a reference one comparable spelling, and linkedTargetKeys builds a set of such keys
 * from a passage's links, so a caller can test a row against it. Keys fold case and outer blanks
 * of the book but do not translate between ids and names, so both sides must use the same kind of
 * book string.
 */
#include "services/study/cross_reference_resolver.h"

#include "services/study/bible_study_store.h"
#include "services/bible/bible_json_service.h"

#include <memory>

namespace lectorio {

namespace {

const QString kXrefIndexTranslation = QStringLiteral("kjv");

} // namespace

QString ResolvedXref::label() const
{
    QString out = bookName + QLatin1Char(' ') + QString::number(xref.targetChapter) + QLatin1Char(':')
            + QString::number(xref.targetVerseStart);
    // An end equal to or below the start prints as one verse, the same test crossRefText uses to
    // choose between a range and a single verse.
    if (xref.targetVerseStart < xref.targetVerseEnd)
        out += QLatin1Char('-') + QString::number(xref.targetVerseEnd);
    return out;
}

std::optional<QString> resolveCrossRefBookId(const QString &bookNameOrId)
{
    const QString wanted = bookNameOrId.trimmed().toLower();
    if (wanted.isEmpty())
        return std::nullopt;
    BibleJsonService &bible = BibleJsonService::instance();
    QList<std::shared_ptr<const BibleIndex>> indexes;
    if (bible.isBibleLoaded(kXrefIndexTranslation))
        indexes.push_back(std::make_shared<const BibleIndex>(bible.getBibleIndex(kXrefIndexTranslation)));
    else
        indexes = bible.loadedIndexes();
    // The first match in list order wins. The id is compared as stored and the name is lower-cased
    // first, so " John " finds the book named "John" through its name.
    for (const std::shared_ptr<const BibleIndex> &index : std::as_const(indexes))
        for (const BibleBookMeta &book : index->books)
            if (book.id == wanted || book.name.toLower() == wanted)
                return book.id;
    return std::nullopt;
}

QString refKey(const QString &book, int chapter, int firstVerse, int lastVerse)
{
    return book.trimmed().toLower() + QLatin1Char('|') + QString::number(chapter) + QLatin1Char('|')
            + QString::number(firstVerse) + QLatin1Char('|') + QString::number(lastVerse);
}

ResolvedXref resolveCrossRefLabel(const BibleJsonService &text, const CrossReference &xref)
{
    const std::optional<BibleBookMeta> meta = text.getBookMeta(xref.targetBook, kXrefIndexTranslation);
    return ResolvedXref{xref, meta ? meta->name : xref.targetBook, QString()};
}

QCoro::Task<QString> crossRefText(BibleJsonService &bible, CrossReference xref, QString translationId)
{
    // Arguments are made before each wait: temporaries inside a co_await
    // expression are not safe with this compiler.
    const QString book = xref.targetBook;
    const int chapter = xref.targetChapter;
    const int first = xref.targetVerseStart;
    const int last = xref.targetVerseEnd;
    QString text;
    // A failed lookup must not throw into the caller: resolveCrossRef then still returns the row
    // with its label and an empty text.
    try {
        if (first < last)
            text = co_await bible.getVerseRange(book, chapter, first, last, translationId);
        else
            text = co_await bible.getVerse(book, chapter, first, translationId);
    } catch (...) {
        text.clear();
    }
    co_return text;
}

QCoro::Task<ResolvedXref> resolveCrossRef(BibleJsonService &bible, CrossReference xref, QString translationId)
{
    ResolvedXref resolved = resolveCrossRefLabel(bible, xref);
    const QString text = co_await crossRefText(bible, xref, translationId);
    resolved.text = text;
    co_return resolved;
}

QSet<QString> linkedTargetKeys(const BibleStudyStore &store, const QString &passageId)
{
    QSet<QString> keys;
    for (const ReferenceLink &link : store.getReferencesForPassage(passageId)) {
        // The passage may stand at either end of the link; the end that is not passageId is the
        // target.
        const QString other = link.fromPassageId == passageId ? link.toPassageId : link.fromPassageId;
        const std::optional<BiblePassage> passage = store.getPassageById(other);
        if (!passage)
            continue;
        const BibleReference &ref = passage->reference;
        // A passage without an end verse takes its start as the end, so John 3:16 gives
        // "john|3|16|16", the same key as a row whose start and end are both 16.
        keys.insert(refKey(ref.book, ref.chapter, ref.verseStart, ref.verseEnd.value_or(ref.verseStart)));
    }
    return keys;
}

} // namespace lectorio
