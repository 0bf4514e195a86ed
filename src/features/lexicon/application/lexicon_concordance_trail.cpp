/*
 * Turns the word page's concordance list into a trail that opens on the tapped verse. The listed
 * rows become trail verses that seed the store, along with a heading, a return route and a total.
 * When the list is not narrowed and the dossier has stats, the store also gets a pager that loads
 * further rows by offset and limit.
 */
#include "features/lexicon/application/lexicon_concordance_trail.h"

#include "services/lexicon/index/lexeme_stats.h"
#include "features/lexeme_analysis/application/lexicon_concordance.h"

namespace lectorio {
namespace {

QList<ConcordanceTrailVerse> lexiconTrailVerses(const QList<LexemeOccurrence> &rows, const LexiconBookNames &names)
{
    QList<ConcordanceTrailVerse> verses;
    verses.reserve(rows.size());
    for (const LexemeOccurrence &row : rows)
        verses.append({row.bookId, names.nameOf(row.bookId), row.chapter, row.verse, row.english});
    return verses;
}

} // namespace

void startLexiconConcordanceTrail(ConcordanceTrailStore &store, const LexiconConcordanceTrailInputs &inputs)
{
    ConcordanceTrailStore::Pager pager;
    // The query knows books but no cell or rendering filter, so paging a narrowed list would bring
    // back verses that the filter had removed.
    if (!inputs.narrowed && inputs.dossier.stats) {
        QStringList books = inputs.dossier.stats->attestedBookIds();
        // A filter on a book where the lexeme is not attested gives an empty book list, not the
        // full one.
        if (inputs.bookFilter)
            books = books.contains(*inputs.bookFilter) ? QStringList{*inputs.bookFilter} : QStringList{};
        LexiconConcordanceQuery query{.source = inputs.dossier.stats->corpus.name,
                                      .strongNumber = inputs.dossier.strong,
                                      .bookIds = books,
                                      .translationId = inputs.translationId};
        // The pager is used after this call returns, so it captures copies, not references into
        // inputs.
        pager = [query, names = inputs.names](int offset, int limit) -> QCoro::Task<QList<ConcordanceTrailVerse>> {
            LexiconConcordanceQuery page = query;
            page.offset = offset;
            page.limit = limit;
            QCoro::Task<QList<LexemeOccurrence>> loading = LexiconConcordance::instance().load(page);
            const QList<LexemeOccurrence> rows = co_await std::move(loading);
            co_return lexiconTrailVerses(rows, names);
        };
    }
    ConcordanceTrail trail{.headword = inputs.dossier.headword(),
                           .strong = inputs.dossier.displayStrong(),
                           .returnRoute = QStringLiteral("/lexicon/") + inputs.dossier.strong,
                           .returnLabel = QStringLiteral("the Lexicon"),
                           .total = inputs.narrowed ? std::optional<int>(int(inputs.listed.size())) : inputs.verseTotal};
    if (inputs.bookFilter)
        trail.scopeLabel = inputs.names.nameOf(*inputs.bookFilter);
    // Matched by book, chapter and verse; a tapped verse that is not listed starts the trail at 0.
    int start = 0;
    for (int i = 0; i < inputs.listed.size(); ++i) {
        const LexemeOccurrence &row = inputs.listed[i];
        if (row.bookId == inputs.tapped.bookId && row.chapter == inputs.tapped.chapter &&
            row.verse == inputs.tapped.verse) {
            start = i;
            break;
        }
    }
    store.start(start, std::move(pager), std::move(trail), lexiconTrailVerses(inputs.listed, inputs.names));
}

} // namespace lectorio
