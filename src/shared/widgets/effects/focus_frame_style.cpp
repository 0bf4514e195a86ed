/*
 * Wraps the application's style in a proxy that skips the focus frame of a widget whose window has
 * a FocusRing, and passes everything else on.
 */
#include "shared/widgets/effects/focus_frame_style.h"

#include "shared/widgets/effects/focus_ring.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

namespace lectorio {
namespace {

class RingMarkedStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        // The ring counts even while hidden, but only as a direct child of the window; without a
        // widget the base style draws the frame.
        if (element == PE_FrameFocusRect && widget
            && widget->window()->findChild<FocusRing *>(QString(), Qt::FindDirectChildrenOnly))
            return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

} // namespace

void leaveFocusFramesToTheRing()
{
    QStyle *style = QApplication::style();
    if (dynamic_cast<RingMarkedStyle *>(style))
        return;
    QApplication::setStyle(new RingMarkedStyle(QStyleFactory::create(style->name())));
}

} // namespace lectorio
