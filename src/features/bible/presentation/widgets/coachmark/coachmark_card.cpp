/*
 * Builds a card of centred rich-text lines and works out the size it needs for a given width
 * limit. Each line is kept twice, as HTML in a label and as plain text for measuring, and the two
 * lists must stay in the same order. The shadow is painted inside the widget, so its margins enter
 * the layout, the card's box and the size alike. All three take them from one helper and must keep
 * doing so.
 */
#include "features/bible/presentation/widgets/coachmark/coachmark_card.h"

#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "theme/app_colors.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

constexpr int kCoachCardPadH = 18;
constexpr int kCoachCardPadV = 14;
constexpr double kCoachCardRadius = 16.0;

QList<BoxShadow> coachCardShadows() { return {BoxShadow{QColor(0, 0, 0, 102), QPointF(0, 6), 18, 0}}; }

QMargins coachCardShadowMargins()
{
    // Rounded up to whole pixels, since layout margins are integers and a smaller one would cut
    // the shadow's edge.
    const QMarginsF extent = shadowExtent(coachCardShadows());
    return {int(std::ceil(extent.left())), int(std::ceil(extent.top())), int(std::ceil(extent.right())),
            int(std::ceil(extent.bottom()))};
}

QFont coachCardFont(int px, int weight = QFont::Normal)
{
    QFont font;
    font.setPixelSize(px);
    font.setWeight(QFont::Weight(weight));
    return font;
}

// Written as #AARRGGBB to keep the alpha, which the default form of name() leaves out.
QString coachCardCss(const QColor &color) { return color.name(QColor::HexArgb); }

// One centred text block with the given line height.
QString coachCardBlock(const QString &inner, double lineHeight)
{
    // The first % after the placeholder is literal: 1.35 becomes "line-height:135%". Rounding
    // keeps a product just under a whole number from losing one.
    return QStringLiteral("<div align=\"center\" style=\"line-height:%1%\">%2</div>")
        .arg(int(std::lround(lineHeight * 100)))
        .arg(inner);
}

QString coachCardSpan(const QString &text, const QColor &color, int weight)
{
    // The text is filled in last, so a percent sign in it is not taken for a placeholder. Escaping
    // keeps the "&" in the title from being read as markup.
    return QStringLiteral("<span style=\"color:%1; font-weight:%2\">%3</span>")
        .arg(coachCardCss(color))
        .arg(weight)
        .arg(text.toHtmlEscaped());
}

QLabel *coachCardLabel(const QString &html, const QFont &font, QWidget *parent)
{
    auto *shown = new QLabel(parent);
    shown->setTextFormat(Qt::RichText);
    shown->setText(html);
    shown->setFont(font);
    shown->setWordWrap(true);
    shown->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    shown->setAttribute(Qt::WA_TransparentForMouseEvents);
    return shown;
}

} // namespace

CoachmarkCard::CoachmarkCard(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CoachmarkCard"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QColor text = AppColors::text();
    const QColor secondary = AppColors::textSecondary();
    const auto hint = [&](const QString &gesture, const QString &rest) {
        return coachCardBlock(coachCardSpan(gesture, text, 700) + coachCardSpan(rest, secondary, 400), 1.35);
    };
    struct Line {
        QString html;
        QString plain;
        QFont font;
        int gapAbove;
    };
    // Top to bottom order. The plain text must have the same words as the HTML, or the measured
    // width is wrong.
    const QList<Line> lines{
        {coachCardBlock(coachCardSpan(kCoachmarkTitle, text, 700), 1.3), kCoachmarkTitle, coachCardFont(16, 700), 0},
        {hint(kCoachmarkVerseGesture, kCoachmarkVerseHint), kCoachmarkVerseGesture + kCoachmarkVerseHint, coachCardFont(13), 8},
        {hint(kCoachmarkWordGesture, kCoachmarkWordHint), kCoachmarkWordGesture + kCoachmarkWordHint, coachCardFont(13), 4},
        {coachCardBlock(coachCardSpan(kCoachmarkToggleNote, AppColors::textMuted(), 400), 1.2), kCoachmarkToggleNote, coachCardFont(12), 6},
        {coachCardBlock(coachCardSpan(kCoachmarkContinue, AppColors::primary(), 700), 1.2), kCoachmarkContinue, coachCardFont(12, 700), 12},
    };
    auto *column = new QVBoxLayout(this);
    const QMargins shadow = coachCardShadowMargins();
    column->setContentsMargins(shadow.left() + kCoachCardPadH, shadow.top() + kCoachCardPadV, shadow.right() + kCoachCardPadH,
                               shadow.bottom() + kCoachCardPadV);
    // No automatic spacing, so the gaps between lines are exactly the gapAbove values.
    column->setSpacing(0);
    for (const Line &line : lines) {
        if (line.gapAbove > 0)
            column->addSpacing(line.gapAbove);
        _labels.append(coachCardLabel(line.html, line.font, this));
        _plain.append(line.plain);
        column->addWidget(_labels.constLast());
    }
}

QStringList CoachmarkCard::texts() const { return _plain; }

int CoachmarkCard::naturalWidth() const
{
    int widest = 0;
    for (qsizetype i = 0; i < _labels.size(); ++i) {
        // Bold throughout measures a little wide, so a line never wraps early.
        QFont font = _labels.at(i)->font();
        font.setWeight(QFont::Bold);
        // Rounded up with 2 to spare, so fractions of a pixel do not cause a wrap.
        widest = std::max(widest, int(std::ceil(QFontMetricsF(font).horizontalAdvance(_plain.at(i)))) + 2);
    }
    return widest;
}

QSize CoachmarkCard::sizeFor(int maxWidth) const
{
    const QMargins margins = layout()->contentsMargins();
    const int chrome = margins.left() + margins.right();
    // With a natural width of 300 and side margins totalling 80, a limit of 400 gives 380, while a
    // limit of 352 gives 352 and lets the text wrap.
    const int width = std::min(maxWidth, naturalWidth() + chrome);
    // The layout takes the full width, margins included, and returns the height after wrapping.
    return {width, layout()->totalHeightForWidth(width)};
}

QRectF CoachmarkCard::box() const { return QRectF(rect()).marginsRemoved(QMarginsF(coachCardShadowMargins())); }

void CoachmarkCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF card = box();
    // Shadow first, so the card's fill covers the part beneath it.
    paintBoxShadows(painter, card, CornerRadii::all(kCoachCardRadius), coachCardShadows());
    QColor border = AppColors::primary();
    border.setAlphaF(0.45f);
    painter.setPen(QPen(border, 1));
    painter.setBrush(AppColors::surface());
    // Half a pixel in on each side keeps the 1-wide border wholly inside the box.
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kCoachCardRadius, kCoachCardRadius);
}

} // namespace lectorio
