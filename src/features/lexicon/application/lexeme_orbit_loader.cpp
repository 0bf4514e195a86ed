/*
 * Collects the parts of one lexeme's orbit graph from several services and hands them to the graph
 * builder in one call. The lookups run one after another, each awaited before the next starts,
 * since later ones need the dossier's number, the occurrences or the sorted renderings. The
 * occurrences feed two consumers: the collocation, which works on the tagged words, and the verse
 * picker, which needs only places and reads the English itself. The picker takes its chapter
 * reader as an argument, so it can run without the Bible service.
 */
#include "features/lexicon/application/lexeme_orbit_loader.h"

#include "features/lexeme_analysis/application/lexeme_collocation.h"
#include "features/lexicon/application/lexeme_orbit_graph.h"
#include "features/lexicon/application/lexeme_orbit_helpers.h"
#include "features/lexicon/application/lexeme_peer_group.h"
#include "features/lexeme_analysis/application/lexicon_concordance.h"
#include "services/lexicon/index/lexicon_explorer_service.h"
#include "services/lexicon/index/lexicon_finder_index.h"
#include "services/bible/bible_canon.h"
#include "services/bible/bible_json_service.h"
#include "services/word_study/word_study_service.h"
#include "services/bible/translation_choice.h"

#include <QDebug>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <exception>
#include <set>

