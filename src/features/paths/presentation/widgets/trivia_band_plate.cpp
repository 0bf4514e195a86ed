/*
 * Stacks a veil over a plate's thumbnail and reports a tap through a callback. Both children let
 * the mouse through, so the outer widget handles the release for the whole area. There is no
 * layout: resizeEvent gives both children the full rectangle.
 */
#include "features/paths/presentation/widgets/trivia_band_plate.h"

#include "features/plates/presentation/widgets/plate_thumb.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/colour_blend.h"

#include <QMouseEvent>
#include <QPainter>

namespace lectorio {
namespace {

// Over the thumbnail: the fade into the panel colour and the credit line.
class TriviaPlateVeil final : public QWidget {
public:
    TriviaPlateVeil(QString credit, QColor panel, QWidget *parent)
        : QWidget(parent), _credit(std::move(credit)), _panel(std::move(panel))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient fade(0, 0, width(), 0);
        fade.setColorAt(0, withAlpha(_panel, 0));
        // The left 45 % of the picture stays clear; from there the panel colour thickens to its
        // full strength at the right edge.
        fade.setColorAt(0.45, withAlpha(_panel, 0));
        fade.setColorAt(1, _panel);
        painter.fillRect(rect(), fade);
        const QFont font = kitFont(10.5, QFont::DemiBold);
        const QFontMetricsF metrics(font);
        painter.setFont(font);
        painter.setPen(withAlpha(Qt::white, 0.80));
        // Ten pixels in from either side and 8 up from the foot: a plate 200 px wide leaves 180
        // px, and a longer credit ends in an ellipsis.
        const QRectF line(10, height() - 8 - metrics.height(), width() - 20, metrics.height());
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(_credit, Qt::ElideRight, line.width()));
    }

private:
    QString _credit;
    QColor _panel;
};

} // namespace

// The thumbnail reads the member _plate, as the argument has been moved from by then; this relies
// on _plate being declared before _thumb.
TriviaBandPlate::TriviaBandPlate(PlateEntry plate, QColor panel, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _plate(std::move(plate)), _panel(std::move(panel)), _onTap(std::move(onTap)),
      _thumb(new PlateThumb(_plate, kHeight, PlateFit::cover, nullptr, this))
{
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(_plate.credit());
    _thumb->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Created after the thumbnail because later siblings stack above earlier ones.
    _veil = new TriviaPlateVeil(_plate.credit(), _panel, this);
}

void TriviaBandPlate::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _thumb->setGeometry(rect());
    _veil->setGeometry(rect());
}

void TriviaBandPlate::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the widget doesn't count, so a press can be called off by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
        _onTap();
}

} // namespace lectorio
