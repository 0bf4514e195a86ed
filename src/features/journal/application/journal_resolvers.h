#pragma once

// A sermon's words matched to the lexicon finder's lemmas and its topics to
// the user's study topics, so that each can open its page. Order is kept and
// nothing is dropped: an item without a match has none.

#include "features/journal/domain/journal_lexeme.h"
#include "features/journal/domain/journal_topic.h"
#include "services/lexicon/index/lexicon_finder_index.h"
#include "models/study/topic.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

struct ResolvedJournalLexeme final {
    JournalLexeme lexeme;
    std::optional<FinderLemma> lemma;

    // "/lexicon/G26"; none without a lemma.
    [[nodiscard]] std::optional<QString> route() const;
};

struct ResolvedJournalTopic final {
    JournalTopic topic;
    std::optional<Topic> match;

    // "/topics/<id>"; none without a match.
    [[nodiscard]] std::optional<QString> route() const;
};

// Asks the finder for each word in turn, one after another.
QCoro::Task<QList<ResolvedJournalLexeme>> resolveJournalLexemes(QList<JournalLexeme> lexemes);
// The topic of the same significant words, else the largest one whose words
// hold or are held by the journal topic's.
[[nodiscard]] QList<ResolvedJournalTopic> resolveJournalTopics(const QList<JournalTopic> &topics,
                                                               const QList<Topic> &userTopics);

} // namespace lectorio
