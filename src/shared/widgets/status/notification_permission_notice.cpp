/*
 * Builds a notice from a title, a wrapping message and one hand-painted button, on a rounded
 * surface it paints itself, and shows it in a barrier dialog. A tap on the button runs the
 * callback given to the notice, which closes the dialog, while the coroutine waits on that dialog.
 */
#include "shared/widgets/status/notification_permission_notice.h"

#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

// Measuring and painting both take the font from here, so the width reserved for the label fits
// what is drawn.
QFont noticeActionFont() { return kitFont(14, 600); }

class NoticeTextButton final : public TapSurface {
public:
    NoticeTextButton(QString label, std::function<void()> onTap) : TapSurface(std::move(onTap)), _label(std::move(label))
    {
        setObjectName(QStringLiteral("NoticeAction"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setSemantics(this, _label, true);
        setAccessibleName(_label);
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        // The label is centred, so the 24 px become 12 on each side: a label 50.3 px wide asks for
        // 75.
        return {int(std::ceil(QFontMetricsF(noticeActionFont()).horizontalAdvance(_label) + 24)), 40};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        if (isPressed())
            painter.fillPath(roundedPath(rect().toRectF(), CornerRadii::all(20)), withAlpha(AppColors::text(), 0.08));
        painter.setFont(noticeActionFont());
        painter.setPen(AppColors::textMuted());
        painter.drawText(rect(), Qt::AlignCenter, _label);
    }

private:
    QString _label;
};

} // namespace

NotificationPermissionNotice::NotificationPermissionNotice(std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NotificationPermissionNotice"));
    auto *layout = paddedColumn(this, QMargins(24, 24, 24, 16), 16);
    layout->addWidget(new KitText(QStringLiteral("Notifications are off"), {.font = kitFont(20, 700), .colour = &AppColors::text}));
    layout->addWidget(new KitText(
        QStringLiteral("Your device has notifications turned off for Lectorio, and it only offers to ask once. Your choices "
                       "are saved \u2014 turn notifications on in system settings and they will start arriving."),
        {.font = kitFont(14), .colour = &AppColors::textSecondary, .lineHeight = 1.4}));
    auto *actions = new QHBoxLayout;
    // The stretch takes the spare width first, which pushes the button to the end of the row.
    actions->addStretch(1);
    auto *notNow = new NoticeTextButton(QStringLiteral("Not now"), std::move(onClose));
    _actions.append(notNow);
    actions->addWidget(notNow);
    // The row had no parent widget until now; joining the column hands its button to the notice,
    // which then owns it.
    layout->addLayout(actions);
}

// The message wraps, so a narrower notice is taller; the layout's total includes the margins as
// well as the rows.
int NotificationPermissionNotice::heightForWidth(int width) const { return layout()->totalHeightForWidth(width); }

void NotificationPermissionNotice::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.fillPath(roundedPath(rect().toRectF(), CornerRadii::all(28)), AppColors::surface());
}

QCoro::Task<> showNotificationPermissionNotice(QPointer<QWidget> context)
{
    std::function<QWidget *(BarrierDialog &)> builder = [](BarrierDialog &dialog) -> QWidget * {
        // The callback lives in a button inside the dialog, so it holds a guarded pointer: once
        // the dialog is destroyed the pointer is null and a tap does nothing, where a captured
        // reference would dangle.
        const QPointer<BarrierDialog> owner(&dialog);
        return new NotificationPermissionNotice([owner] { if (owner) owner->close(); });
    };
    BarrierDialogOptions options{.maxWidth = 400, .inset = 40};
    co_await showBarrierDialog(context, std::move(builder), std::move(options));
}

} // namespace lectorio
