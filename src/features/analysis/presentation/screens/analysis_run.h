#pragma once

// Where one analysis of a weight view stands (running, finished with a result
// or an error, the partial answer streamed so far, its save), and the steps
// every weight view's run and save go through around its own work.

#include "features/analysis/presentation/widgets/analysis_save.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace lectorio {

// What a failed run shows: a state error's own message, else "Couldn't analyze this.".
[[nodiscard]] QString analysisFailureMessage(const std::exception &error);

template <typename Result> class AnalysisRun final {
public:
    [[nodiscard]] bool isLoading() const { return _loading; }
    [[nodiscard]] bool isFinished() const { return _finished; }
    // Finished, and not run again since: the result's views may show.
    [[nodiscard]] bool isSettled() const { return _finished && !_loading; }
    [[nodiscard]] const std::optional<QString> &error() const { return _error; }
    [[nodiscard]] const std::optional<Result> &partial() const { return _partial; }
    [[nodiscard]] const std::shared_ptr<const Result> &result() const { return _result; }
    [[nodiscard]] bool isSaved() const { return _saved; }
    // A run waits for the one under way; a save needs a result and is made once.
    [[nodiscard]] bool canRetry() const { return !_loading; }
    [[nodiscard]] bool canSave() const { return _result && !_saving && !_saved; }

    void start()
    {
        _loading = true;
        _error.reset();
        _partial.reset();
    }
    void takePartial(const Result &partial) { _partial = partial; }
    void succeed(const Result &result)
    {
        _finished = true;
        _result = std::make_shared<const Result>(result);
        _loading = false;
    }
    void fail(QString message)
    {
        _finished = true;
        _error = std::move(message);
        _loading = false;
    }
    void startSave() { _saving = true; }
    // The same analysis already stands in the study: nothing left to save.
    void markSavedWhen(bool alreadySaved) { _saved = _saved || alreadySaved; }
    void endSave(AnalysisSaveResult outcome)
    {
        _saving = false;
        _saved = outcome != AnalysisSaveResult::failed;
    }

private:
    bool _loading = true;
    bool _finished = false;
    std::optional<QString> _error;
    std::optional<Result> _partial;
    std::shared_ptr<const Result> _result;
    bool _saving = false;
    bool _saved = false;
};

// Where a view saves: the source passage its request names (a range study as its range),
// the note titled by `kind` and the source's label.
template <typename Request> AnalysisSaveTarget analysisSourceTarget(const Request &request, const QString &kind)
{
    return {.bookId = request.sourceBookId,
            .chapter = request.sourceChapter,
            .verse = request.sourceVerseStart,
            .verseEnd = request.sourceVerseEnd,
            .noteTitle = kind + QStringLiteral(" \u00B7 ") + request.sourceLabel,
            .translationId = request.translationId};
}

// One run of a view's analysis: the view shows its loading body, `produce`
// loads the texts and streams the answer (none when the view went meanwhile),
// then `settled` shows the result, or the view shows the failure.
template <typename Result, typename View>
QCoro::Task<> runAnalysis(QPointer<View> view, AnalysisRun<Result> View::*run,
                          std::type_identity_t<std::function<void(View &)>> rebuildBody,
                          std::type_identity_t<std::function<QCoro::Task<std::optional<Result>>()>> produce,
                          std::type_identity_t<std::function<void(View &, const Result &)>> settled)
{
    ((*view).*run).start();
    rebuildBody(*view);
    try {
        QCoro::Task<std::optional<Result>> producing = produce();
        const std::optional<Result> result = co_await std::move(producing);
        if (!view || !result)
            co_return;
        ((*view).*run).succeed(*result);
        settled(*view, *result);
    } catch (const std::exception &error) {
        if (view)
            ((*view).*run).fail(analysisFailureMessage(error));
    }
    if (view && ((*view).*run).error())
        rebuildBody(*view);
}

// A save of the view's result into Studies; the header shows how it ended.
template <typename Result, typename View>
QCoro::Task<> finishAnalysisSave(QPointer<View> view, AnalysisRun<Result> View::*run,
                                 QCoro::Task<AnalysisSaveResult> saving,
                                 std::type_identity_t<std::function<void(View &)>> rebuildHeader)
{
    const AnalysisSaveResult outcome = co_await std::move(saving);
    if (!view)
        co_return;
    ((*view).*run).endSave(outcome);
    rebuildHeader(*view);
}

} // namespace lectorio
