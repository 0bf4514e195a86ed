/*
 * Paints a verse's original text as a wrapped, formatted text layout, and a gloss as a small pill.
 * The original line joins its tokens into one string in the constructor, recording a format range
 * for each matched token, and lays the text out only when a width is asked for. Measuring and
 * painting share that one mutable layout: _laidWidth tells which width it holds now, while
 * _heights keeps the answers for widths already measured.
 */
#include "features/lexeme_analysis/presentation/widgets/lexeme_concordance_lines.h"

#include "features/lexeme_analysis/presentation/widgets/lexicon_scale.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_text.h"
#include "shared/widgets/text/stepped_lines.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace lectorio {

LexemeOriginalLine::LexemeOriginalLine(const LexemeOccurrence &occurrence, bool emphasised, bool hebrew, QWidget *parent)
    : QWidget(parent), _font(kitFont(emphasised ? 15 : 13)), _emphasised(emphasised)
{
    setObjectName(QStringLiteral("LexemeOriginalLine"));
    // Clicks pass through to the widget underneath, so the text doesn't swallow them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setLayoutDirection(hebrew ? Qt::RightToLeft : Qt::LeftToRight);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    QTextCharFormat mark;
    mark.setFontWeight(QFont::Bold);
    mark.setForeground(AppColors::primary());
    mark.setBackground(lexiconAlpha(AppColors::primary(), 0.12));
    for (int i = 0; i < occurrence.tokens.size(); ++i) {
        if (i > 0)
            _text.append(QLatin1Char(' '));
        const QString form = occurrence.tokens.at(i).displayForm();
        // The start is read after the space is added and before the form is, so the range covers
        // the token alone. Tokens of 3 and 4 characters with the second matched give the range (4,
        // 4).
        if (occurrence.matchIndexes.contains(i))
            _marks.push_back({int(_text.size()), int(form.size()), mark});
        _text.append(form);
    }
    _layout.setText(_text);
    _layout.setFont(_font);
    QTextOption option(hebrew ? Qt::AlignRight : Qt::AlignLeft);
    option.setTextDirection(hebrew ? Qt::RightToLeft : Qt::LeftToRight);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    _layout.setTextOption(option);
    _layout.setFormats(_marks);
}

QList<std::pair<int, int>> LexemeOriginalLine::marked() const
{
    QList<std::pair<int, int>> spans;
    for (const QTextLayout::FormatRange &range : _marks)
        spans.push_back({range.start, range.length});
    return spans;
}

double LexemeOriginalLine::_lineStep() const
{
    // The larger value wins: a font of 15 pixels steps by at least 24, and a font whose own height
    // exceeds that keeps its height.
    return std::max(QFontMetricsF(_font).height(), fontPixelSize(_font) * 1.6);
}

void LexemeOriginalLine::_layOut(int width) const
{
    if (width == _laidWidth)
        return;
    _laidWidth = width;
    const double step = _lineStep();
    const double y = layOutSteppedLines(_layout, width, step);
    // Never less than one step, so a verse without tokens still has a line's height.
    _height = int(std::ceil(std::max(y, step)));
}

int LexemeOriginalLine::heightForWidth(int width) const
{
    // Layouts probe a few widths; each probe would shape the verse again.
    if (const auto known = _heights.constFind(width); known != _heights.cend())
        return *known;
    _layOut(width);
    _heights.insert(width, _height);
    return _height;
}

QSize LexemeOriginalLine::sizeHint() const
{
    // The preferred width is the whole verse on a single line; the minimum width of 0 is what lets
    // a layout narrow the widget and make it wrap.
    return {int(std::ceil(QFontMetricsF(_font).horizontalAdvance(_text))), int(std::ceil(_lineStep()))};
}

QSize LexemeOriginalLine::minimumSizeHint() const { return {0, int(std::ceil(_lineStep()))}; }

void LexemeOriginalLine::paintEvent(QPaintEvent *)
{
    // The last measurement may have laid the text out for another width, and a height found in
    // _heights does no layout at all, so the real width must be restored before drawing.
    _layOut(width());
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(_emphasised ? AppColors::text() : AppColors::textSecondary());
    _layout.draw(&painter, QPointF(0, 0));
}

LexemeSenseChip::LexemeSenseChip(QString gloss, QWidget *parent) : QWidget(parent), _gloss(std::move(gloss))
{
    setObjectName(QStringLiteral("LexemeSenseChip"));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setFixedHeight(20);
}

QSize LexemeSenseChip::sizeHint() const
{
    // The 14 is the 7 of padding that paintEvent leaves on each side. Both must use the same font,
    // or the gloss would be elided even at its preferred width.
    return {int(std::ceil(QFontMetricsF(kitFont(10.5, 600)).horizontalAdvance(_gloss))) + 14, 20};
}

void LexemeSenseChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor accent = AppColors::accent();
    painter.setPen(QPen(lexiconAlpha(accent, 0.5), 1));
    painter.setBrush(lexiconAlpha(accent, 0.16));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.setFont(kitFont(10.5, 600));
    painter.setPen(accent);
    painter.drawText(QRectF(rect()).adjusted(7, 0, -7, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(_gloss, Qt::ElideRight, width() - 14));
}

} // namespace lectorio
