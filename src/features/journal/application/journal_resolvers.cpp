/*
 * Links a sermon's words and topics to pages of the app. Words go through the finder, and the
 * first lemma that fits the word's language is kept. Topics are compared as sets of significant
 * words, built by the same function for both sides so that they can be matched directly. Results
 * line up with the input by position, and the route methods turn a match into a path.
 */
#include "features/journal/application/journal_resolvers.h"

#include "services/lexicon/index/lexicon_explorer_service.h"
#include "services/lexicon/index/lexicon_finder_service.h"
#include "utils/uri_encoding.h"

#include <QSet>

#include <algorithm>
#include <utility>

namespace lectorio {
namespace {

using JournalWordSet = QSet<QString>;

struct JournalResolverRules final {
    // Takes the lexeme by value so that it lives in the coroutine's own frame across the await.
    static QCoro::Task<std::optional<FinderLemma>> _resolve(JournalLexeme lexeme)
    {
        QCoro::Task<QList<FinderLemma>> finding = LexiconFinderService::instance().original(lexeme.word);
        const QList<FinderLemma> lemmas = co_await std::move(finding);
        const auto hebrew = [](const FinderLemma &lemma) { return lemma.strong.startsWith(QLatin1Char('H')); };
        // Keeps the finder's order and has no fallback to another language: a Greek word whose
        // lemmas all have H numbers stays without a lemma.
        const auto first = [&lemmas](auto &&accept) -> std::optional<FinderLemma> {
            const auto found = std::find_if(lemmas.cbegin(), lemmas.cend(), accept);
            return found == lemmas.cend() ? std::nullopt : std::optional<FinderLemma>(*found);
        };
        switch (lexeme.language) {
        case LexemeLanguage::greek:
            co_return first([&hebrew](const FinderLemma &lemma) { return !hebrew(lemma); });
        // Strong's numbering puts Aramaic words among the H numbers, so both languages share one
        // test.
        case LexemeLanguage::hebrew:
        case LexemeLanguage::aramaic:
            co_return first(hebrew);
        case LexemeLanguage::unknown:
            break;
        }
        co_return lemmas.isEmpty() ? std::nullopt : std::optional<FinderLemma>(lemmas.constFirst());
    }

    // Lower-cased words of a-z and 0-9 without the stop words, each less one final "s".
    static JournalWordSet _significantWords(const QString &text)
    {
        static const QSet<QString> stopWords{QStringLiteral("the"), QStringLiteral("a"),    QStringLiteral("an"),
                                             QStringLiteral("of"),  QStringLiteral("with"), QStringLiteral("in")};
        QString lower = text.toLower();
        // Other characters become spaces instead of vanishing, so "faith/works" gives two words
        // and not "faithworks".
        for (QChar &c : lower)
            if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u' '))
                c = u' ';
        JournalWordSet words;
        for (QString word : lower.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // Stop words are tested before the final "s" is cut. "The Fruits of the Spirit" ends
            // as "fruit" and "spirit".
            if (stopWords.contains(word))
                continue;
            if (word.endsWith(QLatin1Char('s')))
                word.chop(1);
            words.insert(word);
        }
        return words;
    }
};

struct JournalTopicCandidate {
    // Points into the caller's topic list, which has to outlive the candidate.
    const Topic *topic;
    JournalWordSet words;
};

std::optional<Topic> matchJournalTopic(const JournalWordSet &words, const QList<JournalTopicCandidate> &candidates)
{
    // Every set contains the empty one, so without this check a topic of stop words alone would
    // match the largest candidate.
    if (words.isEmpty())
        return std::nullopt;
    const JournalTopicCandidate *match = nullptr;
    for (const JournalTopicCandidate &candidate : candidates) {
        // An exact match wins at once, even over a larger partial match found earlier.
        if (candidate.words == words)
            return *candidate.topic;
        // Either set may hold the other. For "prayer fasting", a topic "Prayer" (1 word) loses to
        // "Prayer fasting giving" (3 words); among equal sizes the first stays.
        const bool contains = candidate.words.contains(words) || words.contains(candidate.words);
        if (contains && (!match || candidate.words.size() > match->words.size()))
            match = &candidate;
    }
    return match ? std::optional<Topic>(*match->topic) : std::nullopt;
}

} // namespace

std::optional<QString> ResolvedJournalLexeme::route() const
{
    if (!lemma)
        return std::nullopt;
    return QStringLiteral("/lexicon/") + encodeUriComponent(LexiconExplorerService::displayStrong(lemma->strong));
}

std::optional<QString> ResolvedJournalTopic::route() const
{
    if (!match)
        return std::nullopt;
    return QStringLiteral("/topics/") + encodeUriComponent(match->id);
}

QCoro::Task<QList<ResolvedJournalLexeme>> resolveJournalLexemes(QList<JournalLexeme> lexemes)
{
    QList<ResolvedJournalLexeme> resolved;
    resolved.reserve(lexemes.size());
    for (JournalLexeme &lexeme : lexemes) {
        QCoro::Task<std::optional<FinderLemma>> resolving = JournalResolverRules::_resolve(lexeme);
        std::optional<FinderLemma> lemma = co_await std::move(resolving);
        // The lexeme is moved only now, after _resolve has worked on its own copy.
        resolved.push_back({std::move(lexeme), std::move(lemma)});
    }
    co_return resolved;
}

QList<ResolvedJournalTopic> resolveJournalTopics(const QList<JournalTopic> &topics, const QList<Topic> &userTopics)
{
    QList<JournalTopicCandidate> candidates;
    // A name with no significant words is left out, since its empty set would be held by every
    // journal topic.
    for (const Topic &topic : userTopics)
        if (JournalWordSet words = JournalResolverRules::_significantWords(topic.name); !words.isEmpty())
            candidates.push_back({&topic, std::move(words)});
    QList<ResolvedJournalTopic> resolved;
    resolved.reserve(topics.size());
    for (const JournalTopic &topic : topics)
        resolved.push_back({topic, matchJournalTopic(JournalResolverRules::_significantWords(topic.topic), candidates)});
    return resolved;
}

} // namespace lectorio
