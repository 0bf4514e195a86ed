/*
 * Answers the finder's queries from two sources: the finder index, which holds lemmas and English
 * renderings, and the tagged books, which hold verses word by word. Searches for a word or a
 * number load the index and copy lemmas out of it. Verse lookups go through the tagged books one
 * corpus after the other and stop at the first that answers. The one piece of state is the pointer
 * to the Bible text service, which verse() reads after it has found the tagged words.
 */
#include "services/lexicon/index/lexicon_finder_service.h"

#include <QRegularExpression>

#include "services/lexicon/index/lexeme_index.h"
#include "services/lexicon/index/lexeme_tagged_book.h"
#include "services/lexicon/index/lexicon_explorer_service.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/bible_reference_parser.h"

#include <algorithm>
#include <exception>

namespace lectorio {
namespace {

QString quotedQuery(const QString &query) { return QLatin1Char('"') + query + QLatin1Char('"'); }

// The G prefix is tried before H, so the Greek lemma wins when both prefixes lead to one. An empty
// normalized number ends the search at once instead of moving on to the second prefix.
std::optional<FinderLemma> lemmaForStrongQuery(const LexiconFinderIndex &index, const QString &query)
{
    for (const QString &prefix : {QStringLiteral("G"), QStringLiteral("H")}) {
        const QString strong = LexiconExplorerService::normalizeStrong(query, prefix);
        if (strong.isEmpty())
            return std::nullopt;
        if (const FinderLemma *lemma = index.lemma(strong))
            return *lemma;
    }
    return std::nullopt;
}

// The order matters: verse() and taggedVerses() take the first corpus that has what they need.
const QStringList &finderCorpora()
{
    static const QStringList corpora{LexemeIndex::kGreek, LexemeIndex::kHebrew};
    return corpora;
}

} // namespace

QString FinderEnglishResult::headline() const
{
    const QString quoted = quotedQuery(query);
    const int principal = principalCount();
    if (principal == 0 && other.isEmpty())
        return QStringLiteral("No original-language word is rendered ") + quoted + QLatin1Char('.');
    // arg() binds to the literal before the plus does, so a query that itself contains "%1" stays
    // as typed. With three rare hits and no principal one the text ends in "renders 3 original
    // words, all of them rare."
    if (principal == 0)
        return quoted + QStringLiteral(" renders %1 original %2, all of them rare.")
                            .arg(other.size())
                            .arg(other.size() == 1 ? QStringLiteral("word") : QStringLiteral("words"));
    if (principal == 1)
        return quoted + QStringLiteral(" stands for one original word.");
    return quoted + QStringLiteral(" stands in for %1 different original words.").arg(principal);
}

LexiconFinderService &LexiconFinderService::instance()
{
    static LexiconFinderService service;
    return service;
}

QCoro::Task<QList<FinderLemma>> LexiconFinderService::original(QString query)
{
    QCoro::Task<LexiconFinderIndexPtr> loading = LexiconFinderIndex::load();
    const LexiconFinderIndexPtr index = co_await std::move(loading);
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty())
        co_return QList<FinderLemma>();
    // A number with a lemma gives a list of one; a number without one falls through to the
    // ordinary search.
    if (const std::optional<FinderLemma> numbered = lemmaForStrongQuery(*index, trimmed))
        co_return QList<FinderLemma>{*numbered};
    co_return index->searchOriginal(trimmed);
}

QCoro::Task<std::optional<FinderLemma>> LexiconFinderService::numbered(QString query)
{
    // The letter is required here, so "1254" does not match while "G26a" does. Testing the pattern
    // before the load spares ordinary words the wait for the index.
    static const QRegularExpression lettered(QStringLiteral("^[GgHh]\\s*\\d{1,5}[A-Za-z]?$"));
    const QString trimmed = query.trimmed();
    if (!lettered.match(trimmed).hasMatch())
        co_return std::nullopt;
    QCoro::Task<LexiconFinderIndexPtr> loading = LexiconFinderIndex::load();
    const LexiconFinderIndexPtr index = co_await std::move(loading);
    co_return lemmaForStrongQuery(*index, trimmed);
}

QCoro::Task<FinderEnglishResult> LexiconFinderService::english(QString query, QString translationId)
{
    FinderEnglishResult result{.query = query.trimmed().toLower()};
    if (result.query.isEmpty())
        co_return result;
    QCoro::Task<LexiconFinderIndexPtr> loading = LexiconFinderIndex::load();
    const LexiconFinderIndexPtr index = co_await std::move(loading);
    for (const EnglishRendering &rendering : index->searchEnglish(result.query, translationId)) {
        // A rendering whose number has no lemma in the index is left out of the headline's counts
        // as well.
        const FinderLemma *lemma = index->lemma(rendering.strong);
        if (!lemma)
            continue;
        FinderEnglishHit hit{*lemma, rendering.count};
        // Rarity is tested before language, so a rare Hebrew word goes to other, not to hebrew. A
        // count equal to the threshold is still principal.
        if (rendering.count < kPrincipalRenderingCount)
            result.other.push_back(std::move(hit));
        else if (isHebrewStrong(rendering.strong))
            result.hebrew.push_back(std::move(hit));
        else
            result.greek.push_back(std::move(hit));
    }
    co_return result;
}

QCoro::Task<std::optional<FinderVerseResult>> LexiconFinderService::verse(QString reference, QString translationId)
{
    const std::optional<ParsedBibleReference> parsed = BibleReferenceParser::parse(reference);
    if (!parsed)
        co_return std::nullopt;
    for (const QString &corpus : finderCorpora()) {
        QCoro::Task<QList<LexemeVerse>> reading = LexemeTaggedBook::instance().book(parsed->bookId, corpus);
        const QList<LexemeVerse> verses = co_await std::move(reading);
        // The verse the reference starts with is the one looked up.
        const auto found = std::find_if(verses.cbegin(), verses.cend(), [&parsed](const LexemeVerse &verse) {
            return verse.chapter == parsed->chapter && verse.verse == parsed->verseStart;
        });
        if (found == verses.cend())
            continue;
        FinderVerseResult result{.bookId = parsed->bookId, .chapter = found->chapter, .verse = found->verse};
        for (const LexemeToken &token : found->tokens)
            result.words.push_back({token});
        if (!_text)
            co_return result;
        try {
            QCoro::Task<QString> englishText =
                _text->getVerse(parsed->bookId, parsed->chapter, parsed->verseStart, translationId);
            result.english = co_await std::move(englishText);
        } catch (const std::exception &) {
            // A translation that lacks the book still shows the tagged words.
        }
        co_return result;
    }
    co_return std::nullopt;
}

QCoro::Task<QList<int>> LexiconFinderService::taggedVerses(QString bookId, int chapter)
{
    QList<LexemeVerse> verses;
    for (const QString &corpus : finderCorpora()) {
        QCoro::Task<QList<LexemeVerse>> reading = LexemeTaggedBook::instance().book(bookId, corpus);
        verses = co_await std::move(reading);
        // The first corpus with any verses for the book is used, whether or not it has the asked
        // chapter, which is filtered below.
        if (!verses.isEmpty())
            break;
    }
    QList<int> numbers;
    for (const LexemeVerse &verse : std::as_const(verses))
        if (verse.chapter == chapter && !numbers.contains(verse.verse))
            numbers.push_back(verse.verse);
    std::sort(numbers.begin(), numbers.end());
    co_return numbers;
}

} // namespace lectorio
