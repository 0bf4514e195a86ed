/*
 * Finds the morphology of one word of a verse in the tagged text. The Strong's number is
 * normalized first, because it chooses the corpus and is the key the verse's tokens are matched
 * against. The tagged book is then awaited, the verse's tokens are filtered by number, and the
 * surface form settles which one is meant. Each step that finds nothing ends the search with no
 * parse.
 */
#include "features/reader_core/application/original_text/word_parse_lookup.h"

#include "services/bible/original_text/original_text_alignment.h"
#include "services/lexicon/index/lexeme_tagged_book.h"
#include "services/lexicon/morphology_decoder.h"
#include "services/word_study/tagged_text_service.h"

#include <tuple>

namespace lectorio {
namespace {

// Expects a number already normalized; only the token's side is normalized here. Tokens keep their
// order in the verse, which the fallback to the first one relies on.
QList<LexemeToken> parseCandidates(const QList<LexemeVerse> &verses, int chapter, int verse, const QString &strong)
{
    QList<LexemeToken> candidates;
    for (const LexemeVerse &tagged : verses) {
        if (tagged.chapter != chapter || tagged.verse != verse)
            continue;
        for (const LexemeToken &token : tagged.tokens) {
            const QString own = token.strong.trimmed();
            if (!token.morph.isEmpty() && !own.isEmpty() && normalizeAlignedStrong(own) == strong)
                candidates << token;
        }
    }
    return candidates;
}

LexemeToken pickCandidate(const QList<LexemeToken> &candidates, const QString &surface)
{
    if (!surface.trimmed().isEmpty()) {
        const QString wanted = TaggedTextService::normalizeAncient(surface.trimmed());
        for (const LexemeToken &token : candidates)
            if (TaggedTextService::normalizeAncient(token.displayForm()) == wanted)
                return token;
    }
    // No token matched the surface, or none was given. The list must not be empty; find returns
    // before the call when it is.
    return candidates.front();
}

} // namespace

QCoro::Task<std::optional<WordParse>> WordParseLookup::find(QString bookId, int chapter, QString surface,
                                                            QString strong, int verse, QString translationId)
{
    const QString trimmed = strong.trimmed();
    if (trimmed.isEmpty())
        co_return std::nullopt;
    const QString number = normalizeAlignedStrong(trimmed);
    if (number.isEmpty())
        co_return std::nullopt;
    // Has to come before the search, since the tagged verses are compared by the converted chapter
    // and verse.
    std::tie(chapter, verse) = commonVersePosition(translationId, bookId, chapter, verse);
    const QString corpus = number.startsWith(QLatin1Char('H')) ? QStringLiteral("TAHOT") : QStringLiteral("TAGNT");
    const QList<LexemeVerse> book = co_await LexemeTaggedBook::instance().book(bookId, corpus, std::nullopt);
    const QList<LexemeToken> candidates = parseCandidates(book, chapter, verse, number);
    if (candidates.isEmpty())
        co_return std::nullopt;
    const LexemeToken picked = pickCandidate(candidates, surface);
    const ParsedMorphology parsed = MorphologyDecoder::decode(picked.morph);
    if (parsed.pos == MorphPos::other)
        co_return std::nullopt;
    co_return WordParse{parsed, picked.displayForm(), picked.morph, std::nullopt};
}

} // namespace lectorio
