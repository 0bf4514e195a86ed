/*
 * Holds the chat panel in a widget of fixed width and paints the card behind it. Whether the theme
 * has a gradient is read once, at construction, and _floating then chooses margins, corners and
 * border. resizeEvent() and paintEvent() both start from cardRect(), which keeps the panel aligned
 * with the painted card.
 */
#include "features/ai_chat/presentation/widgets/desktop_assistant_panel.h"

#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "theme/app_colors.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace lectorio {
namespace {

// A fully transparent scaffold would leave the card without a fill, so the background colour
// stands in for it.
QColor dockedAssistantFill()
{
    const QColor scaffold = AppColors::scaffold();
    return scaffold.alpha() == 0 ? AppColors::background() : scaffold;
}

} // namespace

DesktopAssistantPanel::DesktopAssistantPanel(AiChatPanelServices services, std::function<void()> onClose,
                                             QWidget *parent)
    : QWidget(parent), _floating(AppColors::gradient().has_value()), _onClose(onClose)
{
    setObjectName(QStringLiteral("DesktopAssistantPanel"));
    setFixedWidth(kWidth);
    // The initialiser list has already copied onClose into _onClose, so moving it away here still
    // leaves Escape a callback.
    _panel = new AiChatPanel(std::move(services), {.inSheet = false, .onClose = std::move(onClose)}, this);
}

void DesktopAssistantPanel::keyPressEvent(QKeyEvent *event)
{
    // Escape from anywhere in the panel (its field included) puts it away, as its close button does.
    if (event->key() == Qt::Key_Escape && _onClose) {
        // Keeps the key from travelling on to the parent widgets.
        event->accept();
        _onClose();
        return;
    }
    QWidget::keyPressEvent(event);
}

QRect DesktopAssistantPanel::cardRect() const
{
    // Of the 380 px, floating leaves a card 348 wide and the flush form 368, its gap on the left
    // only.
    if (_floating)
        return rect().adjusted(kFloatingMargin, kFloatingMargin, -kFloatingMargin, -kFloatingMargin);
    return rect().adjusted(kFlushGap, 0, 0, 0);
}

void DesktopAssistantPanel::resizeEvent(QResizeEvent *)
{
    const QRect card = cardRect();
    // Inside the border and clear of the rounded corners' curve.
    const int inset = _floating ? 2 : 1;
    // Floating, the panel gives up 2 px at each side and 14, half the radius, at top and bottom,
    // leaving it 344 wide; flush, it gives up 1 px at each side.
    _panel->setGeometry(card.adjusted(inset, _floating ? kFloatingRadius / 2 : 0, -inset,
                                      _floating ? -kFloatingRadius / 2 : 0));
}

void DesktopAssistantPanel::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF card(cardRect());
    const double radius = _floating ? kFloatingRadius : 0;
    // Painted before the fill, which then covers the part of the shadow under the card.
    paintBoxShadows(painter, card, CornerRadii::all(radius), {BoxShadow{QColor(0, 0, 0, 33), {0, 16}, 28, 0}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(dockedAssistantFill());
    painter.drawRoundedRect(card, radius, radius);
    if (_floating) {
        painter.setPen(QPen(QColor(255, 255, 255, 77), 2));
        painter.setBrush(Qt::NoBrush);
        // Moved in by half the 2 px pen, so the border's outer edge meets the card's.
        painter.drawRoundedRect(card.adjusted(1, 1, -1, -1), radius, radius);
    } else {
        painter.setPen(QPen(AppColors::border(), 1));
        // Half a pixel in, the 1 px line fills the card's first column instead of straddling its
        // edge.
        painter.drawLine(card.topLeft() + QPointF(0.5, 0), card.bottomLeft() + QPointF(0.5, 0));
    }
}

} // namespace lectorio
