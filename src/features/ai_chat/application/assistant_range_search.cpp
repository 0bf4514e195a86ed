/*
 * Collects what there is on one chapter or one whole book, as capped lists of rows. The entry
 * point turns the optional chapter into an inclusive range and runs one helper after another,
 * awaiting those that load data. Notes and topics come from a single pass over the study store
 * made before the first await and are moved into the results at the end. Several helpers share a
 * pattern: walk the source in order, skip what was already taken, stop at the limit.
 */
#include "features/ai_chat/application/assistant_search.h"

#include "services/study/bible_study_store.h"
#include "services/bible/cross_reference_service.h"
#include "services/confessions/confession_library_service.h"
#include "services/hymns/hymn_data_service.h"
#include "services/letters/letter_data_service.h"
#include "utils/uri_encoding.h"

#include <QHash>
#include <QSet>

namespace lectorio {
namespace {

constexpr int kRangeCap = AssistantSearchResults::kMaxPerSection;
// The upper end of the range when a whole book is asked for, so the same range tests serve both
// cases.
constexpr int kRangeWholeBookLastChapter = 1 << 30;

// Both ranges include their ends, and a reference without a last chapter covers just its first.
// Chapters 3 to 5 overlap a search for 5 (3 <= 5 and 5 >= 5); chapter 3 alone does not overlap a
// search for 4.
bool rangeOverlaps(const QString &refBook, int firstChapter, std::optional<int> lastChapter, const QString &book,
                   int from, int to)
{
    const int last = lastChapter.value_or(firstChapter);
    return refBook.compare(book, Qt::CaseInsensitive) == 0 && firstChapter <= to && last >= from;
}

// The task keeps the bare text pointer across the await, so the service behind it must outlive the
// task.
QCoro::Task<QList<AssistantSearchItem>> rangeCrossRefs(const BibleJsonService *text, QString book,
                                                       std::optional<int> chapter)
{
    const QList<CrossReference> references = co_await CrossReferenceService::instance().lookupRange(book, chapter);
    QList<AssistantSearchItem> rows;
    QSet<QString> taken;
    for (const CrossReference &reference : references) {
        if (rows.size() >= kRangeCap)
            break;
        // The end verse is left out of the key: references that start at the same target verse
        // give one row, from the first of them.
        const QString key = reference.targetBook + QLatin1Char('.') + QString::number(reference.targetChapter) +
                            QLatin1Char('.') + QString::number(reference.targetVerseStart);
        if (taken.contains(key))
            continue;
        taken.insert(key);
        rows.push_back(assistantCrossRefRow(text, reference));
    }
    co_return rows;
}

// Asks the service for the catalog's hymns on these chapters first and turns to the installed
// library's own references only when that gives nothing; the two are never mixed in one list.
QCoro::Task<QList<AssistantSearchItem>> rangeHymns(QString book, int from, int to)
{
    HymnDataService &service = HymnDataService::instance();
    const QList<Hymn> indexed = co_await service.catalogHymnsForChapters(book, from, to);
    QList<AssistantSearchItem> rows;
    QSet<QString> taken;
    if (!indexed.isEmpty()) {
        const HymnLibrary catalog = co_await service.loadCatalog();
        for (const Hymn &hymn : indexed) {
            if (rows.size() >= kRangeCap)
                break;
            if (taken.contains(hymn.id))
                continue;
            taken.insert(hymn.id);
            rows.push_back(assistantHymnRow(hymn, catalog));
        }
        co_return rows;
    }
    const HymnLibrary installed = co_await service.load();
    // The map points into the hymns of installed, which stays alive and unchanged in this
    // coroutine until the rows are built.
    QHash<QString, const Hymn *> byId;
    for (const Hymn &hymn : installed.hymns)
        byId.insert(hymn.id, &hymn);
    for (const HymnScriptureRef &ref : installed.scriptureRefs) {
        if (rows.size() >= kRangeCap)
            break;
        if (!rangeOverlaps(ref.bookId, ref.chapterStart, ref.chapterEnd, book, from, to) || taken.contains(ref.hymnId))
            continue;
        const Hymn *hymn = byId.value(ref.hymnId);
        // A reference to a hymn that is not in the library is passed over and does not use up a
        // place.
        if (!hymn)
            continue;
        taken.insert(ref.hymnId);
        rows.push_back(assistantHymnRow(*hymn, installed));
    }
    co_return rows;
}

QCoro::Task<QList<AssistantSearchItem>> rangeLetters(QString book, int from, int to)
{
    const LetterLibrary catalog = co_await LetterDataService::instance().loadCatalogFull();
    co_return rangeLetterRows(catalog, book, from, to);
}

QList<AssistantSearchItem> rangeCommentaries(const BibleStudyStore &study, const QString &book, const QString &bookName,
                                             std::optional<int> chapter)
{
    QList<AssistantSearchItem> rows;
    for (const CommentaryEntry &entry : study.getCommentariesForRange(bookName, chapter)) {
        if (rows.size() >= kRangeCap)
            break;
        AssistantSearchItem item;
        item.kind = AssistantResultKind::commentary;
        item.title = entry.author;
        item.subtitle = entry.work;
        item.route = assistantBibleRoute(book, entry.chapter, entry.verse);
        item.pushRoute = false;
        rows.push_back(std::move(item));
    }
    return rows;
}

QCoro::Task<QList<AssistantSearchItem>> rangeConfessions(QString book, std::optional<int> chapter)
{
    const QList<ConfessionVerseHit> hits = co_await ConfessionLibraryService::instance().findDocumentsForRange(book, chapter);
    QList<AssistantSearchItem> rows;
    for (const ConfessionVerseHit &hit : hits)
        for (const ConfessionSection &section : hit.sections) {
            // Rows are per section, so one document can fill the list; returning here leaves both
            // loops at once.
            if (rows.size() >= kRangeCap)
                co_return rows;
            AssistantSearchItem item;
            item.kind = AssistantResultKind::confession;
            item.title = hit.document.meta.title;
            item.subtitle = section.label;
            item.route = QStringLiteral("/confessions/") + encodeUriComponent(hit.document.meta.id) + QLatin1Char('?') +
                         encodeQuery({{QStringLiteral("section"), section.id}});
            item.pushRoute = true;
            rows.push_back(std::move(item));
        }
    co_return rows;
}

struct RangeNotesAndTopics {
    QList<AssistantSearchItem> notes;
    QList<AssistantSearchItem> topics;
};

RangeNotesAndTopics rangeNotesAndTopics(const BibleStudyStore &study, const QString &book, int from, int to)
{
    RangeNotesAndTopics out;
    // The list keeps the order in which the topics first turned up; the set only answers whether
    // an id was seen.
    QStringList topicIds;
    QSet<QString> seenTopics;
    QSet<QString> noted;
    for (const VerseNoteAppearance &appearance : study.verseNoteAppearances()) {
        const bool counts = std::any_of(appearance.verses.cbegin(), appearance.verses.cend(), [&](const VerseRef &ref) {
            return ref.bookId.compare(book, Qt::CaseInsensitive) == 0 && ref.chapter >= from && ref.chapter <= to;
        });
        if (!counts)
            continue;
        const auto note = std::find_if(study.verseNotes().cbegin(), study.verseNotes().cend(),
                                       [&appearance](const VerseNote &candidate) { return candidate.id == appearance.noteId; });
        if (note == study.verseNotes().cend())
            continue;
        // Topics are gathered before the limit on notes is checked, and the loop goes on past that
        // limit, so notes that get no row still contribute their topics.
        for (const QString &id : note->topicIds)
            if (!seenTopics.contains(id)) {
                seenTopics.insert(id);
                topicIds.push_back(id);
            }
        if (out.notes.size() >= kRangeCap || noted.contains(note->id))
            continue;
        noted.insert(note->id);
        // Taking the first verse needs a list that is not empty, which the any_of test above has
        // shown.
        out.notes.push_back(assistantVerseNoteRow(note->title, appearance.verses.first()));
    }
    out.topics = assistantTopicRows(study, topicIds);
    return out;
}

} // namespace

// Takes a loaded catalog and does no waiting. Its map holds pointers into that catalog, so they
// are good only while the catalog stays unchanged during the call.
QList<AssistantSearchItem> rangeLetterRows(const LetterLibrary &catalog, const QString &book, int from, int to)
{
    QHash<QString, const Letter *> byId;
    for (const Letter &letter : catalog.letters)
        byId.insert(letter.id, &letter);
    QList<AssistantSearchItem> rows;
    QSet<QString> taken;
    for (const LetterScriptureRef &ref : catalog.scriptureRefs) {
        if (rows.size() >= kRangeCap)
            break;
        if (!rangeOverlaps(ref.bookId, ref.chapterStart, ref.chapterEnd, book, from, to) || taken.contains(ref.letterId))
            continue;
        const Letter *letter = byId.value(ref.letterId);
        if (!letter)
            continue;
        taken.insert(ref.letterId);
        rows.push_back(assistantLetterRow(*letter, catalog));
    }
    return rows;
}

QCoro::Task<AssistantSearchResults> rangeSearch(AssistantSearchContext context, QString book, std::optional<int> chapter)
{
    const QString name = assistantBookName(context.text, book);
    const QString label = chapter ? name + QLatin1Char(' ') + QString::number(*chapter) : name;
    // Chapter 3 gives 3 to 3; no chapter gives 1 up to the large bound.
    const int from = chapter.value_or(1);
    const int to = chapter.value_or(kRangeWholeBookLastChapter);
    AssistantSearchResults results;
    RangeNotesAndTopics notes;
    // Without a study store the notes, topics and commentaries stay empty; the other lists do not
    // depend on it.
    if (context.study)
        notes = rangeNotesAndTopics(*context.study, book, from, to);
    results.bibleItem = assistantOpenInBibleRow(label, assistantBibleRoute(book, chapter));
    results.crossRefs = co_await rangeCrossRefs(context.text, book, chapter);
    results.hymns = co_await rangeHymns(book, from, to);
    results.letters = co_await rangeLetters(book, from, to);
    if (context.study)
        results.commentaries = rangeCommentaries(*context.study, book, name, chapter);
    results.creeds = co_await rangeConfessions(book, chapter);
    results.notes = std::move(notes.notes);
    results.topics = std::move(notes.topics);
    co_return results;
}

} // namespace lectorio