namespace lectorio {

namespace {

// Counts the word's first verse too, so at most three more follow from the end of the list.
constexpr int kPicksPerWord = 4;
// Only this many of the most frequent renderings get verses looked up, which bounds the picks at 4
// × 4 = 16 before duplicates fall away.
constexpr int kRenderingWords = 4;

// The reader used when the caller passes none. Its arguments are taken by value, so the coroutine
// owns them while it is suspended.
QCoro::Task<QMap<int, QString>> readFromBible(QString bookId, int chapter, QString translationId)
{
    QCoro::Task<QMap<int, QString>> reading =
        BibleJsonService::instance().getChapterScripture(bookId, chapter, translationId);
    auto verses = co_await std::move(reading);
    co_return verses;
}

// An exception pointer can't be inspected directly, so it is rethrown here to reach its message.
// Anything not derived from std::exception gets the fixed text.
QString describe(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// Without tagged text, the verses where the translation's Strong's index
// finds the number stand in for its occurrences.
QCoro::Task<QList<LexemeOccurrence>> indexedOccurrences(QString strong, QString studySource)
{
    // The results carry only book, chapter and verse. With no tokens they are of no use to the
    // collocation, and their English stays empty until pickRenderedVerses fills it in.
    QCoro::Task<QList<WordStudyOccurrence>> loading =
        WordStudyService::instance()._loadOccurrencesByStrong(studySource, strong);
    const QList<WordStudyOccurrence> found = co_await std::move(loading);
    QList<LexemeOccurrence> occurrences;
    occurrences.reserve(found.size());
    for (const WordStudyOccurrence &occurrence : found)
        occurrences.append(LexemeOccurrence{.bookId = occurrence.bookId,
                                            .chapter = occurrence.chapter,
                                            .verse = occurrence.verse,
                                            .tokens = {},
                                            .matchIndexes = {},
                                            .english = {}});
    co_return occurrences;
}

} // namespace

// Works on indexes into the occurrences rather than on copies, and reads English only when a scan
// reaches a verse. The lists and the reader are held by value, because the coroutine outlives the
// caller's expression.
QCoro::Task<QList<LexemeOccurrence>> pickRenderedVerses(QList<LexemeOccurrence> occurrences, QString translationId,
                                                        QStringList words, LexemeChapterReader read)
{
    if (!read)
        read = readFromBible;
    // Two caches serve all the words: chapters by "bookId|chapter", and verse texts by occurrence
    // index. A later word that scans the same verses reads no chapter again.
    QHash<QString, QMap<int, QString>> chapters;
    QHash<qsizetype, QString> english;
    const auto englishOf = [&](qsizetype index) -> QCoro::Task<QString> {
        if (const auto known = english.constFind(index); known != english.cend())
            co_return *known;
        // The reference stays valid across the await below, because the list is neither resized
        // nor reassigned while verses are picked.
        const LexemeOccurrence &occurrence = occurrences[index];
        const QString key = occurrence.bookId + QLatin1Char('|') + QString::number(occurrence.chapter);
        if (!chapters.contains(key)) {
            QMap<int, QString> verses;
            // A failed read is logged and not passed on, so one bad chapter doesn't cost the
            // reader the whole graph. The empty map is still cached below, which keeps the next
            // verse of that chapter from trying again.
            try {
                QCoro::Task<QMap<int, QString>> reading = read(occurrence.bookId, occurrence.chapter, translationId);
                verses = co_await std::move(reading);
            } catch (...) {
                qWarning().noquote() << QStringLiteral("LexemeOrbit: %1 %2 %3: %4")
                                            .arg(translationId, occurrence.bookId)
                                            .arg(occurrence.chapter)
                                            .arg(describe(std::current_exception()));
            }
            chapters.insert(key, verses);
        }
        // A verse number the chapter doesn't hold gives an empty text, and that is cached like any
        // other.
        const QString text = chapters.value(key).value(occurrence.verse);
        english.insert(index, text);
        co_return text;
    };

    // An ordered set of indexes does two jobs: a verse picked for two words appears once, and the
    // result comes out in the occurrences' order whatever the order of the words.
    std::set<qsizetype> picked;
    for (const QString &word : words) {
        const QRegularExpression pattern = lexemeWholeWord(word);
        std::optional<qsizetype> first;
        // Stops at the first match, so chapters beyond it are not read for this step. A word found
        // nowhere does walk the whole list, and then adds nothing.
        for (qsizetype i = 0; i < occurrences.size() && !first; ++i)
            if ((co_await englishOf(i)).contains(pattern))
                first = i;
        if (!first)
            continue;
        QList<qsizetype> mine{*first};
        QSet<QString> books{occurrences[*first].bookId};
        // Walks back from the end to spread the picks over books. If all of Genesis 1, Genesis 5,
        // Exodus 2, Psalm 3, Psalm 9 and Isaiah 1 match, the first pick is index 0, then come 5
        // and 4; Psalm 3 is skipped as its book is taken, and index 2 is the fourth. The result is
        // 0, 2, 4, 5.
        for (qsizetype i = occurrences.size() - 1; i > *first && mine.size() < kPicksPerWord; --i) {
            // Checked before the text is asked for, so a book that already has its verse causes no
            // further chapter reads.
            if (books.contains(occurrences[i].bookId))
                continue;
            if ((co_await englishOf(i)).contains(pattern)) {
                mine.append(i);
                books.insert(occurrences[i].bookId);
            }
        }
        picked.insert(mine.cbegin(), mine.cend());
    }
    QList<LexemeOccurrence> verses;
    for (const qsizetype index : picked) {
        LexemeOccurrence copy = occurrences[index];
        // Present for each picked index, since a verse is picked only after its text was matched.
        copy.english = english.value(index);
        verses.append(std::move(copy));
    }
    co_return verses;
}

QCoro::Task<std::optional<OrbitGraphPtr>> loadLexemeOrbitGraph(QStringList preferredSourceIds, QString strong,
                                                               QString translationId)
{
    QCoro::Task<LexemeDossier> asking = LexiconExplorerService::instance().dossier(strong, preferredSourceIds);
    const LexemeDossier dossier = co_await std::move(asking);
    // Either one is enough to go on: an entry without statistics still gives a graph, only without
    // occurrences, collocates and verses.
    if (!dossier.entry && !dossier.stats)
        co_return std::nullopt;
    // From here on the dossier's own number is used, not the one passed in.
    const QString number = dossier.strong;
    // Two identifiers are in play: the renderings and the peer group are asked for with the
    // reader's translation, while the occurrences and the verse texts go by this resolved source.
    const QString studySource = resolveWordStudySource(translationId);

    QCoro::Task<QList<WordRenderingStat>> listing = WordStudyService::instance().renderingsForStrong(number, translationId);
    QList<WordRenderingStat> renderings = co_await std::move(listing);
    QCoro::Task<int> totalling = WordStudyService::instance().renderingTotalForStrong(number, translationId);
    const int total = co_await std::move(totalling);
    QCoro::Task<std::optional<ResolvedThemeSet>> resolving = LexemePeerGroup::resolve(number, translationId);
    const std::optional<ResolvedThemeSet> peers = co_await std::move(resolving);

    QList<LexemeOccurrence> occurrences;
    CollocationField collocation;
    if (dossier.stats) {
        QCoro::Task<QList<LexemeOccurrence>> loading =
            LexiconConcordance::instance().load({.source = dossier.stats->corpus.name,
                                                 .strongNumber = number,
                                                 .bookIds = dossier.stats->attestedBookIds(),
                                                 .translationId = studySource,
                                                 .withEnglish = false,
                                                 // The words near it are the tagged text's; without them
                                                 // the index's verses stand in below.
                                                 .countedWhereUntagged = false});
        occurrences = co_await std::move(loading);
        QCoro::Task<LexiconFinderIndexPtr> loadingFinder = LexiconFinderIndex::load();
        const LexiconFinderIndexPtr finder = co_await std::move(loadingFinder);
        // Must come before the fallback below replaces the list, because the indexed occurrences
        // have no tokens to find neighbours in.
        collocation = LexemeCollocation::build(*finder, occurrences, number);
        if (occurrences.isEmpty()) {
            QCoro::Task<QList<LexemeOccurrence>> indexing = indexedOccurrences(number, studySource);
            occurrences = co_await std::move(indexing);
        }
    }

    // Sorts a copy, as the graph gets the renderings in the order the service gave them. The
    // stable sort keeps that order among equal counts: 5, 9, 5 becomes 9, then the first 5, then
    // the second.
    QList<WordRenderingStat> sorted = renderings;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const WordRenderingStat &a, const WordRenderingStat &b) { return a.count > b.count; });
    QStringList words;
    for (qsizetype i = 0; i < sorted.size() && i < kRenderingWords; ++i)
        words << sorted[i].rendering;
    QCoro::Task<QList<LexemeOccurrence>> picking = pickRenderedVerses(occurrences, studySource, words);
    QList<LexemeOccurrence> verses = co_await std::move(picking);

    QCoro::Task<QList<CanonBook>> readingBooks = BibleCanon::instance().books();
    const QList<CanonBook> books = co_await std::move(readingBooks);
    QHash<QString, QString> names;
    for (const CanonBook &book : books)
        names.insert(book.id, book.name);

    // The optional parts fall back here: no peer group gives an empty title and no chips, and no
    // statistics gives no occurrence count rather than zero.
    co_return buildLexemeOrbitGraph({.bookNames = std::move(names),
                                     .collocates = collocation.collocates,
                                     .gloss = dossier.gloss(),
                                     .headword = dossier.headword(),
                                     .verses = std::move(verses),
                                     .peerGroupTitle = peers ? peers->set.title : QString(),
                                     .peerChips = peers ? peers->chips : QList<LexemeChip>(),
                                     .renderingTotal = total,
                                     .renderings = std::move(renderings),
                                     .strong = number,
                                     .occurrences = dossier.stats ? std::optional<int>(dossier.stats->record.count)
                                                                  : std::nullopt,
                                     .transliteration = dossier.transliteration()});
}

} // namespace lectorio
