/*
 * Draws a rounded pill holding one or two short translation labels and a chevron, and works out
 * its own size from the text. The two stored ids are the only content state; the labels, the
 * spoken description, the size hint and the painting are derived from them on demand through
 * `shownAbbreviation`. `sizeHint` and `paintEvent` repeat the same paddings and line heights, so a
 * change to one must be made in the other. Text wider than the room left for it is clipped and
 * faded rather than elided.
 */
#include "features/reader_core/presentation/translation/translation_pill.h"

#include "constants/bible_translations.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

constexpr double kPillChevron = 18;
// Width of the strip at the right end of an overflowing line over which the colour runs out.
constexpr double kPillFade = 14;

QFont pillPrimaryFont() { return kitFont(14, 700); }
QFont pillSecondFont() { return kitFont(10.5, 600, 0.2); }

// One line clipped to the width; an overflowing end fades into the fill.
void drawFadingLine(QPainter &painter, const QRectF &box, const QString &text, const QFont &font, const QColor &colour)
{
    painter.save();
    painter.setClipRect(box);
    painter.setFont(font);
    const double advance = QFontMetricsF(font).horizontalAdvance(text);
    if (advance > box.width()) {
        // The gradient is placed in painter coordinates: in a box from 12 to 108 the text keeps
        // its full colour up to x = 94 and is fully transparent at 108.
        QLinearGradient fade(box.right() - kPillFade, 0, box.right(), 0);
        fade.setColorAt(0, colour);
        fade.setColorAt(1, withAlpha(colour, 0));
        painter.setPen(QPen(QBrush(fade), 1));
    } else {
        painter.setPen(colour);
    }
    // The text rectangle is as wide as the whole text, not the box, so the cut is made by the clip
    // set above. The 2 extra pixels keep rounding of the measured advance from cutting a line that
    // fits.
    painter.drawText(QRectF(box.left(), box.top(), std::max(advance, box.width()) + 2, box.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter.restore();
}

} // namespace

// The tap callback may be empty, in which case a tap does nothing. The label is set in the body
// because it reads both ids, which are initialised after the base class.
TranslationPill::TranslationPill(QString id, std::optional<QString> secondId, std::function<void(QWidget *)> onTap,
                                 QWidget *parent)
    : TapSurface([this, onTap] { if (onTap) onTap(this); }, parent), _id(std::move(id)), _secondId(std::move(secondId))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setSemantics(this, semanticLabel(), true);
}

void TranslationPill::showTranslations(QString id, std::optional<QString> secondId)
{
    _id = std::move(id);
    _secondId = std::move(secondId);
    setSemantics(this, semanticLabel(), true);
    // With a fixed size policy the layout follows `sizeHint` alone, so it has to be told to ask
    // again. The repaint is requested separately because new labels can need exactly the same size
    // as the old ones.
    updateGeometry();
    update();
}

QString TranslationPill::shownAbbreviation(const QString &id)
{
    const BibleTranslation *translation = translationById(id);
    return translation ? translation->abbreviation : id;
}

std::optional<QString> TranslationPill::secondText() const
{
    if (!_secondId)
        return std::nullopt;
    return shownAbbreviation(*_secondId);
}

QString TranslationPill::semanticLabel() const
{
    if (const auto second = secondText())
        return QStringLiteral("Translations: ") + primaryText() + QStringLiteral(" with ") + *second + QStringLiteral(" beneath");
    return QStringLiteral("Translation: ") + primaryText();
}

QSize TranslationPill::sizeHint() const
{
    const double primary = QFontMetricsF(pillPrimaryFont()).horizontalAdvance(primaryText());
    double textWidth = primary;
    double textHeight = 14 * 1.2;
    if (const auto second = secondText()) {
        // The smaller font can still give the wider line, as the second label carries a "+ "
        // prefix, so both are measured.
        textWidth = std::max(primary, QFontMetricsF(pillSecondFont()).horizontalAdvance(QStringLiteral("+ ") + *second));
        textHeight = 14 * 1.1 + 10.5 * 1.1;
    }
    const double vertical = secondText() ? 5 : 8;
    // Text counts for at most 96, so the pill is never wider than 12 + 96 + 4 + 18 + 12 = 142. One
    // line gives max(16.8, 18) + 2 * 8 = 34 high; two lines give 26.95 + 2 * 5, rounded up to 37.
    return {int(std::ceil(12 + std::min(textWidth, kTextWidth) + 4 + kPillChevron + 12)),
            int(std::ceil(std::max(textHeight, kPillChevron) + 2 * vertical))};
}

void TranslationPill::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The half-pixel inset centres the 1-pixel border on pixel middles and keeps it inside the
    // widget.
    const QPainterPath shape = roundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), CornerRadii::all(14));
    painter.fillPath(shape, AppColors::surface());
    if (isPressed())
        painter.fillPath(shape, withAlpha(AppColors::text(), 0.06));
    painter.setPen(QPen(AppColors::border(), 1));
    painter.drawPath(shape);
    // The reverse of the sum in `sizeHint`: at 142 wide this leaves 96 for the text.
    const double textWidth = width() - 12 - 4 - kPillChevron - 12;
    if (const auto second = secondText()) {
        const double lineOne = 14 * 1.1;
        const double lineTwo = 10.5 * 1.1;
        const double top = (height() - lineOne - lineTwo) / 2;
        drawFadingLine(painter, QRectF(12, top, textWidth, lineOne), primaryText(), pillPrimaryFont(),
                       AppColors::textSecondary());
        drawFadingLine(painter, QRectF(12, top + lineOne, textWidth, lineTwo), QStringLiteral("+ ") + *second,
                       pillSecondFont(), AppColors::textMuted());
    } else {
        drawFadingLine(painter, QRectF(12, 0, textWidth, height()), primaryText(), pillPrimaryFont(),
                       AppColors::textSecondary());
    }
    paintIcon(painter, QRectF(width() - 12 - kPillChevron, (height() - kPillChevron) / 2, kPillChevron, kPillChevron),
              QStringLiteral("expand_more"), std::nullopt, AppColors::textMuted(), kPillChevron);
}

} // namespace lectorio
