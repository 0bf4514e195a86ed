/*
 * Shows one report window at a time by watching its member of the billing family and replacing the
 * widget under the picker when that member's fetch ends. Choosing another window swaps both the
 * picker and the watch. The button, a pull at the top and the error panel's retry all lead to
 * refresh(), which only invalidates the current key; the watch's callback then does the drawing.
 * Pulls are measured by filtering the scroll viewport's events.
 */
#include "features/admin/presentation/screens/admin_billing_screen.h"

#include "features/admin/presentation/widgets/admin_billing_body.h"
#include "features/admin/presentation/widgets/admin_onboarding_funnel_rows.h"
#include "features/admin/presentation/widgets/admin_window_picker.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/shell/drawer_utility_scaffold.h"
#include "shared/widgets/status/loading_ring.h"

#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace lectorio {

// The reports pointer is dereferenced at once, so it must not be null.
AdminBillingScreen::AdminBillingScreen(std::shared_ptr<AdminProviders> reports, QPointer<Router> router, QWidget *parent)
    : QWidget(parent), _reportsOwner(std::move(reports)), _reports(*_reportsOwner)
{
    setObjectName(QStringLiteral("AdminBillingScreen"));
    auto *column = new QWidget;
    _column = flushColumn(column, 16);
    _refresh = new RoundIconButton(QStringLiteral("refresh"), 22, 44, QStringLiteral("Refresh"), true, [this] { refresh(); });
    _refresh->setObjectName(QStringLiteral("adminRefresh"));
    _scaffold = new DrawerUtilityScaffold({.title = QStringLiteral("Admin Dashboard"),
                                           .child = column,
                                           .trailing = _refresh,
                                           .router = std::move(router)});
    auto *page = flushColumn(this);
    page->addWidget(_scaffold);
    _scaffold->scrollArea()->viewport()->installEventFilter(this);
    rebuildPicker();
    watchWindow();
}

// Left to QWidget's destructor, the children would go only after this class's members, and so
// after the caches had been released.
AdminBillingScreen::~AdminBillingScreen()
{
    // Bodies (the shown one and any awaiting deletion) watch the report caches: gone before them.
    qDeleteAll(findChildren<AdminBillingBody *>());
}

QScrollArea *AdminBillingScreen::scrollArea() const { return _scaffold->scrollArea(); }

void AdminBillingScreen::setWindowHours(qint64 hours)
{
    // Choosing the window already shown keeps its watch and sends no request.
    if (hours == _hours)
        return;
    _hours = hours;
    rebuildPicker();
    watchWindow();
}

// Refreshing again before an answer comes sends another request, and only the latest one's answer
// is kept.
void AdminBillingScreen::refresh() { _reports.billing.invalidate(_hours); }

void AdminBillingScreen::rebuildPicker()
{
    // A click reaches this from inside the old picker's own callback, so that picker has to
    // survive until the call returns.
    auto *picker = new AdminWindowPicker(_hours, [this](qint64 hours) { setWindowHours(hours); });
    replaceLayoutWidget(*_column, _picker, picker);
    _picker = picker;
}

void AdminBillingScreen::watchWindow()
{
    // The window left behind is dropped first, so coming back to it asks again.
    _watch.reset();
    _watch = _reports.billing.watch(_hours, [this] { showState(); });
    // The callback comes only when a fetch ends, so the state known now is drawn here: the ring,
    // for a window just asked for.
    showState();
}

void AdminBillingScreen::showState()
{
    const ReportState<AdminBillingSnapshot> &state = _watch->state();
    QWidget *next = nullptr;
    // Failure is tested first because a failed refresh leaves the earlier value in place beside
    // it. The next success clears the failure and brings the body back.
    if (state.failure)
        next = new AdminErrorPanel(state.failure, [this] { refresh(); });
    else if (state.value) {
        next = new AdminBillingBody(*state.value, &_reports);
        // A refreshed report keeps the funnel rows the operator opened.
        if (qobject_cast<AdminBillingBody *>(_state))
            carryOpenFunnelRows(*_state, *next);
    } else {
        next = new QWidget;
        auto *centred = new QVBoxLayout(next);
        centred->setContentsMargins(0, 48, 0, 48);
        centred->addWidget(new LoadingRing, 0, Qt::AlignCenter);
    }
    // The old widget must stay until here, since its open rows are read just above.
    replaceLayoutWidget(*_column, _state, next);
    _state = next;
    Q_EMIT stateShown();
}

void AdminBillingScreen::pull(double distance)
{
    // After a refresh the total is hugely negative, so the rest of the same gesture cannot reach
    // the threshold again until eventFilter sets it back to 0.
    _pulled += distance;
    if (_pulled < kPullToRefresh)
        return;
    // The pull ends at once: it does not wait for the answer.
    _pulled = -1e9;
    refresh();
}

bool AdminBillingScreen::eventFilter(QObject *watched, QEvent *event)
{
    const QScrollBar *bar = scrollArea()->verticalScrollBar();
    const bool atTop = bar->value() == bar->minimum();
    switch (event->type()) {
    case QEvent::Wheel: {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        // Pixel distances are used when the device gives them. Otherwise a wheel notch, 120 units
        // of angle, counts as 48 pixels: the first notch at the top gives 48, the second 96, which
        // passes 64 and refreshes.
        const double up = wheel->pixelDelta().isNull() ? wheel->angleDelta().y() / 120.0 * 48 : wheel->pixelDelta().y();
        if (atTop && up > 0)
            pull(up);
        else
            _pulled = 0;
        // A plain wheel reports no phases, so each of its events also counts as an end. Only a
        // spent pull is cleared; a partial one is kept for the next notch to add to.
        if (wheel->phase() == Qt::ScrollEnd || wheel->phase() == Qt::NoScrollPhase) {
            if (_pulled < 0)
                _pulled = 0;
        }
        break;
    }
    case QEvent::MouseButtonPress:
        // A drag that starts further down the list has no start point, so it cannot refresh even
        // if it reaches the top.
        _dragStart = atTop ? std::optional(static_cast<QMouseEvent *>(event)->position()) : std::nullopt;
        _pulled = 0;
        break;
    case QEvent::MouseMove:
        if (_dragStart && atTop) {
            const double down = static_cast<QMouseEvent *>(event)->position().y() - _dragStart->y();
            // The distance is measured from the press, not from the last move, so it is handed
            // over whole once it is long enough. The test on _pulled allows one refresh per press.
            if (down > 0 && _pulled >= 0 && down >= kPullToRefresh)
                pull(down);
        }
        break;
    case QEvent::MouseButtonRelease:
        _dragStart.reset();
        _pulled = 0;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace lectorio
