/*
 * Finds the verses that hold a lexeme, book by book in the order given, and turns them into rows,
 * one per verse. A load takes a book's matches, cuts out the part that falls in the requested
 * page, and reads chapter texts for that part alone; a count stops after the matching. Both share
 * the same matching step, so they agree when the options are the same. The coroutines take their
 * arguments by value, because a reference could dangle once they suspend.
 */
#include "features/lexeme_analysis/application/lexicon_concordance.h"

#include "services/bible/bible_json_service.h"
#include "services/lexicon/index/lexeme_tagged_book.h"
#include "services/word_study/word_study_service.h"
#include "utils/async.h"

#include <QDebug>
#include <QHash>
#include <QMap>

#include <algorithm>

namespace lectorio {
namespace {

// A verse of the book that holds the lexeme, with the positions of its tokens.
struct ConcordanceMatch {
    LexemeVerse verse;
    QList<int> matchIndexes;
};

// One numbered token is enough, so a partly numbered book is still matched by its tokens. An empty
// list gives false, hence the caller's own check for emptiness.
bool carriesNumbers(const QList<LexemeVerse> &verses)
{
    return std::any_of(verses.cbegin(), verses.cend(), [](const LexemeVerse &verse) {
        return std::any_of(verse.tokens.cbegin(), verse.tokens.cend(),
                           [](const LexemeToken &token) { return !token.strong.isEmpty(); });
    });
}

// A text without numbers (the built-in Greek) lists the verses the word study
// counts, with their words and none marked.
QCoro::Task<QList<ConcordanceMatch>> countedMatchesIn(QString bookId, QString strongNumber, QList<LexemeVerse> verses)
{
    QCoro::Task<QList<std::pair<int, int>>> finding =
        WordStudyService::instance().countedVersesIn(bookId, strongNumber);
    const QList<std::pair<int, int>> counted = co_await std::move(finding);
    QHash<std::pair<int, int>, qsizetype> tagged;
    // Going backwards lets the first of several entries for one verse win, since insert replaces
    // the value of an existing key: entries 3 and 9 for the same verse leave 3.
    for (qsizetype i = verses.size() - 1; i >= 0; --i)
        tagged.insert({verses.at(i).chapter, verses.at(i).verse}, i);
    QList<ConcordanceMatch> matches;
    matches.reserve(counted.size());
    // The counted pairs set the order and number of matches. A pair that the text lacks still
    // becomes a match, with chapter and verse but no tokens.
    for (const auto &[chapter, verse] : counted) {
        const auto found = tagged.constFind({chapter, verse});
        matches.push_back(
            {found == tagged.constEnd() ? LexemeVerse{.chapter = chapter, .verse = verse} : verses.at(*found), {}});
    }
    co_return matches;
}

QCoro::Task<QList<ConcordanceMatch>> concordanceMatchesIn(QString bookId, QString source, QString strongNumber,
                                                          bool countedWhereUntagged)
{
    QCoro::Task<QList<LexemeVerse>> reading = LexemeTaggedBook::instance().book(bookId, source);
    QList<LexemeVerse> verses = co_await std::move(reading);
    if (countedWhereUntagged && !verses.isEmpty() && !carriesNumbers(verses)) {
        QCoro::Task<QList<ConcordanceMatch>> counting = countedMatchesIn(bookId, strongNumber, std::move(verses));
        QList<ConcordanceMatch> counted = co_await std::move(counting);
        co_return counted;
    }
    QList<ConcordanceMatch> matches;
    for (const LexemeVerse &verse : verses) {
        QList<int> indexes;
        // A verse with several hits stays one match: hits at tokens 2 and 7 give two indexes, not
        // two rows. The comparison is exact, so both numbers must be written the same way.
        for (qsizetype i = 0; i < verse.tokens.size(); ++i)
            if (verse.tokens.at(i).strong == strongNumber)
                indexes << int(i);
        if (!indexes.isEmpty())
            matches.push_back({verse, std::move(indexes)});
    }
    co_return matches;
}

// The chapter's verse texts; an unreadable chapter gives none, said once.
QCoro::Task<QMap<int, QString>> concordanceChapterText(QString bookId, int chapter, QString translationId)
{
    try {
        QCoro::Task<QMap<int, QString>> reading =
            BibleJsonService::instance().getChapterScripture(bookId, chapter, translationId);
        QMap<int, QString> text = co_await std::move(reading);
        co_return text;
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[lexicon] no English text of %1 %2 in %3 for the concordance: %4")
                                    .arg(bookId)
                                    .arg(chapter)
                                    .arg(translationId, describeException(std::current_exception()));
    }
    co_return QMap<int, QString>();
}

QCoro::Task<QList<LexemeOccurrence>> concordanceRowsOf(QString bookId, QList<ConcordanceMatch> matches, bool withEnglish,
                                                       QString translationId)
{
    QMap<int, QMap<int, QString>> chapters;
    if (withEnglish) {
        for (const ConcordanceMatch &match : matches) {
            const int chapter = match.verse.chapter;
            if (chapters.contains(chapter))
                continue;
            QCoro::Task<QMap<int, QString>> reading = concordanceChapterText(bookId, chapter, translationId);
            QMap<int, QString> text = co_await std::move(reading);
            // An unreadable chapter is stored too, as an empty map, so later matches in it neither
            // read it nor warn again during this call.
            chapters.insert(chapter, std::move(text));
        }
    }
    QList<LexemeOccurrence> rows;
    rows.reserve(matches.size());
    // Moving out the tokens and indexes leaves the chapter and verse numbers readable for the
    // lookup. A missing chapter or verse, or withEnglish being false, ends in an empty string.
    for (ConcordanceMatch &match : matches)
        rows.push_back({.bookId = bookId,
                        .chapter = match.verse.chapter,
                        .verse = match.verse.verse,
                        .tokens = std::move(match.verse.tokens),
                        .matchIndexes = std::move(match.matchIndexes),
                        .english = chapters.value(match.verse.chapter).value(match.verse.verse)});
    co_return rows;
}

} // namespace

LexiconConcordance &LexiconConcordance::instance()
{
    static LexiconConcordance concordance;
    return concordance;
}

QCoro::Task<QList<LexemeOccurrence>> LexiconConcordance::load(LexiconConcordanceQuery query)
{
    // Sums are made in 64 bits, so a large offset plus a large limit cannot overflow int. Negative
    // values count as zero.
    const qint64 offset = std::max(query.offset, 0);
    const std::optional<qint64> end = query.limit ? std::optional<qint64>(offset + std::max(*query.limit, 0)) : std::nullopt;
    // Every book is gone through: all are read side by side, not one after another.
    if (!end)
        LexemeTaggedBook::instance().readAhead(query.bookIds, query.source);
    QList<LexemeOccurrence> rows;
    qint64 passed = 0;
    for (const QString &bookId : query.bookIds) {
        if (end && passed >= *end)
            break;
        QCoro::Task<QList<ConcordanceMatch>> matching =
            concordanceMatchesIn(bookId, query.source, query.strongNumber, query.countedWhereUntagged);
        const QList<ConcordanceMatch> matches = co_await std::move(matching);
        // Turns the page's bounds into positions within this book. With offset 5 and limit 10, end
        // is 15: a first book of 8 matches gives positions 5 to 7, then passed is 8 and a second
        // book of 20 gives 0 to 6, which makes ten rows. The clamps yield an empty range for a
        // book that lies wholly before the page.
        const qint64 first = std::clamp<qint64>(offset - passed, 0, matches.size());
        const qint64 last = end ? std::clamp<qint64>(*end - passed, 0, matches.size()) : matches.size();
        passed += matches.size();
        if (first >= last)
            continue;
        QCoro::Task<QList<LexemeOccurrence>> making =
            concordanceRowsOf(bookId, matches.mid(first, last - first), query.withEnglish, query.translationId);
        QList<LexemeOccurrence> made = co_await std::move(making);
        rows.append(std::move(made));
    }
    co_return rows;
}

QCoro::Task<int> LexiconConcordance::countRows(QStringList bookIds, QString source, QString strongNumber)
{
    int total = 0;
    LexemeTaggedBook::instance().readAhead(bookIds, source);
    for (const QString &bookId : bookIds) {
        // Untagged books are always counted through the word study here, so a load with
        // countedWhereUntagged off can list fewer rows than this total.
        QCoro::Task<QList<ConcordanceMatch>> matching = concordanceMatchesIn(bookId, source, strongNumber, true);
        const QList<ConcordanceMatch> matches = co_await std::move(matching);
        total += int(matches.size());
    }
    co_return total;
}

} // namespace lectorio
