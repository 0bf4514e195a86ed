#pragma once

// The row writes a store starts without waiting: each failure is logged
// under the store's tag, and the store can tell whether any is still running.

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

namespace lectorio {

class PathsRemoteWork final {
public:
    explicit PathsRemoteWork(QString logTag) : _logTag(std::move(logTag)) {}

    void start(QCoro::Task<> work);
    [[nodiscard]] bool pending() const { return *_running > 0; }

private:
    QString _logTag;
    // Shared with the running work, which may outlive the store.
    std::shared_ptr<int> _running = std::make_shared<int>(0);
};

} // namespace lectorio
