/*
 * Finds the group of originals that a lexeme shares an English word with. Curated theme sets are
 * tried first, and the finder index is loaded only when none of them serves. The computed route
 * goes from the lexeme to its top rendering, from there back to the numbers behind that English
 * word, and then to chips under a generated header. Either way, a group is returned only with at
 * least two chips.
 */
#include "features/lexicon/application/lexeme_peer_group.h"

#include "services/lexicon/index/lexicon_finder_index.h"

namespace lectorio {
namespace {

// The lexeme first, then each principal rendering's number, at most six per language.
QStringList computedPeers(const QString &strong, const QList<EnglishRendering> &renderings)
{
    QStringList peers{strong};
    // The lexeme itself takes a place in its own language, so a Hebrew one leaves room for five
    // more Hebrew and six Greek numbers.
    int hebrew = isHebrewStrong(strong) ? 1 : 0;
    int greek = 1 - hebrew;
    for (const EnglishRendering &rendering : renderings) {
        // A reference, so that the increment below reaches the right counter. Numbers are taken in
        // the order of the search result, which decides who gets in before the limit.
        int &languageCount = isHebrewStrong(rendering.strong) ? hebrew : greek;
        if (rendering.count < kPrincipalRenderingCount || languageCount >= LexemePeerGroup::kMaxPerLanguage)
            continue;
        // Skips repeats and the lexeme itself without using up a place.
        if (!peers.contains(rendering.strong)) {
            peers.push_back(rendering.strong);
            ++languageCount;
        }
    }
    return peers;
}

LexiconThemeSet computedPeerSet(const QString &rendering, qsizetype chipCount)
{
    return {.id = QStringLiteral("computed:") + rendering,
            .title = QStringLiteral("Your Bible also calls these “") + rendering + QStringLiteral("”"),
            .subtitle = QStringLiteral("One English word standing in for several originals"),
            .blurb = QString::number(chipCount) + QStringLiteral(" originals arrive in your Bible as the one English word \"") +
                     rendering + QStringLiteral("\". What separates them is where and how often each is actually used.")};
}

} // namespace

QCoro::Task<std::optional<ResolvedThemeSet>> LexemePeerGroup::resolve(QString strong, QString translationId)
{
    QCoro::Task<LexemeIndexPtr> loadingIndex = LexemeIndex::load();
    const LexemeIndexPtr index = co_await std::move(loadingIndex);
    QCoro::Task<LexemeCopyPtr> loadingCopy = LexemeCopy::load();
    const LexemeCopyPtr copy = co_await std::move(loadingCopy);

    // The first suitable set in the built-in order wins. A set that holds the lexeme but resolves
    // to fewer than two chips is passed over, and the search goes on.
    for (const LexiconThemeSet &set : builtInLexiconThemeSets()) {
        if (!set.strongs.contains(strong))
            continue;
        QCoro::Task<QList<LexemeChip>> resolving = resolveChips(set.strongs, index, copy);
        QList<LexemeChip> chips = co_await std::move(resolving);
        if (chips.size() > 1)
            co_return ResolvedThemeSet{set, std::move(chips)};
    }

    QCoro::Task<LexiconFinderIndexPtr> loadingFinder = LexiconFinderIndex::load();
    const LexiconFinderIndexPtr finder = co_await std::move(loadingFinder);
    const std::optional<QString> rendering = finder->topRenderingFor(strong, translationId);
    if (!rendering || rendering->isEmpty())
        co_return std::nullopt;
    const QStringList peers = computedPeers(strong, finder->searchEnglish(*rendering, translationId));
    if (peers.size() < 2)
        co_return std::nullopt;
    QCoro::Task<QList<LexemeChip>> resolving = resolveChips(peers, index, copy);
    QList<LexemeChip> chips = co_await std::move(resolving);
    // Tested again on the chips, because the size of the number list alone doesn't settle how many
    // were resolved.
    if (chips.size() < 2)
        co_return std::nullopt;
    // Built before the chips are moved out, since the blurb states their count.
    LexiconThemeSet header = computedPeerSet(*rendering, chips.size());
    co_return ResolvedThemeSet{std::move(header), std::move(chips)};
}

} // namespace lectorio
