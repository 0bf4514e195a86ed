/*
 * Paints an overlay in which two labelled pills are joined by a connector, followed by a badge. A
 * single animation controller drives it: each value repaints the widget, and paintEvent derives
 * the connector's progress and the badge's reveal from that value. When the value reaches 1, a
 * rest timer starts, and its end calls onDone. Positions are worked out afresh on each paint, from
 * top to bottom, so a resize needs no handling of its own.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_connection_animation.h"

#include "features/ai_chat/application/assistant_visual_timing.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace lectorio {
namespace {

constexpr double kConnectorWidth = 44;
constexpr double kConnectorHeight = 52;

// A label's pill: surface, primary border at half strength, 14/10 inset.
QRectF paintConnectionPill(QPainter &painter, double centreX, double top, double maxWidth, const QString &label)
{
    // Draws the pill and returns its box, whose bottom tells the caller where the next part
    // starts.
    const QFont font = kitFont(14, 700);
    const QFontMetricsF metrics(font);
    // Measures the wrapped text in the width left by the 14 px insets; the 1000 is just ample
    // height for measuring. A text of 100 by 17 gives a pill of 128 by 37.
    const QRectF textBox = metrics.boundingRect(QRectF(0, 0, maxWidth - 28, 1000), Qt::TextWordWrap | Qt::AlignCenter, label);
    const QRectF pill(centreX - (textBox.width() + 28) / 2, top, textBox.width() + 28, textBox.height() + 20);
    painter.setPen(QPen(withAlpha(AppColors::primary(), 0.5), 1));
    painter.setBrush(AppColors::surface());
    painter.drawRoundedRect(pill.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.setFont(font);
    painter.setPen(AppColors::text());
    painter.drawText(pill.adjusted(14, 10, -14, -10), Qt::TextWordWrap | Qt::AlignCenter, label);
    return pill;
}

} // namespace

void paintConnector(QPainter &painter, const QRectF &box, double progress, const QColor &colour)
{
    painter.setPen(Qt::NoPen);
    // Dots sit at sixths of the height, which leaves equal gaps above the first and below the
    // last. In a box 52 high they are about 8.7 apart, from 8.7 to 43.3.
    for (int dot = 1; dot <= 5; ++dot) {
        painter.setBrush(connectorDotLit(progress, dot) ? colour : withAlpha(colour, 0.16));
        painter.drawEllipse(QPointF(box.center().x(), box.top() + box.height() / 6 * dot), 3, 3);
    }
    if (!connectorArrowShown(progress))
        return;
    QPen pen(colour, 2);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // The tip stays 2 px above the box's bottom, so that the round caps do not run into the pill
    // below.
    const QPointF tip(box.center().x(), box.bottom() - 2);
    painter.drawLine(tip, tip + QPointF(-5, -6));
    painter.drawLine(tip, tip + QPointF(5, -6));
}

AiChatConnectionAnimation::AiChatConnectionAnimation(QString fromLabel, QString toLabel, std::function<void()> onDone,
                                                     QWidget *parent)
    : QWidget(parent), _from(std::move(fromLabel)), _to(std::move(toLabel)), _onDone(std::move(onDone)),
      _c(new AnimationController(std::chrono::milliseconds(kRunMs), this))
{
    setObjectName(QStringLiteral("AiChatConnectionAnimation"));
    connect(_c, &AnimationController::valueChanged, this, [this](double value) {
        update();
        if (value >= 1.0)
            onRunEnded();
    });
    // Started after the connection is made, so that no value is missed.
    _c->forward();
}

double AiChatConnectionAnimation::connectorProgress() const
{
    // The same easing as in badgeReveal, which keeps the connector and the badge in step. The
    // curve is fast at first: at half the time it is already at 1 - 0.5³ = 0.875.
    return connectionConnectorProgress(QEasingCurve(QEasingCurve::OutCubic).valueForProgress(_c->value()));
}

double AiChatConnectionAnimation::badgeReveal() const
{
    return connectionBadgeReveal(QEasingCurve(QEasingCurve::OutCubic).valueForProgress(_c->value()));
}

void AiChatConnectionAnimation::onRunEnded()
{
    // The final value may be reported more than once. The flag is never cleared, so onDone is
    // scheduled a single time, even if the controller runs again.
    if (_scheduled)
        return;
    _scheduled = true;
    QPointer<AiChatConnectionAnimation> self(this);
    // With this widget as context, the timer dies with it. onDone comes 1400 + 400 = 1800 ms after
    // the start of an undisturbed run.
    QTimer::singleShot(kRestMs, this, [self] {
        if (self && self->_onDone)
            self->_onDone();
    });
}

void AiChatConnectionAnimation::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // A scaffold colour that is fully transparent would leave the page uncovered, so the
    // background colour stands in for it.
    painter.fillRect(rect(), withAlpha(AppColors::scaffold().alpha() ? AppColors::scaffold() : AppColors::background(),
                                       0.94));
    const double centreX = width() / 2.0;
    const double maxWidth = width() - 48;
    const QFont caption = kitFont(11, 800, 0.8);
    const double captionHeight = QFontMetricsF(caption).height();
    // The column's height, so that it stands centred.
    const double pillGuess = QFontMetricsF(kitFont(14, 700)).height() + 20;
    // Counts one line of text per pill and the badge's 22 even while it is hidden, so nothing
    // jumps when it appears. With a caption of 13 and pills of 37 this is 13 + 18 + 37 + 52 + 37 +
    // 20 + 22 = 199, and a height of 600 starts it at 200.5. Labels that wrap push the lower parts
    // down.
    const double columnHeight = captionHeight + 18 + pillGuess + kConnectorHeight + pillGuess + 20 + 22;
    // In a low window the column starts 24 from the top and not above the edge.
    double y = std::max(24.0, (height() - columnHeight) / 2);
    painter.setFont(caption);
    painter.setPen(AppColors::textMuted());
    painter.drawText(QRectF(24, y, width() - 48, captionHeight), Qt::AlignCenter, QStringLiteral("CREATING CONNECTION"));
    y += captionHeight + 18;
    y = paintConnectionPill(painter, centreX, y, maxWidth, _from).bottom();
    paintConnector(painter, QRectF(centreX - kConnectorWidth / 2, y, kConnectorWidth, kConnectorHeight),
                   connectorProgress(), AppColors::primary());
    y += kConnectorHeight;
    y = paintConnectionPill(painter, centreX, y, maxWidth, _to).bottom() + 20;
    const double reveal = badgeReveal();
    if (reveal <= 0)
        return;
    const QFont word = kitFont(14, 800);
    const double wordWidth = QFontMetricsF(word).horizontalAdvance(QStringLiteral("Linked"));
    // The disc of 22, a gap of 8 and the word are centred as one block.
    const QRectF badge(centreX - (22 + 8 + wordWidth) / 2, y, 22 + 8 + wordWidth, 22);
    painter.save();
    painter.setOpacity(reveal);
    // Moves the origin to the badge's centre and back, so that it grows from its middle and not
    // from the window's corner. The scale runs from 0.7 to 1; a reveal of 0.5 gives 0.85.
    painter.translate(badge.center());
    painter.scale(0.7 + 0.3 * reveal, 0.7 + 0.3 * reveal);
    painter.translate(-badge.center());
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::primary());
    painter.drawEllipse(QRectF(badge.left(), badge.top(), 22, 22));
    QPen check(AppColors::background(), 2);
    check.setCapStyle(Qt::RoundCap);
    painter.setPen(check);
    const QPointF c(badge.left() + 11, badge.top() + 11);
    painter.drawPolyline(QPolygonF({c + QPointF(-5, 0), c + QPointF(-1.5, 3.5), c + QPointF(5, -4)}));
    painter.setFont(word);
    painter.setPen(AppColors::primary());
    // The word starts at 30, after disc and gap, with 2 px to spare against rounding.
    painter.drawText(QRectF(badge.left() + 30, badge.top(), wordWidth + 2, 22), Qt::AlignVCenter, QStringLiteral("Linked"));
    painter.restore();
}

} // namespace lectorio
