/*
 * Shows one message bar at a time over a window and keeps it off the panel of an open sheet or
 * dialog. Both show functions dismiss the bar in place before they build a new one on the overlay
 * host. The bar positions itself through place(), again whenever the host or the watched panel
 * changes, and every way of ending it passes through tellGone(), which wakes the coroutine in
 * showSnackBar if there is one.
 */
#include "shared/widgets/sheets/snack_bar.h"

#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/sheets/modal_overlay.h"
#include "shared/widgets/shell/app_root_overlay.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr int kSnackPadX = 16;
constexpr int kSnackPadY = 14;

constexpr int kSnackDismissSize = 28;
constexpr int kSnackDismissIconSize = 18;
constexpr int kSnackDismissGap = 10;
constexpr int kSnackButtonPadX = 8;

// The bar is filled with the app's text colour, so its own text needs a colour legible on that,
// not the usual one.
KitTextStyle snackTextStyle() { return {.font = kitFont(14), .colour = [] { return legibleOn(AppColors::text()); }}; }
QFont snackActionFont() { return kitFont(14, 600); }

// The close button before the message: an icon in the bar's text colour.
class SnackDismissButton final : public TapSurface {
public:
    SnackDismissButton(std::function<void()> onTap, QWidget *parent) : TapSurface(std::move(onTap), parent)
    {
        setFixedSize(kSnackDismissSize, kSnackDismissSize);
        setToolTip(QStringLiteral("Dismiss"));
        setSemantics(this, QStringLiteral("Dismiss"), true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        paintIcon(painter, rect().toRectF(), QStringLiteral("close"), std::nullopt, snackTextStyle().colour(),
                  kSnackDismissIconSize);
    }
};

// The action at the bar's end, as a text button.
class SnackActionButton final : public TapSurface {
public:
    SnackActionButton(QString label, std::function<void()> onTap, QWidget *parent)
        : TapSurface(std::move(onTap), parent), _label(std::move(label))
    {
        const QFontMetricsF metrics(snackActionFont());
        // The width is rounded up so the last letter isn't cut: a label 33.2 wide gives 34 + 2 * 8
        // = 50.
        setFixedSize(int(std::ceil(metrics.horizontalAdvance(_label))) + 2 * kSnackButtonPadX, 36);
        setSemantics(this, _label, true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(snackActionFont());
        painter.setPen(snackTextStyle().colour());
        painter.drawText(rect(), Qt::AlignCenter, _label);
    }

private:
    QString _label;
};

} // namespace

SnackBar::SnackBar(QString message, QWidget *host, std::shared_ptr<ModalSheetOutcome> gone, SnackBarOptions options)
    : QWidget(host), _message(std::move(message)), _gone(std::move(gone)), _bottomClearance(options.bottomClearance)
{
    setObjectName(QStringLiteral("SnackBar"));
    setAccessibleName(_message);
    if (options.dismissButton)
        _dismissButton = new SnackDismissButton([this] { dismiss(); }, this);
    if (options.action) {
        auto onPressed = options.action->onPressed;
        _actionButton = new SnackActionButton(options.action->label,
                                              [this, onPressed] {
                                                  // The bar goes first, so an action that shows a new
                                                  // bar doesn't find this one still up. dismiss()
                                                  // deletes later, which keeps this button and its
                                                  // handler alive while the action runs.
                                                  dismiss();
                                                  if (onPressed)
                                                      onPressed();
                                              },
                                              this);
    }
    host->installEventFilter(this);
    // The buttons must exist by now: place() measures the bar through sizeHint(), which takes
    // their widths off the text.
    place();
    show();
    raise();
}

SnackBar::~SnackBar() { tellGone(); }

void SnackBar::tellGone()
{
    // The member is emptied before the signal goes out, so a second call, from a listener or the
    // destructor, finds nothing to tell; the local copy keeps the outcome alive during the emit.
    if (const std::shared_ptr<ModalSheetOutcome> gone = std::exchange(_gone, nullptr))
        Q_EMIT gone->settled();
}

void SnackBar::dismiss()
{
    // A hidden bar is finished only when nobody is left to answer; one hidden in another way while
    // still awaited goes on and tells its outcome.
    if (isHidden() && !_gone)
        return;
    hide();
    tellGone();
    deleteLater();
}

SnackBar *SnackBar::shownOver(QWidget *context)
{
    // Dismissed bars stay children of the window until the event loop deletes them, so hidden ones
    // are passed over.
    for (SnackBar *bar : context->window()->findChildren<SnackBar *>())
        if (!bar->isHidden())
            return bar;
    return nullptr;
}

QRect SnackBar::messageRect() const
{
    // With a close button the text starts at 8 + 28 + 10 = 46, without one at 16. sizeHint() uses
    // the same insets; change both together or the text wraps differently from what was measured.
    const int left = _dismissButton ? kSnackButtonPadX + kSnackDismissSize + kSnackDismissGap : kSnackPadX;
    const int right = _actionButton ? kSnackButtonPadX + _actionButton->width() + kSnackButtonPadX : kSnackPadX;
    return rect().adjusted(left, kSnackPadY, -right, -kSnackPadY);
}

QSize SnackBar::sizeHint() const
{
    const int host = parentWidget() ? parentWidget()->width() : kMaxWidth;
    // A host 400 wide gives a bar of 400 - 2 * 16 = 368; from 592 on it stays at 560.
    const int width = std::max(0, std::min(kMaxWidth, host - 2 * kMargin));
    const int left = _dismissButton ? kSnackButtonPadX + kSnackDismissSize + kSnackDismissGap : kSnackPadX;
    const int right = _actionButton ? kSnackButtonPadX + _actionButton->width() + kSnackButtonPadX : kSnackPadX;
    const int text = KitText::heightFor(_message, snackTextStyle(), std::max(0, width - left - right));
    // With a button the content counts as at least 28 high, so a one-line bar is 28 + 2 * 14 = 56,
    // room enough for the action button's 36.
    return {width, std::max(text, _dismissButton || _actionButton ? kSnackDismissSize : 0) + 2 * kSnackPadY};
}

void SnackBar::layoutButtons()
{
    if (_dismissButton)
        _dismissButton->move(kSnackButtonPadX, (height() - kSnackDismissSize) / 2);
    if (_actionButton)
        _actionButton->move(width() - kSnackButtonPadX - _actionButton->width(), (height() - _actionButton->height()) / 2);
}

QRect snackBarPlace(const QSize &host, const QSize &bar, int bottomClearance, const QRect &panel)
{
    const int x = (host.width() - bar.width()) / 2;
    const QRect foot(QPoint(x, host.height() - SnackBar::kMargin - bottomClearance - bar.height()), bar);
    // An empty panel means none is open. A panel the bar would not touch leaves it at the foot.
    if (panel.isEmpty() || !foot.intersects(panel))
        return foot;
    // QRect's bottom() is the last row inside, hence the + 1. Without a bottom clearance a bar
    // that hits the panel never fits below it; this case serves bars lifted by one.
    const int below = panel.bottom() + 1 + SnackBar::kMargin;
    if (below + bar.height() <= host.height() - SnackBar::kMargin)
        return {QPoint(x, below), bar};
    // In a host 600 high, a 56 high bar would stand at 528; a panel from 200 to 539 under it sends
    // it to 200 - 16 - 56 = 128. A panel starting at 50 would give -22, so the bar stops at 16.
    const int above = panel.top() - SnackBar::kMargin - bar.height();
    return {QPoint(x, std::max(SnackBar::kMargin, above)), bar};
}

QWidget *SnackBar::openPanel() const
{
    const QObjectList siblings = parentWidget()->children();
    // Qt keeps raised children last in the list, so walking backwards meets the topmost overlay
    // first. One that is closing no longer counts, and the bar may take its room.
    for (auto it = siblings.crbegin(); it != siblings.crend(); ++it) {
        const auto *overlay = qobject_cast<const ModalOverlay *>(*it);
        if (overlay && overlay->isVisible() && !overlay->closing())
            return overlay->panel();
    }
    return nullptr;
}

void SnackBar::place()
{
    QWidget *panel = openPanel();
    // The event filter moves along with the panel, so that only the one now kept clear of triggers
    // a new placement.
    if (panel != _keptClearOf) {
        if (_keptClearOf)
            _keptClearOf->removeEventFilter(this);
        _keptClearOf = panel;
        if (panel)
            panel->installEventFilter(this);
    }
    QWidget *host = parentWidget();
    // The panel sits inside its overlay, so its corner is mapped into the host's coordinates,
    // those the bar is placed in.
    const QRect clearOf = panel ? QRect(panel->mapTo(host, QPoint(0, 0)), panel->size()) : QRect();
    setGeometry(snackBarPlace(host->size(), sizeHint(), _bottomClearance, clearOf));
    layoutButtons();
}

bool SnackBar::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((watched == parentWidget() && type == QEvent::Resize)
        || (watched == _keptClearOf && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Hide)))
        place();
    // The bar only listens; returning false lets the host and the panel handle their events as
    // usual.
    return false;
}

