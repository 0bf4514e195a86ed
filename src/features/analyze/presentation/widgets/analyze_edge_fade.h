#pragma once

// A fade over the right edge of a horizontal rail, from the page colour at 0 %
// to the opaque page colour; touches pass through to the rail.

#include <QWidget>

namespace lectorio {

class AnalyzeEdgeFade final : public QWidget {
    Q_OBJECT
public:
    explicit AnalyzeEdgeFade(int width = 44, QWidget *parent = nullptr);

    // Lays it over the right edge of `rail`, full height, and keeps it there.
    static AnalyzeEdgeFade *over(QWidget *rail, int width = 44);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace lectorio
