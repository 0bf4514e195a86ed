#pragma once

// What stands in place of Analyze content whose load failed: the line
// "Couldn't load Analyze." and a "Retry" button that starts a new load.

#include <QWidget>

#include <functional>

namespace lectorio {

class AnalyzeLoadFailure final : public QWidget {
    Q_OBJECT
public:
    explicit AnalyzeLoadFailure(std::function<void()> onRetry, QWidget *parent = nullptr);

    [[nodiscard]] static QString message() { return QStringLiteral("Couldn't load Analyze."); }
    [[nodiscard]] QWidget *retryButton() const { return _retry; }

private:
    QWidget *_retry;
};

} // namespace lectorio
