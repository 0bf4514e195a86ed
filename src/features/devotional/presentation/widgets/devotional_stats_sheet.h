#pragma once

// The streak's sheet: the month calendar, the streak figures and the
// by-step report of the last thirty days.

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QScrollArea;

namespace lectorio {

class DevotionalStreakStore;

// The sheet's scrolling column, as tall as its content.
class DevotionalStatsSheetContent final : public QWidget {
    Q_OBJECT
public:
    DevotionalStatsSheetContent(const DevotionalStreakStore &streak, int done, int total, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *column() const { return _column; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    // No layout of its own, so that the sheet asks this widget for its height.
    void resizeEvent(QResizeEvent *event) override;

private:
    QScrollArea *_scroll;
    QWidget *_column;
};

// Done and total are today's level-1 progress. Completes when the sheet closes.
QCoro::Task<> showDevotionalStatsSheet(QPointer<QWidget> context, int done, const DevotionalStreakStore &streak,
                                       int total);

} // namespace lectorio
