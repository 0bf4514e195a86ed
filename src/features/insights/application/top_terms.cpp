#include "features/insights/application/top_terms.h"

#include "services/lexicon/index/lexeme_index.h"
#include "services/lexicon/index/lexicon_finder_index.h"
#include "models/lexicon/lexicon_entry_record.h"
#include "services/lexicon/lexicon_strong_lookup.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr int kTopTermsMinInChapter = 2;
constexpr int kTopTermsMinInBook = 3;
constexpr int kTopTermsGlossLength = 28;

QString topTermTrimmed(const std::optional<QString> &text) { return text ? text->trimmed() : QString(); }

// A dictionary headword lists every spelling of the word ("kôl kôl"): a row
// names it by its first. The Hebrew headwords list theirs right to left
// ("מארה מאורה מאר מאור" beside "mâ'ôr mâ'ôr me'ôrâh me'ôrâh"), so theirs is
// the last, without the Latin marks some carry ("כּול כּלo").
QString firstSpelling(const std::optional<QString> &text, bool hebrew)
{
    const QStringList spellings = topTermTrimmed(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (spellings.isEmpty())
        return {};
    if (!hebrew)
        return spellings.first();
    QString spelling = spellings.last();
    spelling.removeIf([](QChar c) { return c.unicode() < 0x0250 && c.isLetter(); });
    return spelling.isEmpty() ? spellings.last() : spelling;
}

// Whether the dictionary's line reads as an etymology or a note rather than a
// gloss: "orderly arrangement, i.e. decoration", "certainly, or accordingly",
// "middle voice of a primary verb", "gods in the ordinary sense".
bool isDictionaryNote(const QString &gloss)
{
    static const QRegularExpression note(
        QStringLiteral("\\bi\\.e\\.|\\b(?:that is|properly|literally|figuratively|sense|voice|implication|or)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return note.match(gloss).hasMatch();
}

// A proper name as the KJV writes it ("Philip", "John"); not "LORD", which
// stands for the Name rather than spelling it.
bool isEnglishName(const QString &rendering)
{
    return !rendering.isEmpty() && rendering.front().isUpper() && rendering != rendering.toUpper();
}

// The word's English where the tagged text and the lexicon carry no gloss: the
// dictionary's line when it is a gloss, else the KJV's commonest rendering (an
// inflected form, "creepeth", so only then). A name is the KJV's name: the
// dictionary's line for it is its meaning ("fond of horses") or a Latin
// spelling ("Joannes").
QString finderGloss(const FinderLemma *finder)
{
    if (!finder)
        return {};
    const QString dictionary = finder->gloss.trimmed();
    const QString rendering = finder->renderings.value(QStringLiteral("kjv")).trimmed();
    if (rendering.isEmpty() || dictionary.isEmpty())
        return dictionary.isEmpty() ? rendering : dictionary;
    if (isEnglishName(rendering))
        return rendering;
    return dictionary.front().isUpper() || !isDictionaryNote(dictionary) ? dictionary : rendering;
}

// The tagged text's own counts of its corpus; a text that carries none (a
// pack made before they were, or by hand), and a scan by the KJV's numbers,
// is scored against the lexeme index, which counts the KJV's ties.
QCoro::Task<std::optional<CanonCounts>> canonCountsFor(QString corpus, TermNumbers numbers)
{
    QCoro::Task<TaggedCanonCountsPtr> loading = TaggedCanonCounts::load();
    const TaggedCanonCountsPtr table = co_await std::move(loading);
    if (const auto found = table->corpora.constFind(corpus);
        numbers == TermNumbers::taggedText && found != table->corpora.constEnd())
        co_return *found;
    QCoro::Task<LexemeIndexPtr> indexing = LexemeIndex::load();
    const LexemeIndexPtr index = co_await std::move(indexing);
    if (const auto found = index->corpora.constFind(corpus); found != index->corpora.constEnd())
        co_return CanonCounts::of(*found);
    co_return std::nullopt;
}

} // namespace

TopTermsService &TopTermsService::instance()
{
    static TopTermsService service;
    return service;
}

QList<RankedTerm> TopTermsService::candidates(InsightsRank rank, const InsightsScope &scope, const BookTermScan &scan,
                                              const CanonCounts *canon)
{
    const std::optional<int> &chapter = scope.chapter();
    const int words = chapter ? scan.wordsIn(*chapter) : scan.totalWords();
    if (words == 0)
        return {};
    const qint64 canonWords = canon ? canon->words : 0;
    QList<RankedTerm> kept;
    for (const TermScan &term : scan.terms()) {
        if (!scan.isContent(term))
            continue;
        int count = 0;
        if (chapter) {
            const auto found = term.byChapter.find(*chapter);
            count = found == term.byChapter.end() ? 0 : found->second;
        } else {
            count = term.total();
        }
        if (count < (chapter ? kTopTermsMinInChapter : kTopTermsMinInBook))
            continue;
        double score = count;
        if (rank == InsightsRank::distinctive) {
            const int occurrences = canon ? canon->of(term.strong) : 0;
            if (occurrences <= 0 || canonWords == 0)
                continue;
            score = std::log2((double(count) / words) / (double(occurrences) / double(canonWords)));
            if (!(score > 0))
                continue;
            score *= std::sqrt(double(count));
        }
        kept.push_back({count, score, &term});
    }
    std::stable_sort(kept.begin(), kept.end(), [](const RankedTerm &a, const RankedTerm &b) { return a.score > b.score; });
    if (kept.size() > kLimit)
        kept.resize(kLimit);
    return kept;
}

QString TopTermsService::shortGloss(const QString &gloss)
{
    static const QRegularExpression cut(QStringLiteral("[;,(]"));
    QString text = gloss;
    const int at = int(text.indexOf(cut));
    if (at >= 0)
        text.truncate(at);
    text = text.trimmed();
    if (text.size() <= kTopTermsGlossLength)
        return text;
    // Cut at the last word that fits with the ellipsis, never inside a word.
    const qsizetype space = text.lastIndexOf(QLatin1Char(' '), kTopTermsGlossLength - 1);
    text.truncate(space > 0 ? space : kTopTermsGlossLength - 1);
    return text.trimmed() + QChar(0x2026);
}

TopTerm TopTermsService::term(const RankedTerm &ranked, double reference, const std::optional<LexiconEntryRecord> &entry,
                              const FinderLemma *finder)
{
    const TermScan &scan = *ranked.term;
    const bool hebrew = scan.strong.startsWith(QLatin1Char('H'));
    const QString lemma = entry ? firstSpelling(entry->lemma, hebrew) : QString();
    const QString transliteration = entry ? firstSpelling(entry->transliteration, false) : QString();
    QString gloss = !scan.gloss.isEmpty() ? scan.gloss : entry ? topTermTrimmed(entry->gloss) : QString();
    if (gloss.isEmpty())
        gloss = finderGloss(finder);
    // A term counted by the KJV's numbers has no form of its own: the dictionary's.
    const QString form = scan.form.isEmpty() && finder ? finder->lemma : scan.form;
    const QString translit = scan.transliteration.isEmpty() && finder ? finder->translit : scan.transliteration;
    return {.strong = scan.strong,
            .lemma = lemma.isEmpty() ? form : lemma,
            .transliteration = transliteration.isEmpty() ? translit : transliteration,
            .gloss = shortGloss(gloss),
            .count = ranked.count,
            .share = reference == 0 ? 0.0 : ranked.score / reference * 100};
}

QCoro::Task<QList<TopTerm>> TopTermsService::rank(InsightsRank rank, InsightsScope scope, LexiconStrongLookup *lexicon)
{
    QCoro::Task<BookTermScan> loading = BookTermScan::load(scope.bookId());
    const BookTermScan scan = co_await std::move(loading);
    if (scan.isEmpty())
        co_return QList<TopTerm>();
    QCoro::Task<std::optional<CanonCounts>> counting = canonCountsFor(scan.source(), scan.numbers());
    const std::optional<CanonCounts> canon = co_await std::move(counting);
    const QList<RankedTerm> kept = candidates(rank, scope, scan, canon ? &*canon : nullptr);
    if (kept.isEmpty())
        co_return QList<TopTerm>();
    const double reference = kept.front().score;
    QSet<QString> keys;
    for (const RankedTerm &ranked : kept)
        keys.insert(ranked.term->strong);
    QCoro::Task<LexiconFinderIndexPtr> finding = LexiconFinderIndex::loadLemmas(keys);
    const LexiconFinderIndexPtr finder = co_await std::move(finding);
    QList<TopTerm> terms;
    for (const RankedTerm &ranked : kept) {
        std::optional<LexiconEntryRecord> entry;
        if (lexicon) {
            try {
                QCoro::Task<std::optional<LexiconEntryRecord>> lookup = lexicon->lookupByStrong(ranked.term->strong);
                entry = co_await std::move(lookup);
            } catch (...) {
            }
        }
        terms.push_back(term(ranked, reference, entry, finder ? finder->lemma(ranked.term->strong) : nullptr));
    }
    co_return terms;
}

} // namespace lectorio
