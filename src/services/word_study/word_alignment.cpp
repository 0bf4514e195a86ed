/*
 * Links words of a displayed translation to the tagged words of a study-source verse. A word is
 * identified by its normalised form and its occurrence, counted from 0 within the verse, and this
 * pair has to be counted the same way wherever it is built. One part picks the token for a single
 * word, by exact form first and by stem second. The other builds whole maps from word to Strong
 * number, for a verse or a chapter, and shares them through the `_alignments` cache.
 */
#include "services/word_study/word_study_service.h"

#include "services/word_study/tagged_text_service.h"
#include "services/word_study/usfm_book_codes.h"
#include "services/bible/translation_choice.h"

#include <algorithm>

namespace lectorio {
namespace {

bool hasStrong(const UsfmWordToken &token) { return token.strong && !token.strong->isEmpty(); }

// No parsed verse gives an empty map.
VerseAlignmentMap alignmentMapOf(const std::optional<ParsedUsfmVerse> &parsed)
{
    VerseAlignmentMap map;
    if (!parsed)
        return map;
    QHash<QString, int> seen;
    for (const UsfmWordToken &token : parsed->tokens) {
        if (token.normalized.isEmpty())
            continue;
        // Counted before the tag is looked at, so untagged words use up a number too. With "the"
        // untagged and then "the" tagged, the one entry is for occurrence 1.
        const int occurrence = seen[token.normalized]++;
        if (hasStrong(token))
            map.insert(alignmentKey(token.normalized, occurrence), *token.strong);
    }
    return map;
}

// Keeps the wanted outcome for a tagged token. Otherwise it tells a word marked "none" in the
// source (absent) from one that merely has no number (untagged).
WordAlignmentOutcome outcomeFor(const UsfmWordToken &token, WordAlignmentOutcome wanted)
{
    if (hasStrong(token))
        return wanted;
    return token.src == QStringLiteral("none") ? WordAlignmentOutcome::absent : WordAlignmentOutcome::untagged;
}

} // namespace

// One form must begin with the other, the shorter having at least 4 letters and the longer at most
// 3 more. "love" and "loved" match; "run" and "running" fail on the length of "run", "bless" and
// "blessings" on the 4 extra letters. Equal forms are refused, as they belong to the exact pass.
bool WordStudyService::_stemMatch(const QString &form, const QString &word)
{
    if (form == word)
        return false;
    const QString &shorter = form.size() <= word.size() ? form : word;
    const QString &longer = form.size() <= word.size() ? word : form;
    return shorter.size() >= 4 && longer.size() - shorter.size() <= 3 && longer.startsWith(shorter);
}

// The index returned points into `tokens`, so it is of use only with that same list. It is set
// even when the chosen token has no number, and the outcome then says why.
WordStudyService::AlignedTokenChoice WordStudyService::_selectAlignedToken(const QString &word, int occurrence,
                                                                           const QList<UsfmWordToken> &tokens)
{
    if (tokens.isEmpty())
        return {WordAlignmentOutcome::noSource, std::nullopt};
    QList<qsizetype> exact;
    for (qsizetype i = 0; i < tokens.size(); ++i)
        if (tokens.at(i).normalized == word)
            exact.push_back(i);
    if (!exact.isEmpty()) {
        // The translation may repeat a word more often than the source does. Occurrence 2 with two
        // matches is clamped to 1, the last one.
        const qsizetype chosen = exact.at(std::clamp<qsizetype>(occurrence, 0, exact.size() - 1));
        return {outcomeFor(tokens.at(chosen), WordAlignmentOutcome::exact), chosen};
    }
    std::optional<qsizetype> firstStem;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (!_stemMatch(tokens.at(i).normalized, word))
            continue;
        // A tagged stem match wins over an earlier untagged one. The occurrence plays no part
        // among stem matches.
        if (hasStrong(tokens.at(i)))
            return {WordAlignmentOutcome::stem, i};
        if (!firstStem)
            firstStem = i;
    }
    if (!firstStem)
        return {WordAlignmentOutcome::absent, std::nullopt};
    // Tagged matches have returned above, so this gives absent or untagged, never stem.
    return {outcomeFor(tokens.at(*firstStem), WordAlignmentOutcome::stem), firstStem};
}

