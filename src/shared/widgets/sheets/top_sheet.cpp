/*
 * Slides a sheet down from the top edge over a dimming barrier that fills the overlay host. One
 * animation value from 0 to 1 drives both the sheet's position and the dimming, and closing runs
 * it backwards. The barrier owns the sheet, holds the keyboard focus while it is up and deletes
 * itself after the slide out.
 */
#include "shared/widgets/sheets/top_sheet.h"

#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/shell/app_root_overlay.h"
#include "theme/app_colors.h"
#include "theme/motion.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace lectorio {

namespace {

constexpr int kSheetMs = 240;
constexpr double kMaxHeightFraction = 0.7;

class TopSheetBarrier final : public QWidget {
public:
    TopSheetBarrier(QWidget *host, QWidget *body, const QString &label) : QWidget(host), _sheet(new QWidget(this))
    {
        setObjectName(QStringLiteral("TopSheetBarrier"));
        setAccessibleName(label);
        _sheet->setObjectName(QStringLiteral("TopSheet"));
        auto *layout = flushColumn(_sheet);
        layout->addWidget(body);
        _slide = new QVariantAnimation(this);
        _slide->setStartValue(0.0);
        _slide->setEndValue(1.0);
        _slide->setDuration(kSheetMs);
        _slide->setEasingCurve(easeOutCubicCurve());
        connect(_slide, &QVariantAnimation::valueChanged, this, [this] { place(); });
        // The animation also finishes after sliding in; only the end of a closing run may tear the
        // barrier down.
        connect(_slide, &QVariantAnimation::finished, this, [this] {
            if (_closing)
                finish();
        });
        setGeometry(host->rect());
        host->installEventFilter(this);
        place();
        // It holds the keys while it shows, so that Escape reaches it, and gives them back as it goes.
        _focusBefore = QApplication::focusWidget();
        setFocusPolicy(Qt::ClickFocus);
        show();
        raise();
        setFocus(Qt::PopupFocusReason);
        _slide->start();
    }

    [[nodiscard]] QWidget *sheet() const { return _sheet; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 0, int(255 * 0.45 * _slide->currentValue().toDouble())));
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        // Presses that the sheet's content leaves unhandled arrive here too, so the position
        // decides: within the sheet's rectangle nothing closes.
        if (!_sheet->geometry().contains(event->position().toPoint()))
            close();
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape && !event->modifiers()) {
            close();
            return;
        }
        QWidget::keyPressEvent(event);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            place();
        }
        return false;
    }

private:
    void close()
    {
        if (_closing)
            return;
        _closing = true;
        // Turning the direction lets a close during the slide in go back from where the sheet
        // stands; from rest, start() begins at the far end.
        _slide->setDirection(QAbstractAnimation::Backward);
        _slide->start();
    }

    void finish()
    {
        // Asked before the focus is released and the barrier hidden, as both change the answer. If
        // the keys have moved elsewhere meanwhile, they stay there.
        const bool heldTheKeys = hasFocus() || isAncestorOf(QApplication::focusWidget());
        releaseFocusWithin(this);
        hide();
        if (heldTheKeys && _focusBefore && _focusBefore->isVisible())
            _focusBefore->setFocus(Qt::PopupFocusReason);
        deleteLater();
    }

    void place()
    {
        // In a host 800 high the sheet gets at most 560, however much its content asks for.
        const int maxHeight = int(height() * kMaxHeightFraction);
        const int wanted = std::min(maxHeight, std::max(_sheet->sizeHint().height(), _sheet->minimumSizeHint().height()));
        const double t = _slide->currentValue().toDouble();
        // At 0 the sheet lies wholly above the edge, at 1 it rests at y = 0; a 400 high sheet at
        // 0.25 stands at -300.
        const int y = int((t - 1.0) * wanted);
        _sheet->setGeometry(0, y, width(), wanted);
        QPainterPath path;
        // The rounded shape starts 20 above the sheet, which puts its upper corners out of sight
        // and leaves only the lower two round.
        path.addRoundedRect(QRectF(0, -20, width(), wanted + 20), 20, 20);
        _sheet->setMask(QRegion(path.toFillPolygon().toPolygon()));
        fillBackground(*_sheet, AppColors::background());
        update();
    }

    QWidget *_sheet;
    QVariantAnimation *_slide;
    QPointer<QWidget> _focusBefore;
    bool _closing = false;
};

} // namespace

QWidget *showTopSheet(QWidget *context, const std::function<QWidget *()> &builder, const QString &barrierLabel)
{
    if (!context || !builder)
        return nullptr;
    QWidget *host = overlayHostOf(context);
    auto *barrier = new TopSheetBarrier(host, builder(), barrierLabel);
    // The returned sheet belongs to the barrier and goes with it after closing, so a caller that
    // keeps it needs a guarded pointer.
    return barrier->sheet();
}

} // namespace lectorio
