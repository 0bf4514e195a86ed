/*
 * Lays out one plate as a picture, a column of text lines and a passage chip inside an outlined
 * surface. A single list of lines with their styles and gaps feeds both the static height
 * calculation and the built widgets, so a parent can reserve the height before any card exists.
 * Taps on the picture are caught by an event filter on the thumb and passed to the callback.
 */
#include "features/plates/presentation/widgets/plate_card.h"

#include "features/plates/presentation/widgets/plate_thumb.h"
#include "shared/widgets/effects/outlined_surface.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/height_for_width.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QMouseEvent>
#include <QPainter>

namespace lectorio {

namespace {

constexpr int kPlateCardRadius = 12;
// The text is inset by this much on both sides, and the two height calculations depend on it: a
// card 360 wide wraps its text at 334.
constexpr int kPlateCardPadX = 13;
constexpr int kPlateCardTop = 12;
constexpr int kPlateCardBottom = 13;
constexpr int kPlateCardChipGap = 10;

struct PlateCardLine {
    QString text;
    KitTextStyle style;
    int gapAbove = 0;
};

// The one source for what the card says, in order from the top. A missing caption or an empty
// provenance yields no line and no gap, and the credit moves up from 8 to 6 when it follows the
// title directly.
QList<PlateCardLine> plateCardLines(const PlateEntry &plate, const std::optional<QString> &caption)
{
    const auto secondary = [] { return AppColors::textSecondary(); };
    QList<PlateCardLine> lines;
    lines.append({plate.title.toUpper(), {.font = kitFont(13, 800, 0.6), .lineHeight = 1.35}, 0});
    if (caption)
        lines.append({*caption, {.font = kitFont(13.5), .lineHeight = 1.5}, 7});
    lines.append({plate.credit(), {.font = kitFont(12.5, 700), .lineHeight = 1.45}, caption ? 8 : 6});
    if (!plate.provenance().isEmpty())
        lines.append({plate.provenance(), {.font = kitFont(12.5), .colour = secondary, .lineHeight = 1.45}, 3});
    lines.append({plate.collection() + QStringLiteral(" · ") + plate.licence,
                  {.font = kitFont(12.5), .colour = secondary, .lineHeight = 1.45},
                  3});
    return lines;
}

} // namespace

// The thumb and the chip are built from the _plate member, which is declared before them and so
// already filled; the parameter has been moved from by then.
PlateCard::PlateCard(PlateEntry plate, std::optional<QString> caption, std::function<void()> onTap,
                     PlatePassageChip::Open openPassage, QWidget *parent)
    : QWidget(parent), _plate(std::move(plate)), _caption(std::move(caption)), _onTap(std::move(onTap)),
      _thumb(new PlateThumb(_plate, kThumbHeight, PlateFit::cover, nullptr, this)),
      _chip(new PlatePassageChip(_plate, std::move(openPassage), this))
{
    setObjectName(QStringLiteral("PlateCard"));
    setSizePolicy(heightForWidthPolicy(QSizePolicy::Expanding, QSizePolicy::Fixed));
    // One less than the card's radius, because the picture sits 1 px inside the border.
    _thumb->setTopCornerRadius(kPlateCardRadius - 1);
    _thumb->setCursor(Qt::PointingHandCursor);
    _thumb->setAccessibleName(QStringLiteral("View %1 full screen").arg(_plate.title));
    _thumb->installEventFilter(this);
    for (const PlateCardLine &line : plateCardLines(_plate, _caption)) {
        _lines.append(new KitText(line.text, line.style, this));
        _gaps.append(line.gapAbove);
    }
}

// Must stay in step with resizeEvent, which places the same parts with the same gaps; otherwise
// the chip would not sit 13 above the bottom edge.
int PlateCard::heightFor(const PlateEntry &plate, const std::optional<QString> &caption, int width)
{
    const int inner = std::max(1, width - 2 * kPlateCardPadX);
    int height = kThumbHeight + kPlateCardTop;
    for (const PlateCardLine &line : plateCardLines(plate, caption))
        height += line.gapAbove + KitText::heightFor(line.text, line.style, inner);
    return height + kPlateCardChipGap + PlatePassageChip::sizeFor(plate.ref).height() + kPlateCardBottom;
}

int PlateCard::heightForWidth(int width) const { return heightFor(_plate, _caption, width); }

QSize PlateCard::sizeHint() const
{
    // Before the first layout there may be no width to wrap at, so 480 stands in.
    const int w = width() > 0 ? width() : 480;
    return {w, heightForWidth(w)};
}

void PlateCard::resizeEvent(QResizeEvent *)
{
    const int inner = std::max(1, width() - 2 * kPlateCardPadX);
    // Inside the card's border, its top corners rounded as the card's.
    _thumb->setGeometry(1, 1, std::max(0, width() - 2), kThumbHeight - 1);
    int y = kThumbHeight + kPlateCardTop;
    for (int i = 0; i < _lines.size(); ++i) {
        y += _gaps.at(i);
        const int h = KitText::heightFor(_lines.at(i)->text(), _lines.at(i)->style(), inner);
        _lines.at(i)->setGeometry(kPlateCardPadX, y, inner, h);
        y += h;
    }
    _chip->move(kPlateCardPadX, y + kPlateCardChipGap);
}

bool PlateCard::eventFilter(QObject *watched, QEvent *event)
{
    // The tap counts on release, and only with the left button and the pointer still over the
    // picture, so dragging off cancels it. Releases are consumed either way.
    if (watched == _thumb && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && _thumb->rect().contains(mouse->position().toPoint()) && _onTap)
            _onTap();
        return true;
    }
    // Consuming the press keeps it from the thumb's own handler and from the widgets behind the
    // card.
    if (watched == _thumb && event->type() == QEvent::MouseButtonPress)
        return true;
    return QWidget::eventFilter(watched, event);
}

void PlateCard::paintEvent(QPaintEvent *)
{
    paintOutlinedSurface(*this, kPlateCardRadius);
}

} // namespace lectorio