// Lists the source words to be shown together with the chosen one. `chosen` must come from the
// tokens of this same verse.
std::optional<WordStudyVerseAlignment> WordStudyService::_buildVerseAlignment(
    std::optional<qsizetype> chosen, const QString &source, const std::optional<ParsedUsfmVerse> &verse)
{
    if (!verse || !chosen || *chosen < 0 || *chosen >= verse->tokens.size())
        return std::nullopt;
    const UsfmWordToken &picked = verse->tokens.at(*chosen);
    WordStudyVerseAlignment alignment{.source = source};
    QHash<QString, int> seen;
    for (qsizetype i = 0; i < verse->tokens.size(); ++i) {
        const UsfmWordToken &token = verse->tokens.at(i);
        const int occurrence = seen[token.normalized]++;
        // With tokens "in" H1, "the" H1 and "day" H2, choosing "in" selects the first two. An
        // untagged choice selects itself alone, as comparing unset numbers would join all untagged
        // words.
        const bool selected = hasStrong(picked) ? token.strong == picked.strong : i == *chosen;
        if (selected)
            alignment.tokens.push_back({token.normalized, occurrence});
    }
    if (alignment.tokens.isEmpty())
        return std::nullopt;
    return alignment;
}

// The parameters are taken by value because the coroutine still needs them after it has been
// suspended.
QCoro::Task<VerseAlignmentMap> WordStudyService::alignVerseTokens(QString bookId, int chapter, QString translationId,
                                                                  int verse)
{
    if (const std::optional<QString> tagged = TaggedTextService::sourceForTranslation(translationId))
        co_return co_await TaggedTextService::instance().verseStrongMap(bookId, chapter, *tagged, translationId, verse);
    const QString source = resolveWordStudySource(translationId);
    if (source.isEmpty() || !hasWordStudy(translationId))
        co_return {};
    // alignChapterTokens builds the same key, and the two must stay alike for the cache to be
    // shared.
    const QString key = QStringList{source, bookId, QString::number(chapter), QString::number(verse)}.join(QLatin1Char('|'));
    if (const auto cached = _alignments.constFind(key); cached != _alignments.constEnd())
        co_return VerseAlignmentMap(*cached);
    const std::optional<ParsedUsfmVerse> parsed = co_await _loadVerseFromSource(bookId, chapter, source, verse);
    VerseAlignmentMap map = alignmentMapOf(parsed);
    // An empty map is stored too, so a verse that was not found is not loaded again.
    _alignments.insert(key, map);
    co_return map;
}

QCoro::Task<QHash<int, VerseAlignmentMap>> WordStudyService::alignChapterTokens(QString bookId, int chapter,
                                                                                 QString translationId,
                                                                                 QList<int> verses)
{
    QHash<int, VerseAlignmentMap> maps;
    const QString source = resolveWordStudySource(translationId);
    // When any of these tests fails, each verse goes through alignVerseTokens, which deals with
    // tagged translations and those without a study source.
    const bool studySource = !TaggedTextService::sourceForTranslation(translationId) && !source.isEmpty()
                             && hasWordStudy(translationId) && isStudyBookId(bookId);
    std::shared_ptr<const ParsedUsfmBook> book;
    if (studySource) {
        // The book is read and parsed once for the whole chapter.
        const QHash<QString, QString> books = co_await _loadSourceBookAssetMap(source);
        if (const auto path = books.constFind(bookId); path != books.constEnd())
            book = co_await _loadParsedUsfm(*path);
    }
    for (const int verse : verses) {
        if (!studySource) {
            VerseAlignmentMap tagged = co_await alignVerseTokens(bookId, chapter, translationId, verse);
            maps.insert(verse, std::move(tagged));
            continue;
        }
        const QString key = QStringList{source, bookId, QString::number(chapter), QString::number(verse)}.join(QLatin1Char('|'));
        // Nothing is awaited between this lookup and the use of `cached`, so no other task can
        // change the cache under the iterator. A missing book gives empty maps, and these are
        // cached as well.
        auto cached = _alignments.constFind(key);
        if (cached == _alignments.constEnd())
            cached = _alignments.insert(key, alignmentMapOf(book ? book->find(chapter, verse) : std::nullopt));
        maps.insert(verse, *cached);
    }
    co_return maps;
}

} // namespace lectorio
