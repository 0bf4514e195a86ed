/*
 * Paints a gradient strip as a child of the rail it covers and follows the rail's size through an
 * event filter. over() does the whole set-up; a strip made by the constructor alone gets only its
 * width.
 */
#include "features/analyze/presentation/widgets/analyze_edge_fade.h"

#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

namespace lectorio {

AnalyzeEdgeFade::AnalyzeEdgeFade(int width, QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedWidth(width);
}

AnalyzeEdgeFade *AnalyzeEdgeFade::over(QWidget *rail, int width)
{
    auto *fade = new AnalyzeEdgeFade(width, rail);
    rail->installEventFilter(fade);
    // On a rail 300 wide, a strip of 44 starts at 256.
    fade->setGeometry(rail->width() - width, 0, width, rail->height());
    fade->raise();
    return fade;
}

bool AnalyzeEdgeFade::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends the resize event after the size has changed, so the rail's width is already the new
    // one. The event is passed on, and the rail still handles it.
    if (watched == parent() && event->type() == QEvent::Resize) {
        const auto *rail = static_cast<QWidget *>(watched);
        setGeometry(rail->width() - width(), 0, width(), rail->height());
        raise();
    }
    return QWidget::eventFilter(watched, event);
}

void AnalyzeEdgeFade::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, width(), 0);
    // Read at each paint, so a changed page colour shows with the next repaint.
    const QColor page = AppColors::background();
    gradient.setColorAt(0, withAlpha(page, 0));
    gradient.setColorAt(1, page);
    painter.fillRect(rect(), gradient);
}

} // namespace lectorio
