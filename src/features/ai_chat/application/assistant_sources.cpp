/*
 * Gathers what is held about one verse into lists of display items. loadAssistantSources first
 * reads commentaries, notes and hymns from the study store, then awaits confessions and letters
 * and merges them in through copyWith. Lookups go by the first verse of a detected range. Items
 * without a route leave it to the caller to open the verse instead.
 */
#include "features/ai_chat/application/assistant_sources.h"

#include "services/study/bible_study_store.h"
#include "services/study/personal_links/personal_letter_refs_store.h"
#include "services/bible/bible_json_service.h"
#include "services/confessions/confession_library_service.h"
#include "services/letters/letter_data_service.h"
#include "utils/uri_encoding.h"

#include <QHash>
#include <QSet>

namespace lectorio {
namespace {

QList<AssistantSourceItem> commentaryItems(const BibleStudyStore &study, const BibleJsonService *text,
                                           const DetectedVerse &verse)
{
    QList<AssistantSourceItem> items;
    // The store is asked by book name here, not by id as for hymns and notes, so the id is
    // translated first. The route stays unset.
    for (const CommentaryEntry &entry :
         study.getCommentariesForVerse(assistantSourceBookName(text, verse.bookId), verse.chapter, verse.verseStart))
        items.push_back({entry.author, entry.work, std::nullopt, std::nullopt, {}});
    return items;
}

QList<AssistantSourceItem> hymnItems(const BibleStudyStore &study, const DetectedVerse &verse)
{
    QList<AssistantSourceItem> items;
    QSet<QString> seen;
    for (const HymnLookupResult &result : study.getHymnsForVerse(verse.bookId, verse.chapter, verse.verseStart)) {
        // A hymn can come back more than once, for instance with different hymnals. The first
        // result wins and supplies the hymnal name and the tradition; later ones are skipped.
        if (seen.contains(result.hymn.id))
            continue;
        seen.insert(result.hymn.id);
        // Author and hymnal are both optional. Joining only those present avoids a stray
        // separator, and with neither the subtitle stays unset rather than becoming an empty
        // string.
        QStringList parts;
        if (result.hymn.author)
            parts.push_back(*result.hymn.author);
        if (result.hymnal)
            parts.push_back(result.hymnal->name);
        AssistantSourceItem item;
        item.title = result.hymn.title;
        if (!parts.isEmpty())
            item.subtitle = parts.join(QStringLiteral(" \u00b7 "));
        item.route = QStringLiteral("/now-playing?play=") + encodeUriComponent(result.hymn.id);
        if (result.hymnal)
            item.tags = {result.hymnal->tradition};
        items.push_back(std::move(item));
    }
    return items;
}

QList<AssistantSourceItem> noteItems(const BibleStudyStore &study, const DetectedVerse &verse)
{
    QList<AssistantSourceItem> items;
    for (const VerseNoteHit &hit : study.getVerseNoteAppearancesForVerse(verse.bookId, verse.chapter, verse.verseStart)) {
        AssistantSourceItem item;
        item.title = hit.note.title.trimmed().isEmpty() ? QStringLiteral("Untitled note") : hit.note.title;
        // One topic gives "1 topic", three give "3 topics"; a note without topics gets no
        // subtitle.
        if (const qsizetype topics = hit.note.topicIds.size(); topics > 0)
            item.subtitle = QString::number(topics) + (topics == 1 ? QStringLiteral(" topic") : QStringLiteral(" topics"));
        items.push_back(std::move(item));
    }
    return items;
}

AssistantSourceItem letterItem(const Letter &letter, const LetterLibrary &library)
{
    AssistantSourceItem item;
    item.title = letter.shortTitle.value_or(letter.title);
    item.subtitle = letter.author;
    item.route = QStringLiteral("/letters/") + encodeUriComponent(letter.id);
    item.portraitPath = library.portraitPathForLetter(letter.id);
    item.tags = {letter.tradition};
    return item;
}

} // namespace

// Replaces both lists even when the new ones are empty, and keeps commentaries, notes and hymns as
// they are.
AssistantSources AssistantSources::copyWith(QList<AssistantSourceItem> newConfessions,
                                            QList<AssistantSourceItem> newLetters) const
{
    AssistantSources copy = *this;
    copy.confessions = std::move(newConfessions);
    copy.letters = std::move(newLetters);
    return copy;
}

QString assistantSourceBookName(const BibleJsonService *text, const QString &bookId)
{
    // Only the "kjv" index is consulted, unlike assistantBookName, which goes through several
    // translations: the name serves as a lookup key here, not as a label.
    if (!text || !text->isBibleLoaded(QStringLiteral("kjv")))
        return bookId;
    for (const BibleBookMeta &book : text->getBibleIndex(QStringLiteral("kjv")).books)
        if (book.id == bookId)
            return book.name;
    return bookId;
}

AssistantSources assistantSourcesSync(const BibleStudyStore &study, const BibleJsonService *text,
                                      const DetectedVerse &verse)
{
    AssistantSources sources;
    sources.commentaries = commentaryItems(study, text, verse);
    sources.notes = noteItems(study, verse);
    sources.hymns = hymnItems(study, verse);
    return sources;
}

QCoro::Task<AssistantSources> loadAssistantSources(QPointer<BibleStudyStore> study,
                                                   QPointer<PersonalLetterRefsStore> letterRefs,
                                                   const BibleJsonService *text, DetectedVerse verse)
{
    // The store is read before the first suspension, so the null test still holds while it is
    // dereferenced.
    AssistantSources sources = study ? assistantSourcesSync(*study, text, verse) : AssistantSources{};
    // Both lookups start before either is awaited, so they run interleaved.
    QCoro::Task<QList<AssistantSourceItem>> confessions = assistantConfessionsFor(verse);
    QCoro::Task<QList<AssistantSourceItem>> letters = lettersForVerse(letterRefs, verse);
    // The tasks are awaited in a fixed order: if the confessions fail, their error leaves this
    // coroutine before the letters are awaited.
    QList<AssistantSourceItem> confessionItems = co_await std::move(confessions);
    QList<AssistantSourceItem> letterItems = co_await std::move(letters);
    co_return sources.copyWith(std::move(confessionItems), std::move(letterItems));
}

QCoro::Task<QList<AssistantSourceItem>> assistantConfessionsFor(DetectedVerse verse)
{
    const QList<ConfessionVerseHit> hits =
        co_await ConfessionLibraryService::instance().findDocumentsForVerse(verse.bookId, verse.chapter, verse.verseStart);
    QList<AssistantSourceItem> items;
    for (const ConfessionVerseHit &hit : hits) {
        // A document with three matching sections gives three items with the same title; the
        // section's label and the section id in the route tell them apart.
        for (const ConfessionSection &section : hit.sections) {
            AssistantSourceItem item;
            item.title = hit.document.meta.title;
            item.subtitle = section.label;
            item.route = QStringLiteral("/confessions/") + encodeUriComponent(hit.document.meta.id) + QLatin1Char('?')
                + encodeQuery({{QStringLiteral("section"), section.id}});
            items.push_back(std::move(item));
        }
    }
    co_return items;
}

QCoro::Task<QList<AssistantSourceItem>> lettersForVerse(QPointer<PersonalLetterRefsStore> store, DetectedVerse verse)
{
    const LetterLibrary library = co_await LetterDataService::instance().loadCatalogFull();
    // The store is tested only after the catalogue has loaded, since it may be destroyed during
    // that wait. The catalogue's own references still count without it.
    const QList<PersonalLetterRef> userLinks =
        store ? store->forVerse(verse.bookId, verse.chapter, verse.verseStart) : QList<PersonalLetterRef>{};
    co_return lettersCoveringVerse(library, userLinks, verse);
}

// Merges two sources of letter ids into one list without duplicates. A letter both cited by the
// catalogue and linked by the user appears once, at its catalogue position, because the
// catalogue's references are added first.
QList<AssistantSourceItem> lettersCoveringVerse(const LetterLibrary &library, const QList<PersonalLetterRef> &userLinks,
                                                const DetectedVerse &verse)
{
    // The map points into library.letters, so the library must stay unchanged while the map is in
    // use; the items themselves are built as separate objects.
    QHash<QString, const Letter *> byId;
    for (const Letter &letter : library.letters)
        byId.insert(letter.id, &letter);
    QList<AssistantSourceItem> items;
    QSet<QString> added;
    const auto add = [&](const QString &letterId) {
        const Letter *letter = byId.value(letterId);
        // value() returns a null pointer for an id the catalogue does not hold, so a link to an
        // unknown letter is skipped.
        if (!letter || added.contains(letterId))
            return;
        added.insert(letterId);
        items.push_back(letterItem(*letter, library));
    };
    // Several references of one letter may cover the verse; add() keeps the first and ignores the
    // rest.
    for (const LetterScriptureRef &ref : library.scriptureRefs)
        if (ref.covers(verse.bookId, verse.chapter, verse.verseStart))
            add(ref.letterId);
    for (const PersonalLetterRef &ref : userLinks)
        add(ref.letterId);
    return items;
}

} // namespace lectorio
