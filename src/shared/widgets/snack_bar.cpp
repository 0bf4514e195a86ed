/*
 * Shows one message bar near the bottom of its host and lets a coroutine wait for its end.
 * showSnackBar dismisses the bar it finds over the window, builds the new one around a shared
 * outcome object, starts a timer and suspends until that object signals settled. The timer, a
 * newer bar and the destructor all end in tellGone.
 */
#include "shared/widgets/snack_bar.h"

#include "shared/widgets/app_root_overlay.h"
#include "shared/widgets/box_shadow.h"
#include "shared/widgets/kit_text.h"
#include "shared/widgets/modal_bottom_sheet.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

#include <qcoro/qcorosignal.h>

#include <algorithm>

namespace lectorio {

namespace {

constexpr int kSnackPadX = 16;
constexpr int kSnackPadY = 14;

KitTextStyle snackTextStyle() { return {.font = kitFont(14), .colour = [] { return legibleOn(AppColors::text()); }}; }

} // namespace

SnackBar::SnackBar(QString message, QWidget *host, std::shared_ptr<ModalSheetOutcome> gone)
    : QWidget(host), _message(std::move(message)), _gone(std::move(gone))
{
    setObjectName(QStringLiteral("SnackBar"));
    setAccessibleName(_message);
    host->installEventFilter(this);
    place();
    show();
    raise();
}

SnackBar::~SnackBar() { tellGone(); }

void SnackBar::tellGone()
{
    // Emptying the member before the signal keeps it to one emission, and the local copy holds the
    // outcome alive while its slots run, even if the resumed coroutine drops its own.
    if (const std::shared_ptr<ModalSheetOutcome> gone = std::exchange(_gone, nullptr))
        Q_EMIT gone->settled();
}

void SnackBar::dismiss()
{
    // A hidden bar that still holds an outcome must go on and answer it.
    if (isHidden() && !_gone)
        return;
    // Hidden first, so shownOver skips this bar although it stays a child until deleteLater takes
    // effect.
    hide();
    tellGone();
    deleteLater();
}

SnackBar *SnackBar::shownOver(QWidget *context)
{
    for (SnackBar *bar : context->window()->findChildren<SnackBar *>())
        if (!bar->isHidden())
            return bar;
    return nullptr;
}

QSize SnackBar::sizeHint() const
{
    const int host = parentWidget() ? parentWidget()->width() : kMaxWidth;
    // A host 1000 wide gives 560; one 400 wide gives 368, leaving 16 on each side.
    const int width = std::max(0, std::min(kMaxWidth, host - 2 * kMargin));
    return {width, KitText::heightFor(_message, snackTextStyle(), width - 2 * kSnackPadX) + 2 * kSnackPadY};
}

void SnackBar::place()
{
    const QSize size = sizeHint();
    const QWidget *host = parentWidget();
    setGeometry((host->width() - size.width()) / 2, host->height() - kMargin - size.height(), size.width(),
                size.height());
}

bool SnackBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return false;
}

void SnackBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(rect().toRectF(), CornerRadii::all(8)), AppColors::text());
    const KitTextStyle style = snackTextStyle();
    painter.setFont(style.font);
    painter.setPen(style.colour());
    painter.drawText(rect().adjusted(kSnackPadX, kSnackPadY, -kSnackPadX, -kSnackPadY),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, _message);
}

QCoro::Task<> showSnackBar(QPointer<QWidget> context, QString message, std::chrono::milliseconds duration)
{
    if (!context)
        co_return;
    if (SnackBar *previous = SnackBar::shownOver(context))
        previous->dismiss();
    auto gone = std::make_shared<ModalSheetOutcome>();
    auto *bar = new SnackBar(std::move(message), overlayHostOf(context), gone);
    // With the bar as context, its destruction also cancels the timer.
    QTimer::singleShot(duration, bar, &SnackBar::dismiss);
    co_await qCoro(gone.get(), &ModalSheetOutcome::settled);
}

} // namespace lectorio
