#pragma once

// What the verse sheet's and the range sheet's topics share for attaching a
// topic: the rule that turns a typed or suggested name into a topic and
// hands its id to the host, and the card of AI topic suggestions for a verse
// (whose state the host keeps, so the card survives the host's rebuilds).

#include "models/analysis/analysis_suggestions.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class BibleJsonService;
class BibleStudyStore;

// Attaches a topic id to the host's passage.
using TopicAssign = std::function<QCoro::Task<>(QString topicId)>;

// Finds the topic named `name` ignoring case or creates it (colour from its
// name), then runs the host's assign with its id.
QCoro::Task<> addTopicByName(QPointer<BibleStudyStore> store, QString name, std::optional<QString> description,
                             TopicAssign assign);

struct TopicAiSuggestionsVerse {
    QString bookId;
    QString bookName;
    int chapter = 1;
    int verse = 1;
    QString translationId;
};

// idle, loading, failed (an error message) or answered (suggestions).
class TopicAiSuggestionsState final : public QObject {
    Q_OBJECT
public:
    // Filled at once from the suggestion service's memory when it holds the verse.
    TopicAiSuggestionsState(TopicAiSuggestionsVerse verse, BibleJsonService &text, QObject *parent = nullptr);

    // "John 3:16": what the suggestions are asked and kept for.
    [[nodiscard]] QString reference() const;
    [[nodiscard]] bool loading() const { return _loading; }
    [[nodiscard]] const std::optional<QString> &error() const { return _error; }
    [[nodiscard]] const QList<TopicSuggestion> &suggestions() const { return _suggestions; }

    void suggest();

Q_SIGNALS:
    void changed();

private:
    friend QCoro::Task<> askTopicSuggestions(QPointer<TopicAiSuggestionsState> state);

    TopicAiSuggestionsVerse _verse;
    BibleJsonService &_text;
    bool _loading = false;
    std::optional<QString> _error;
    QList<TopicSuggestion> _suggestions;
};

// The "AI-suggested" card: asks on "Suggest topics", shows the suggestions
// whose names are not present as chips that add them.
class TopicAiSuggestions final : public QWidget {
    Q_OBJECT
public:
    using Add = std::function<void(const QString &name, const std::optional<QString> &description)>;

    TopicAiSuggestions(TopicAiSuggestionsState &state, QSet<QString> namesPresent, Add onAdd,
                       QWidget *parent = nullptr);

    // The header's "Refresh", or null.
    [[nodiscard]] QWidget *refreshLink() const { return _refresh; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();
    [[nodiscard]] QWidget *buildBody();

    QPointer<TopicAiSuggestionsState> _state;
    QSet<QString> _namesPresent;
    Add _onAdd;
    QWidget *_header = nullptr;
    QWidget *_refresh = nullptr;
    QWidget *_body = nullptr;
};

} // namespace lectorio
