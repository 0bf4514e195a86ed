/*
 * Debounces input and runs the supplied search, with a serial number deciding whether a finished
 * search may still publish its results.
 */
#include "features/ai_chat/application/assistant_suggestion_query.h"

#include "utils/async.h"

namespace lectorio {

AssistantSuggestionQuery::AssistantSuggestionQuery(Search search, QObject *parent)
    : QObject(parent), _search(std::move(search))
{
    _debounce.setSingleShot(true);
    _debounce.setInterval(kDebounceMs);
    connect(&_debounce, &QTimer::timeout, this, [this] { startDetached(run(this, _query, ++_runs)); });
}

void AssistantSuggestionQuery::setInput(const QString &input)
{
    const QString query = input.trimmed().toLower();
    if (query == _query)
        return;
    _query = query;
    // Restarting the timer on each change means only a pause in typing starts a search.
    _debounce.stop();
    if (!query.isEmpty()) {
        _debounce.start();
        return;
    }
    // Searches still running must not bring their results back.
    ++_runs;
    if (!_results.isEmpty()) {
        _results = {};
        Q_EMIT resultsChanged();
    }
}

QCoro::Task<> AssistantSuggestionQuery::run(QPointer<AssistantSuggestionQuery> self, QString query, int serial)
{
    AssistantSearchResults results = co_await self->_search(query);
    // The object may be gone after the await, so self is tested first. If run 3 ends after run 4
    // began, 3 differs from _runs and is dropped.
    if (!self || serial != self->_runs)
        co_return;
    self->_results = std::move(results);
    Q_EMIT self->resultsChanged();
}

} // namespace lectorio
