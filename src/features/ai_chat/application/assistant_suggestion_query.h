#pragma once

// The local matches under the assistant's input: the trimmed, lower-cased
// input searched 350 ms after the last change; an emptied input clears the
// matches at once, and a result that a newer search overtook is dropped.

#include "features/ai_chat/application/assistant_search.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace lectorio {

class AssistantSuggestionQuery final : public QObject {
    Q_OBJECT
public:
    static constexpr int kDebounceMs = 350;
    using Search = std::function<QCoro::Task<AssistantSearchResults>(QString query)>;

    explicit AssistantSuggestionQuery(Search search, QObject *parent = nullptr);

    void setInput(const QString &input);
    [[nodiscard]] const QString &query() const { return _query; }
    [[nodiscard]] const AssistantSearchResults &results() const { return _results; }
    [[nodiscard]] int runs() const { return _runs; }

Q_SIGNALS:
    void resultsChanged();

private:
    static QCoro::Task<> run(QPointer<AssistantSuggestionQuery> self, QString query, int serial);

    Search _search;
    QTimer _debounce;
    QString _query;
    AssistantSearchResults _results;
    int _runs = 0;
};

} // namespace lectorio
