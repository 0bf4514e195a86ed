/*
 * Answers a typed question with sections of result rows. assistantSearch lower-cases the text,
 * lets parseQueryReference decide whether it names a verse, a chapter, a book or nothing, and
 * passes it on to the verse, range or keyword search. The verse search awaits the sources and the
 * cross references, then maps them to rows, at most kMaxPerSection in a section. The row builders
 * settle title, route and pushRoute for each kind: rows that lead into the Bible are navigated to,
 * while hymns, letters and topics open over the current page.
 */
#include "features/ai_chat/application/assistant_search.h"

#include "features/ai_chat/application/assistant_sources.h"
#include "services/study/bible_study_store.h"
#include "models/hymns/hymn_library.h"
#include "models/letters/letter_library.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/bible_reference_parser.h"
#include "services/bible/cross_reference_service.h"
#include "utils/uri_encoding.h"

#include <QSet>

namespace lectorio {
namespace {

// A source without a route of its own falls back to the verse and is then navigated to, not
// pushed. A letter keeps its "/letters/" route with pushRoute true; a note has no route, so it
// gets verseRoute with pushRoute false.
QList<AssistantSearchItem> assistantSourceRows(const QList<AssistantSourceItem> &sources, AssistantResultKind kind,
                                               const QString &verseRoute)
{
    QList<AssistantSearchItem> rows;
    // first() requires a count no larger than the list, hence the minimum: 9 sources give 6 rows,
    // 2 give 2.
    for (const AssistantSourceItem &source : sources.first(std::min<qsizetype>(sources.size(),
                                                                                AssistantSearchResults::kMaxPerSection))) {
        AssistantSearchItem item;
        item.kind = kind;
        item.title = source.title;
        item.subtitle = source.subtitle;
        item.portraitPath = source.portraitPath;
        item.tags = source.tags;
        item.route = source.route.value_or(verseRoute);
        item.pushRoute = source.route.has_value();
        rows.push_back(std::move(item));
    }
    return rows;
}

} // namespace

AssistantSearchItem assistantOpenInBibleRow(const QString &label, const QString &route)
{
    AssistantSearchItem item;
    item.kind = AssistantResultKind::bibleVerse;
    item.title = QStringLiteral("Open ") + label + QStringLiteral(" in the Bible");
    item.route = route;
    item.pushRoute = false;
    return item;
}

AssistantSearchItem assistantCrossRefRow(const BibleJsonService *text, const CrossReference &reference)
{
    AssistantSearchItem item;
    item.kind = AssistantResultKind::crossRef;
    item.title = assistantBookName(text, reference.targetBook) + QLatin1Char(' ') +
                 QString::number(reference.targetChapter) + QLatin1Char(':') +
                 QString::number(reference.targetVerseStart);
    // A target of one verse has equal start and end and gets no dash. Chapter 2 with verses 3 to 5
    // reads "2:3-5", while the route below still opens at verse 3.
    if (reference.targetVerseEnd != reference.targetVerseStart)
        item.title += QLatin1Char('-') + QString::number(reference.targetVerseEnd);
    item.route = assistantBibleRoute(reference.targetBook, reference.targetChapter, reference.targetVerseStart);
    item.pushRoute = false;
    return item;
}

AssistantSearchItem assistantHymnRow(const Hymn &hymn, const HymnLibrary &library)
{
    AssistantSearchItem item;
    item.kind = AssistantResultKind::hymn;
    item.title = hymn.title;
    item.subtitle = hymn.author;
    item.route = QStringLiteral("/now-playing?play=") + encodeUriComponent(hymn.id);
    item.pushRoute = true;
    item.tags = library.traditionsFor(hymn.id);
    return item;
}

AssistantSearchItem assistantLetterRow(const Letter &letter, const LetterLibrary &library)
{
    AssistantSearchItem item;
    item.kind = AssistantResultKind::letter;
    // The full title stands in only when the letter has no short one.
    item.title = letter.shortTitle.value_or(letter.title);
    item.subtitle = letter.author;
    item.route = QStringLiteral("/letters/") + encodeUriComponent(letter.id);
    item.pushRoute = true;
    item.portraitPath = library.portraitPathForLetter(letter.id);
    item.tags = {letter.tradition};
    return item;
}

AssistantSearchItem assistantVerseNoteRow(const QString &title, const VerseRef &opensAt)
{
    AssistantSearchItem item;
    item.kind = AssistantResultKind::note;
    item.title = assistantNoteTitle(title);
    item.subtitle = QStringLiteral("Verse note");
    item.route = assistantBibleRoute(opensAt.bookId, opensAt.chapter, opensAt.verse);
    item.pushRoute = false;
    return item;
}

AssistantSearchItem assistantTopicRow(const QString &id, const QString &name)
{
    AssistantSearchItem item;
    item.kind = AssistantResultKind::topic;
    item.title = name;
    item.route = QStringLiteral("/topics/") + encodeUriComponent(id);
    item.pushRoute = true;
    return item;
}

// Every section has to be tested here; one left out would let a result holding only that section
// count as empty.
bool AssistantSearchResults::isEmpty() const
{
    return !bibleItem && crossRefs.isEmpty() && hymns.isEmpty() && letters.isEmpty() && commentaries.isEmpty() &&
           notes.isEmpty() && creeds.isEmpty() && topics.isEmpty();
}

// Tries a numbered reference before a bare book name, and returns nothing for blank text or when
// neither fits, which sends assistantSearch to the keywords.
std::optional<AssistantQueryReference> parseQueryReference(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // The colon in the text decides the scope, not the parsed verses: once the parser accepts
    // them, "john 3:16" is a verse and "john 3" a chapter. The parsed verse numbers are carried
    // along in both cases, so look at the scope before using them.
    if (const std::optional<ParsedBibleReference> parsed = BibleReferenceParser::parse(trimmed))
        return AssistantQueryReference{parsed->bookId, parsed->chapter,
                                       trimmed.contains(QLatin1Char(':')) ? AssistantRefScope::verse
                                                                          : AssistantRefScope::chapter,
                                       parsed->verseStart, parsed->verseEnd};
    if (const std::optional<QString> book = BibleReferenceParser::bookIdFromName(trimmed))
        return AssistantQueryReference{*book, 0, AssistantRefScope::book, 0, 0};
    return std::nullopt;
}

QString assistantBookName(const BibleJsonService *text, const QString &bookId)
{
    if (!text)
        return bookId;
    // The order is the preference. A loaded index that lacks the id does not end the search; the
    // next loaded translation is tried before the id itself is returned.
    for (const QString &translation :
         {QStringLiteral("kjv"), QStringLiteral("web"), QStringLiteral("asv"), QStringLiteral("bsb")}) {
        if (!text->isBibleLoaded(translation))
            continue;
        for (const BibleBookMeta &book : text->getBibleIndex(translation).books)
            if (book.id == bookId)
                return book.name;
    }
    return bookId;
}

// The verse counts only together with a chapter: a verse passed without one is dropped, and the
// route opens the book.
QString assistantBibleRoute(const QString &book, std::optional<int> chapter, std::optional<int> verse)
{
    QueryItems query{{QStringLiteral("book"), book}};
    if (chapter) {
        query.push_back({QStringLiteral("chapter"), QString::number(*chapter)});
        if (verse)
            query.push_back({QStringLiteral("verse"), QString::number(*verse)});
    }
    return QStringLiteral("/bible?") + encodeQuery(query);
}

QString assistantVerseLabel(const BibleJsonService *text, const QString &book, int chapter, int verseStart,
                            int verseEnd)
{
    QString label = assistantBookName(text, book) + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') +
                    QString::number(verseStart);
    // Chapter 3 with verses 16 to 18 ends in "3:16-18"; with 16 for both it ends in "3:16".
    if (verseEnd != verseStart)
        label += QLatin1Char('-') + QString::number(verseEnd);
    return label;
}

QString assistantNoteTitle(const QString &title)
{
    // Trimming serves only the blank test; a title with text in it is returned with its outer
    // spaces intact.
    return title.trimmed().isEmpty() ? QStringLiteral("Untitled note") : title;
}

QList<AssistantSearchItem> assistantTopicRows(const BibleStudyStore &study, const QStringList &topicIds)
{
    QList<AssistantSearchItem> rows;
    // The limit applies to the ids before they are looked up, so an unknown id uses up a place:
    // with 8 ids and one of the first six unknown, five rows result. Rows keep the order of the
    // ids.
    for (const QString &id : topicIds.first(std::min<qsizetype>(topicIds.size(), AssistantSearchResults::kMaxPerSection)))
        for (const Topic &topic : study.topics())
            if (topic.id == id) {
                rows.push_back(assistantTopicRow(id, topic.name));
                break;
            }
    return rows;
}

// Collects the topics of all notes that appear at the verse, in order of first appearance.
// Duplicates go before assistantTopicRows applies its limit, so a topic shared by several notes
// takes one place, not several.
QList<AssistantSearchItem> assistantTopicsForVerse(const BibleStudyStore &study, const DetectedVerse &verse)
{
    QStringList ids;
    QSet<QString> seen;
    for (const VerseNoteHit &hit : study.getVerseNoteAppearancesForVerse(verse.bookId, verse.chapter, verse.verseStart))
        for (const QString &id : hit.note.topicIds)
            if (!seen.contains(id)) {
                seen.insert(id);
                ids.push_back(id);
            }
    return assistantTopicRows(study, ids);
}

QCoro::Task<AssistantSearchResults> assistantVerseSearch(AssistantSearchContext context, DetectedVerse verse)
{
    const AssistantSources sources =
        co_await loadAssistantSources(context.study, context.letterRefs, context.text, verse);
    // Cross references are looked up for the first verse of a range only, as are the sources and
    // the topics.
    const QList<CrossReference> references =
        co_await CrossReferenceService::instance().lookup(verse.bookId, verse.chapter, verse.verseStart);
    AssistantSearchResults results;
    const QString verseRoute = assistantBibleRoute(verse.bookId, verse.chapter, verse.verseStart);
    results.bibleItem = assistantOpenInBibleRow(verse.label, verseRoute);
    for (const CrossReference &reference : references) {
        if (results.crossRefs.size() >= AssistantSearchResults::kMaxPerSection)
            break;
        results.crossRefs.push_back(assistantCrossRefRow(context.text, reference));
    }
    results.commentaries = assistantSourceRows(sources.commentaries, AssistantResultKind::commentary, verseRoute);
    results.hymns = assistantSourceRows(sources.hymns, AssistantResultKind::hymn, verseRoute);
    results.letters = assistantSourceRows(sources.letters, AssistantResultKind::letter, verseRoute);
    results.notes = assistantSourceRows(sources.notes, AssistantResultKind::note, verseRoute);
    results.creeds = assistantSourceRows(sources.confessions, AssistantResultKind::confession, verseRoute);
    // The store is a QPointer and may have been destroyed while the task was suspended above, so
    // it is tested here, right before use. Without it the topics stay empty.
    if (context.study)
        results.topics = assistantTopicsForVerse(*context.study, verse);
    co_return results;
}

// The parameters are taken by value so that the coroutine owns them; references could dangle once
// the caller moves on during a suspension. The text service is a plain pointer used after awaits,
// so it has to outlive the task.
QCoro::Task<AssistantSearchResults> assistantSearch(AssistantSearchContext context, QString query)
{
    const QString lowered = query.toLower();
    const std::optional<AssistantQueryReference> reference = parseQueryReference(lowered);
    // Each answer is awaited into a local first: g++ 12 mishandles temporaries
    // inside a co_return's co_await.
    AssistantSearchResults results;
    if (!reference) {
        const QString term = lowered.trimmed();
        // A term of one character is not searched and yields empty results. The reference check
        // comes first, so this minimum applies only to text that names no place in the Bible.
        if (term.size() >= 2)
            results = co_await keywordSearch(context, term);
        co_return results;
    }
    if (reference->scope == AssistantRefScope::book) {
        // The chapter is left out on purpose: for a book it is 0, and passing that would ask for
        // chapter 0 instead of the whole book.
        results = co_await rangeSearch(context, reference->bookId);
        co_return results;
    }
    if (reference->scope == AssistantRefScope::chapter) {
        results = co_await rangeSearch(context, reference->bookId, reference->chapter);
        co_return results;
    }
    // The label is rebuilt from the book's name because the typed text has been lower-cased by
    // now.
    const DetectedVerse verse{assistantVerseLabel(context.text, reference->bookId, reference->chapter,
                                                  reference->verseStart, reference->verseEnd),
                              reference->bookId, reference->chapter, reference->verseStart, reference->verseEnd};
    results = co_await assistantVerseSearch(context, verse);
    co_return results;
}

} // namespace lectorio
