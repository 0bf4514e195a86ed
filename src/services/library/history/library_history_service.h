#pragma once

// Loads the three built-in history files once per process, each parsed on a
// worker, and keeps the result for every history view. A file that cannot be
// read or parsed leaves its shelf empty until the app restarts.

#include "services/library/history/library_history.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class LibraryHistoryService final {
public:
    LibraryHistoryService() = delete;
    // The one shared load: the first call starts it, later calls await the same result.
    static QCoro::Task<LibraryHistory> load();
};

// What the history views watch: the loaded history, or none while it loads.
class LibraryHistoryProvider final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static LibraryHistoryProvider &instance();

    // Starts the load when nothing has started it yet.
    void ensureLoading();
    [[nodiscard]] bool isLoading() const { return !_value.has_value(); }
    [[nodiscard]] const std::optional<LibraryHistory> &value() const { return _value; }
    // The loaded history, or the empty one while loading.
    [[nodiscard]] LibraryHistory current() const { return _value.value_or(LibraryHistory{}); }

    // Tests: a history in place of the built-in files (none: loading again).
    void setForTesting(std::optional<LibraryHistory> history);

signals:
    void changed();

private:
    LibraryHistoryProvider() = default;
    static QCoro::Task<> follow(LibraryHistoryProvider *self);

    std::optional<LibraryHistory> _value;
    bool _started = false;
};

} // namespace lectorio
