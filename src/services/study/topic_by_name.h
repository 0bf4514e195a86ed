#pragma once

// Topics from names and suggestions: a name typed by the user or proposed
// by the AI is found in the store ignoring case, else created with a colour
// drawn from it; and the suggestion service's answer as the views show it.

#include "models/analysis/analysis_suggestions.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class BibleStudyStore;

// The verse sheet's colour for a new topic: a 31-bit hash of the name's
// UTF-16 units picks one of eight colours; "" gives "#E74C3C".
[[nodiscard]] QString topicColorFor(const QString &name);
// The add-reference panel's own palette, same hash; "" gives "#60A5FA".
[[nodiscard]] QString referenceTopicColorFor(const QString &name);

using TopicColorRule = QString (*)(const QString &name);

// The id of the first topic named `name` ignoring case, else of the topic
// `addTopic` creates for it; none when the store is gone.
QCoro::Task<std::optional<QString>> findOrAddTopicNamed(QPointer<BibleStudyStore> store, QString name,
                                                        std::optional<QString> description, TopicColorRule colourFor);

// What asking the suggestion service came to: its suggestions, or the
// message to show (a state error's own, else "Couldn't get suggestions.").
struct TopicSuggestionsAnswer {
    std::optional<QList<TopicSuggestion>> suggestions;
    QString failure;
};

QCoro::Task<TopicSuggestionsAnswer> askTopicSuggestionService(QString reference, QString text);

} // namespace lectorio
