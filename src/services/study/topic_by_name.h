#pragma once

// Topics from names and suggestions: a name typed by the user or proposed
// by the AI is found in the store ignoring case (a built-in topic also by its
// built-in name, however the user renamed it), else created with a colour
// drawn from it; and the suggestion service's answer as the views show it.

#include "models/analysis/analysis_suggestions.h"
#include "models/study/topic.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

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

// The topic a name means: the first named so ignoring case, else the built-in
// topic whose built-in name it is, whatever the user has called it since.
[[nodiscard]] std::optional<Topic> topicNamed(const QList<Topic> &topics, const QString &name);
// The names a topic answers to, lower-cased: its own and, for a built-in one, its built-in name.
[[nodiscard]] QSet<QString> topicNameKeys(const Topic &topic);
// The topics the names mean, each once, in the names' order; a name meaning none is left out.
[[nodiscard]] QList<Topic> topicsNamed(const QList<Topic> &topics, const QStringList &names);
// Each name as the topic it means is called now; a name meaning none stays as it is.
[[nodiscard]] QStringList topicNamesAsShown(const QList<Topic> &topics, const QStringList &names);

// The id of topicNamed(`name`), else of the topic `addTopic` creates for it;
// none when the store is gone.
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
