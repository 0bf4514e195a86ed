/*
 * Draws a verse through one QTextLayout, with the emphasised runs in extra bold, and answers how
 * tall it is at a given width. The runs are joined and formatted once at construction, while lines
 * are broken only when a height is asked for or the widget paints. Heights are remembered per
 * width, but the layout holds the lines of just one width at a time, so painting first brings it
 * back to the widget's own.
 */
#include "features/word_study/presentation/widgets/word_study_verse_text.h"

#include "shared/widgets/layout/height_for_width.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace lectorio {
WordStudyVerseText::WordStudyVerseText(const QList<std::pair<QString, bool>> &runs, QFont font, QWidget *parent)
    : QWidget(parent), _runs(runs), _font(std::move(font))
{
    QString text;
    QList<QTextLayout::FormatRange> bold;
    for (const auto &[run, emphasised] : _runs) {
        if (emphasised) {
            // The range starts where the text so far ends: after "In ", the run "love" gets start
            // 3 and length 4.
            QTextLayout::FormatRange range{int(text.size()), int(run.size()), {}};
            range.format.setFontWeight(QFont::ExtraBold);
            bold.append(range);
        }
        text += run;
    }
    _layout = std::make_unique<QTextLayout>(text, _font);
    _layout->setFormats(bold);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    _layout->setTextOption(option);
    _layout->setCacheEnabled(true);
    setSizePolicy(heightForWidthPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
}

// Defined here because the header only forward-declares QTextLayout, and the unique_ptr needs the
// full type to delete it.
WordStudyVerseText::~WordStudyVerseText() = default;

QString WordStudyVerseText::plainText() const { return _layout->text(); }

QStringList WordStudyVerseText::emphasised() const
{
    QStringList runs;
    for (const auto &[run, emphasised] : _runs)
        if (emphasised)
            runs.append(run);
    return runs;
}

double WordStudyVerseText::_lineStep() const { return QFontMetricsF(_font).height() * kLineHeight; }

double WordStudyVerseText::_layOut(int width) const
{
    // At least 1, so the initial _laidWidth of -1 can't pass for a finished layout.
    width = std::max(1, width);
    if (width == _laidWidth)
        return _laidHeight;
    const double step = _lineStep();
    double y = 0;
    _layout->beginLayout();
    for (QTextLine line = _layout->createLine(); line.isValid(); line = _layout->createLine()) {
        line.setLineWidth(width);
        // The extra room of the taller line is shared above and below the text.
        line.setPosition({0, y + (step - line.height()) / 2});
        y += step;
    }
    _layout->endLayout();
    _laidWidth = width;
    _laidHeight = y;
    _heights.insert(width, y);
    return y;
}

int WordStudyVerseText::heightForWidth(int width) const
{
    const auto known = _heights.constFind(std::max(1, width));
    // A remembered height leaves the layout untouched, possibly broken for another width. Rounding
    // up keeps the last line from losing a fraction of a pixel.
    return int(std::ceil(known != _heights.cend() ? *known : _layOut(width)));
}

QSize WordStudyVerseText::sizeHint() const
{
    // Its column gives it its width and heightForWidth its height; a hint that
    // measured the text would shape it at widths it is never shown at.
    return {kPreferredWidth, int(std::ceil(_lineStep()))};
}

void WordStudyVerseText::paintEvent(QPaintEvent *)
{
    _layOut(width());
    QPainter painter(this);
    painter.setPen(AppColors::textSecondary());
    // The colour is added to a copy, so it is read afresh at each paint instead of being fixed in
    // the layout.
    QList<QTextLayout::FormatRange> strong = _layout->formats();
    for (QTextLayout::FormatRange &range : strong)
        range.format.setForeground(AppColors::text());
    _layout->draw(&painter, {0, 0}, strong);
}

} // namespace lectorio
