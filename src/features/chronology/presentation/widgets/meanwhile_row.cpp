/*
 * Draws one tappable row with a coloured bar on the left, two kinds of text beside it and a
 * right-hand column holding the date and, below it, the distance in years. _textWidth() sets aside
 * the bar and the wider of the two right-hand texts; heightForWidth() and paintEvent() both take
 * their text width from it. An apart of 0 means there is no distance to show, which affects the
 * width, the date's colour and whether the second text is drawn.
 */
#include "features/chronology/presentation/widgets/meanwhile_row.h"

#include "features/chronology/presentation/widgets/chronology_text_fonts.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace lectorio {

namespace {

constexpr double kMeanwhileRowPadH = 4;
constexpr double kMeanwhileRowPadV = 11;
constexpr double kMeanwhileBarWidth = 4;
constexpr double kMeanwhileBarGap = 11;
constexpr double kMeanwhileDateGap = 10;

QFont meanwhileFirstFont() { return chronologyFont(13.5, QFont::ExtraBold); }
QFont meanwhileSecondFont() { return chronologyFont(12.5); }
QFont meanwhileDateFont() { return chronologyFont(11, QFont::Bold); }
QFont meanwhileGapFont() { return chronologyFont(10, QFont::DemiBold); }

// Caps the second text at two lines. Unlike the first line it gets no ellipsis: paintEvent() uses
// this height for the text rectangle, so further lines are cut off there.
double meanwhileSecondHeight(const QString &text, double width)
{
    return std::min(chronologyWrappedHeight(meanwhileSecondFont(), text, width),
                    2 * QFontMetricsF(meanwhileSecondFont()).lineSpacing());
}

} // namespace

QColor bookShade(int canonIndex)
{
    static constexpr std::array<QRgb, 6> light{0xFF1F6FB2, 0xFFC25A16, 0xFF00835F, 0xFF6A4FD0, 0xFF3B8C1E, 0xFFB03A8C};
    static constexpr std::array<QRgb, 6> dark{0xFF3E86C4, 0xFFC46C2E, 0xFF1E9877, 0xFF8069CE, 0xFF5FA43E, 0xFFBC5896};
    // The shades repeat every six books, so index 7 takes position 1. Negatives are caught first
    // because the C++ remainder keeps the sign, and -1 cast to size_t would make at() throw.
    const std::size_t position = canonIndex < 0 ? 0 : std::size_t(canonIndex % 6);
    const bool darkTheme = AppColors::brightness() == Brightness::dark;
    return QColor::fromRgba(darkTheme ? dark.at(position) : light.at(position));
}

MeanwhileRow::MeanwhileRow(MeanwhilePassage passage, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _passage(std::move(passage))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// The sign of apart picks the wording and its absolute value the number. Zero would read "0 years
// later", so both callers in this class test for it first.
QString MeanwhileRow::gapLabel(int apart)
{
    const int years = std::abs(apart);
    return QStringLiteral("%1 %2 %3")
        .arg(years)
        .arg(years == 1 ? QStringLiteral("year") : QStringLiteral("years"))
        .arg(apart < 0 ? QStringLiteral("earlier") : QStringLiteral("later"));
}

QString MeanwhileRow::firstLine() const
{
    const Pericope &p = _passage.pericope;
    // A set bookChapters turns the row into one for a whole book: the name stands alone here, and
    // secondLine() gives the chapter count in place of the title.
    return _passage.bookChapters ? p.bookName() : p.chapterLabel() + QStringLiteral(" · ") + p.verseLabel();
}

QString MeanwhileRow::secondLine() const
{
    if (!_passage.bookChapters)
        return _passage.pericope.title;
    if (*_passage.bookChapters == 1)
        return QStringLiteral("The whole book");
    return QStringLiteral("All %1 chapters").arg(*_passage.bookChapters);
}

double MeanwhileRow::_textWidth(double width) const
{
    const double date = QFontMetricsF(meanwhileDateFont()).horizontalAdvance(_passage.pericope.dateLabel());
    const double gap = _passage.apart ? QFontMetricsF(meanwhileGapFont()).horizontalAdvance(gapLabel(_passage.apart)) : 0;
    // At 360 px with a 70 px date and an 80 px distance, 360 - 8 - 4 - 11 - 10 - 80 leaves 247 for
    // the text.
    return std::max(1.0, width - 2 * kMeanwhileRowPadH - kMeanwhileBarWidth - kMeanwhileBarGap - kMeanwhileDateGap -
                             std::max(date, gap));
}

int MeanwhileRow::heightForWidth(int width) const
{
    const double text = QFontMetricsF(meanwhileFirstFont()).height() + 2 + meanwhileSecondHeight(secondLine(), _textWidth(width));
    // The floor of 34 makes room for the bar, which starts 2 px below the padding and is 32 px
    // high. The shortest row is therefore 2 * 11 + 34 = 56 px.
    return int(std::ceil(2 * kMeanwhileRowPadV + std::max(34.0, text)));
}

QSize MeanwhileRow::sizeHint() const { return {360, heightForWidth(std::max(360, width()))}; }

void MeanwhileRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    if (isPressed())
        painter.fillRect(rect(), withAlpha(AppColors::primary(), 0.08));
    painter.setPen(Qt::NoPen);
    painter.setBrush(bookShade(_passage.canonIndex));
    painter.drawRoundedRect(QRectF(kMeanwhileRowPadH, kMeanwhileRowPadV + 2, kMeanwhileBarWidth, 32), 2, 2);

    const double left = kMeanwhileRowPadH + kMeanwhileBarWidth + kMeanwhileBarGap;
    const double text = _textWidth(width());
    const QFontMetricsF first(meanwhileFirstFont());
    painter.setFont(meanwhileFirstFont());
    painter.setPen(AppColors::text());
    painter.drawText(QPointF(left, kMeanwhileRowPadV + first.ascent()), first.elidedText(firstLine(), Qt::ElideRight, text));
    const double secondTop = kMeanwhileRowPadV + first.height() + 2;
    painter.setFont(meanwhileSecondFont());
    painter.setPen(AppColors::textSecondary());
    painter.drawText(QRectF(left, secondTop, text, meanwhileSecondHeight(secondLine(), text)),
                     Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, secondLine());

    const double right = width() - kMeanwhileRowPadH;
    const QFontMetricsF date(meanwhileDateFont());
    painter.setFont(meanwhileDateFont());
    // A passage with no distance gets its date in the primary colour, which marks it out since the
    // line below stays empty.
    painter.setPen(_passage.apart == 0 ? AppColors::primary() : AppColors::textSecondary());
    const QString dateText = _passage.pericope.dateLabel();
    painter.drawText(QPointF(right - date.horizontalAdvance(dateText), kMeanwhileRowPadV + date.ascent()), dateText);
    if (_passage.apart == 0)
        return;
    const QFontMetricsF gap(meanwhileGapFont());
    painter.setFont(meanwhileGapFont());
    painter.setPen(AppColors::textMuted());
    const QString gapText = gapLabel(_passage.apart);
    // Sits 3 px below the date and is right-aligned by its own width, so both texts end on the
    // same edge.
    painter.drawText(QPointF(right - gap.horizontalAdvance(gapText), kMeanwhileRowPadV + date.height() + 3 + gap.ascent()),
                     gapText);
}

} // namespace lectorio