void SnackBar::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.fillPath(roundedPath(rect().toRectF(), CornerRadii::all(8)), AppColors::text());
    const KitTextStyle style = snackTextStyle();
    painter.setFont(style.font);
    painter.setPen(style.colour());
    painter.drawText(messageRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, _message);
}

SnackBar *showSnackBarUntilDismissed(QWidget *context, QString message, SnackBarOptions options)
{
    if (!context)
        return nullptr;
    if (SnackBar *previous = SnackBar::shownOver(context))
        previous->dismiss();
    return new SnackBar(std::move(message), overlayHostOf(context), {}, std::move(options));
}

QCoro::Task<> showSnackBar(QPointer<QWidget> context, QString message, std::chrono::milliseconds duration,
                           SnackBarOptions options)
{
    if (!context)
        co_return;
    if (SnackBar *previous = SnackBar::shownOver(context))
        previous->dismiss();
    // The coroutine and the bar share the outcome, so the signal's sender still exists when the
    // bar is torn down first.
    auto gone = std::make_shared<ModalSheetOutcome>();
    auto *bar = new SnackBar(std::move(message), overlayHostOf(context), gone, std::move(options));
    // With the bar as its context, the timer does nothing once the bar has been deleted.
    QTimer::singleShot(duration, bar, &SnackBar::dismiss);
    co_await qCoro(gone.get(), &ModalSheetOutcome::settled);
}

} // namespace lectorio
