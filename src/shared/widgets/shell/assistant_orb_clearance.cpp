/*
 * Widens the right margin of a row's layout by as much as the launcher orb reaches into the row,
 * and takes that widening back when the orb is out of the way. An event filter on the row measures
 * again whenever the row is shown, resized, moved or reparented.
 */
#include "shared/widgets/shell/assistant_orb_clearance.h"

#include "shared/widgets/shell/assistant_orb_metrics.h"
#include "shared/widgets/shell/shell_layout.h"

#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace lectorio {
namespace {

// Owned by the row it watches, so it needs no other owner and goes with it.
class OrbClearanceKeeper final : public QObject {
public:
    explicit OrbClearanceKeeper(QWidget &row) : QObject(&row), _row(&row)
    {
        row.installEventFilter(this);
        apply();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A window resized across the desktop width brings the orb or takes it away.
        const QEvent::Type type = event->type();
        if (watched == _row
            && (type == QEvent::Show || type == QEvent::Resize || type == QEvent::Move || type == QEvent::ParentChange))
            apply();
        return QObject::eventFilter(watched, event);
    }

private:
    // How far the orb reaches into the row from its right end.
    [[nodiscard]] int orbRoom() const
    {
        if (!_row->isVisible() || useDesktopShell(ShellMetrics::of(_row)))
            return 0;
        const QWidget *top = _row->window();
        const QPoint topLeft = _row->mapTo(top, QPoint(0, 0));
        const int orbBottom = AssistantOrbMetrics::kEdge + AssistantOrbMetrics::kDiameter;
        if (topLeft.y() >= orbBottom || topLeft.y() + _row->height() <= 0)
            return 0;
        // With the row ending 16 px from the window's right edge, 62 - 16 = 46 px are needed; from
        // 62 px on, none.
        const int toWindowRight = top->width() - (topLeft.x() + _row->width());
        return std::max(0, AssistantOrbMetrics::kTrailingClearance - toWindowRight);
    }

    void apply()
    {
        QLayout *layout = _row ? _row->layout() : nullptr;
        if (!layout)
            return;
        const int room = orbRoom();
        // Leaving an unchanged margin alone keeps a resize caused by the layout from setting off
        // further rounds.
        if (room == _added)
            return;
        QMargins margins = layout->contentsMargins();
        // Only the keeper's own share is swapped: a right margin of 8 becomes 54 with 46 px of
        // room and returns to 8 at 0.
        margins.setRight(margins.right() - _added + room);
        _added = room;
        layout->setContentsMargins(margins);
    }

    QPointer<QWidget> _row;
    int _added = 0;
};

} // namespace

void keepClearOfAssistantOrb(QWidget &row) { new OrbClearanceKeeper(row); }

} // namespace lectorio
