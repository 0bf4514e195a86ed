/*
 * Gathers the evidence for a quiz answer through replaceable function members, and binds those
 * members to the application's services in app. A caller first awaits section, passes its result
 * to refs, and then gives the references to passages, confessions and voices. The member functions
 * hand a copy of the loader to free coroutines, so a running load does not depend on the loader
 * object it was started from. Failed verse lines and sections become empty results, while errors
 * from the confession and commentary lookups reach the awaiter.
 */
#include "features/review/application/quiz_why_loader.h"

#include "services/bible/bible_canon.h"
#include "services/bible/bible_json_service.h"
#include "services/library/commentary_catalog_service.h"

namespace lectorio {
namespace {

// Fetches the whole chapter and then picks out the covered verses. The service is held as a raw
// pointer across the wait, so it must outlive the load.
QCoro::Task<QuizVerseLines> appVerseLines(BibleJsonService *text, QuizVerseRef ref, QString translationKey)
{
    if (!text)
        co_return QuizVerseLines();
    const QMap<int, QString> chapter = co_await text->getChapterScripture(ref.book, ref.chapter, translationKey);
    co_return quizWhyVerseLines(chapter, ref);
}

QCoro::Task<QList<CommentaryEntry>> appCommentaryForVerse(QuizVerseRef ref, QuizWhyInstalledCommentaries installed)
{
    // The canon's books are awaited first because the name looked up next is what both commentary
    // sources are asked with.
    co_await BibleCanon::instance().books();
    const QString name = BibleCanon::instance().nameOf(ref.book);
    QList<CommentaryEntry> out;
    if (installed)
        out = installed(name, ref.chapter, ref.verse);
    // Only the catalogue call is guarded, so what the installed commentaries gave is already in
    // out and survives a failure.
    try {
        out += co_await CommentaryCatalogService::instance().catalogCommentariesForVerse(name, ref.book, ref.chapter,
                                                                                         ref.verse);
    } catch (...) {
        // An unreachable catalogue leaves the installed commentaries.
    }
    co_return out;
}

QCoro::Task<std::optional<QuizWhySectionMatch>> appLoadSection(QString documentId, QString sectionId)
{
    const ConfessionDocument document = co_await ConfessionLibraryService::instance().loadDocument(documentId);
    // The pointer refers into the local document, so the section is copied into the result before
    // the document goes away.
    const ConfessionSection *section = document.sectionById(sectionId);
    if (!section)
        co_return std::nullopt;
    co_return QuizWhySectionMatch{document, *section};
}

// Wraps a task that has already been created. Its exception surfaces at the co_await, which is why
// that stands inside the try.
QCoro::Task<QuizVerseLines> linesOrNone(QCoro::Task<QuizVerseLines> task)
{
    try {
        co_return co_await std::move(task);
    } catch (...) {
        co_return QuizVerseLines{};
    }
}

QCoro::Task<std::optional<QuizWhySectionMatch>> sectionOrNone(QuizWhyLoader loader, QuizWhySource source)
{
    // hasSection must come first, since the ids are dereferenced below without another check.
    if (!source.hasSection() || !loader.loadSection)
        co_return std::nullopt;
    try {
        co_return co_await loader.loadSection(*source.documentId, *source.sectionId);
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<QList<QuizWhyConfessionMatch>> confessionsOf(QuizWhyLoader loader, QList<QuizVerseRef> refs,
                                                         std::optional<QuizWhySectionMatch> own)
{
    // One lookup runs per verse, each awaited before the next: passages of 1, 5 and 5 verses make
    // 11 lookups, and the two limits allow 15 at the most. A section citing several of the verses
    // turns up in several lists, and the merge reduces it to one. documentsForVerse must be set.
    QList<QList<QuizWhyConfessionMatch>> lists;
    for (const QuizVerseRef &ref : refs.mid(0, kQuizWhyMaxPassages))
        for (const int verse : ref.numbers())
            lists.append(co_await loader.documentsForVerse(ref.book, ref.chapter, verse));
    co_return mergeConfessionMatches(lists, own);
}

QCoro::Task<QuizWhyVoices> voicesOf(QuizWhyLoader loader, QList<QuizVerseRef> refs)
{
    // Passages are tried in order and the search ends at the first with a quotable voice, so later
    // ones are not even requested. The returned reference tells which passage the voices belong
    // to.
    for (const QuizVerseRef &ref : refs.mid(0, kQuizWhyMaxPassages)) {
        QList<CommentaryVoice> voices = quizWhyVoices(co_await loader.commentaryForVerse(ref));
        if (!voices.isEmpty())
            co_return QuizWhyVoices{ref, std::move(voices)};
    }
    co_return QuizWhyVoices{};
}

} // namespace

QuizVerseLines quizWhyVerseLines(const QMap<int, QString> &chapter, const QuizVerseRef &ref)
{
    const QList<int> numbers = ref.numbers();
    QuizVerseLines out;
    // QMap iterates by ascending key, which gives the chapter order. Covered verses that the
    // chapter lacks are passed over, and kept text is not trimmed.
    for (auto it = chapter.cbegin(); it != chapter.cend(); ++it)
        if (numbers.contains(it.key()) && !it.value().trimmed().isEmpty())
            out.append({it.key(), it.value()});
    return out;
}

QuizWhyLoader QuizWhyLoader::app(BibleJsonService *text, QuizWhyInstalledCommentaries installed,
                                 const QString &translationId)
{
    // The service gets the lower-case key and the label is made from it in upper case, so "Kjv"
    // loads "kjv" and shows "KJV".
    const QString key = translationId.toLower();
    // Started now, so that book names are at hand by the time the sheet shows them.
    startDetached([]() -> QCoro::Task<> { co_await BibleCanon::instance().books(); }());
    QuizWhyLoader loader;
    loader.translationLabel = key.toUpper();
    // These lambdas are not coroutines themselves; they pass their captures by value to free
    // coroutines, whose frames own the copies after the closure has returned.
    loader.verseLines = [text, key](QuizVerseRef ref) { return appVerseLines(text, std::move(ref), key); };
    loader.documentsForVerse = [](QString bookId, int chapter, int verse) {
        return ConfessionLibraryService::instance().findDocumentsForVerse(std::move(bookId), chapter, verse);
    };
    loader.commentaryForVerse = [installed = std::move(installed)](QuizVerseRef ref) {
        return appCommentaryForVerse(std::move(ref), installed);
    };
    loader.loadSection = [](QString documentId, QString sectionId) {
        return appLoadSection(std::move(documentId), std::move(sectionId));
    };
    loader.bookName = [](const QString &bookId) { return BibleCanon::instance().nameOf(bookId); };
    return loader;
}

QCoro::Task<std::optional<QuizWhySectionMatch>> QuizWhyLoader::section(QuizWhySource source) const
{
    return sectionOrNone(*this, std::move(source));
}

QList<QuizVerseRef> QuizWhyLoader::refs(const QuizWhySource &source, const std::optional<QuizWhySectionMatch> &match)
{
    // The source's own references win outright and are not combined with the section's proof
    // texts.
    if (!source.refs.isEmpty())
        return source.refs;
    return match ? sectionProofRefs(match->section) : QList<QuizVerseRef>();
}

QuizWhyPassages QuizWhyLoader::passages(const QList<QuizVerseRef> &refs) const
{
    QuizWhyPassages out;
    // Counts every reference before the cut: seven references give a total of 7 and three
    // passages.
    out.total = int(refs.size());
    for (const QuizVerseRef &ref : refs.mid(0, kQuizWhyMaxPassages)) {
        const QString name = bookName ? bookName(ref.book) : ref.book;
        // QCoro tasks start running when created, so all shown passages load side by side. The
        // shared pointer lets copies of a passage use the same load. Without a bookName function
        // the book id stands in the reference.
        out.passages.append({ref, ref.reference(name),
                             std::make_shared<SharedTask<QuizVerseLines>>(linesOrNone(verseLines(ref)))});
    }
    return out;
}

QCoro::Task<QList<QuizWhyConfessionMatch>> QuizWhyLoader::confessions(QList<QuizVerseRef> refs,
                                                                      std::optional<QuizWhySectionMatch> own) const
{
    return confessionsOf(*this, std::move(refs), std::move(own));
}

QCoro::Task<QuizWhyVoices> QuizWhyLoader::voices(QList<QuizVerseRef> refs) const
{
    return voicesOf(*this, std::move(refs));
}

} // namespace lectorio
