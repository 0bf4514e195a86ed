#pragma once

// What the trivia screens read: the canon, the bank's index and headings as
// shared, memoised loads with change signals; the progress store; and the
// paths tab's mode, remembered device-wide under "study_paths_mode".

#include "features/paths/application/paths_mode.h"
#include "features/paths/application/trivia_bank.h"
#include "services/bible/bible_canon.h"
#include "utils/memo_cell.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace lectorio {

class PreferenceStore;
class TriviaProgressStore;

class TriviaProviders final : public QObject {
    Q_OBJECT
public:
    explicit TriviaProviders(QObject *parent = nullptr);
    ~TriviaProviders() override;

    [[nodiscard]] static TriviaProviders &instance();

    MemoCell<QList<CanonBook>> &canon() { return *_canon; }
    MemoCell<TriviaIndex> &index() { return *_index; }
    MemoCell<TriviaHeadings> &headings() { return *_headings; }

private:
    std::unique_ptr<MemoCell<QList<CanonBook>>> _canon;
    std::unique_ptr<MemoCell<TriviaIndex>> _index;
    std::unique_ptr<MemoCell<TriviaHeadings>> _headings;
};

[[nodiscard]] MemoCell<QList<CanonBook>> &triviaCanonProvider();
[[nodiscard]] MemoCell<TriviaIndex> &triviaIndexProvider();
[[nodiscard]] MemoCell<TriviaHeadings> &triviaHeadingsProvider();
// Reading a cell starts its load; its readers hear the result through its signal.
template <typename T> QCoro::Task<> touchTriviaCell(QPointer<MemoCell<T>> cell)
{
    if (!cell)
        co_return;
    try {
        auto reading = cell->get();
        (void)co_await std::move(reading);
    } catch (...) {
        // The cell keeps the error; its readers show what they can.
    }
}

// Calls rebuild whenever the index, the canon or the headings change, for
// as long as the receiver lives, and starts their loads.
void watchTriviaSources(QObject *receiver, const std::function<void()> &rebuild);

// The process's store; one not yet loaded starts its load without waiting.
[[nodiscard]] TriviaProgressStore &triviaProgressStoreProvider();

// The mode of the paths tab: trivia unless the device remembered catechism.
class PathsModeProvider final : public QObject {
    Q_OBJECT
public:
    static inline const QString kModeKey = QStringLiteral("study_paths_mode");

    // Reads the stored mode now, so no later read can undo a switch. No
    // store means the boot's store.
    explicit PathsModeProvider(PreferenceStore *store = nullptr, QObject *parent = nullptr);

    [[nodiscard]] PathsMode mode() const { return _mode; }
    void setMode(PathsMode mode);

Q_SIGNALS:
    void changed();

private:
    PathsMode _mode = PathsMode::trivia;
};

[[nodiscard]] PathsModeProvider &pathsModeProvider();
// Stores the mode's name under "study_paths_mode"; a null store is the boot's.
void rememberPathsMode(PathsMode mode, PreferenceStore *store = nullptr);

} // namespace lectorio
