/*
 * Turns styled runs into positioned lines once, in the constructor, and paints them from then on
 * through a pixel cache. layOut() joins the runs into one string with a format and a line height
 * per range, breaks it into lines, shortens it if needed and records the top and height of the
 * lines shown. size(), boxRect() and paint() read those results, so nothing may change the runs or
 * options afterwards without a new layout.
 */
#include "features/share_card/presentation/styles/share_card_text_block.h"

#include "shared/widgets/text/kit_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

// Stands for the box in the text: a no-break space keeps the box with the
// word after it; letter spacing gives it the box's advance.
constexpr QChar kShareCardBoxStandIn = QChar(0x00A0);

QTextCharFormat shareCardRunFormat(const ShareCardTextStyle &style)
{
    QTextCharFormat format;
    format.setFont(style.font, QTextCharFormat::FontPropertiesAll);
    format.setForeground(style.colour);
    return format;
}

// A half-open stretch [start, end) of the joined text; `minStep` is the least height its line may
// have, used for the box.
struct ShareCardRange {
    qsizetype start;
    qsizetype end;
    double step; // the run's line height in pixels
    double minStep = 0;
};

} // namespace

ShareCardTextBlock::ShareCardTextBlock(QList<ShareCardTextRun> runs, ShareCardTextOptions options,
                                       std::optional<ShareCardInlineBox> box)
    : _runs(std::move(runs)), _options(options), _box(std::move(box))
{
    // Hinting fits glyphs to the pixel grid, which could make their shapes differ between scales.
    // It is switched off before layOut(), as the formats copy these fonts.
    for (ShareCardTextRun &run : _runs)
        run.style.font.setHintingPreference(QFont::PreferNoHinting);
    layOut();
}

// Defined here because the header only declares QTextLayout, and unique_ptr needs the full type to
// delete it.
ShareCardTextBlock::~ShareCardTextBlock() = default;

void ShareCardTextBlock::layOut()
{
    const double width = std::max(1.0, _options.width);
    QList<ShareCardRange> ranges;
    QList<QTextLayout::FormatRange> formats;
    QString text;
    // Positions are taken from `text` before the part is added, so formats and ranges stay in step
    // with the string. An empty part leaves no range.
    const auto append = [&](const QString &part, const QTextCharFormat &format, double step, double minStep) {
        if (part.isEmpty())
            return;
        formats.push_back({int(text.size()), int(part.size()), format});
        ranges.push_back({text.size(), text.size() + part.size(), step, minStep});
        text += part;
    };
    for (qsizetype i = 0; i < _runs.size(); ++i) {
        const ShareCardTextRun &run = _runs[i];
        if (_box && _box->beforeRun == i) {
            QFont font = run.style.font;
            const double advance = QFontMetricsF(font).horizontalAdvance(kShareCardBoxStandIn);
            font.setLetterSpacing(QFont::AbsoluteSpacing, _box->side + _box->gapAfter - advance);
            _boxAt = text.size();
            append(QString(kShareCardBoxStandIn), shareCardRunFormat({font, run.style.colour, run.style.lineHeight}),
                   run.style.lineHeight * fontPixelSize(run.style.font), _box->side);
        }
        append(run.text, shareCardRunFormat(run.style), run.style.lineHeight * fontPixelSize(run.style.font), 0);
    }
    // No layout is made here, so _layout stays null; paint() and boxRect() test for that.
    if (_runs.isEmpty()) {
        _size = {_options.exactWidth ? _options.width : 0, 0};
        return;
    }

    const QFont baseFont = _runs.front().style.font;
    const auto runLayout = [&](const QString &shown, const QList<QTextLayout::FormatRange> &shownFormats) {
        _layout = std::make_unique<QTextLayout>(shown, baseFont);
        QTextOption option(_options.align);
        option.setTextDirection(_options.direction);
        option.setWrapMode(_options.wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        _layout->setTextOption(option);
        _layout->setFormats(shownFormats);
        _layout->setCacheEnabled(true);
        _layout->beginLayout();
        // A line needs its width before the next one is created, since the next starts where this
        // one ends.
        for (QTextLine line = _layout->createLine(); line.isValid(); line = _layout->createLine())
            line.setLineWidth(width);
        _layout->endLayout();
    };
    _shown = text;
    runLayout(_shown, formats);

    // An unwrapped block is held to one line whatever maxLines says.
    const int limit = _options.wrap ? _options.maxLines : 1;
    const bool tooMany = limit > 0 && _layout->lineCount() > limit;
    const bool tooWide = !_options.wrap && _layout->lineCount() > 0 && _layout->lineAt(0).naturalTextWidth() > width;
    // An ellipsis is set only in a block of one run without a box; in other blocks the lines past
    // the limit are just left out.
    if ((tooMany || tooWide) && _runs.size() == 1 && !_box) {
        const int last = std::min(limit, _layout->lineCount()) - 1;
        // With a limit of 2 and 4 lines laid out, `last` is 1: the first line stays as broken, and
        // all the text from the second line on is joined and shortened to one line.
        const qsizetype cut = _layout->lineAt(last).textStart();
        QString tail = _shown.mid(cut);
        tail.replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QString elided = QFontMetricsF(baseFont).elidedText(tail, Qt::ElideRight, width);
        _shown = _shown.left(cut) + elided;
        // The string has a new length, so the old formats and ranges no longer fit it and are
        // replaced before the second layout.
        formats = {{0, int(_shown.size()), shareCardRunFormat(_runs.front().style)}};
        ranges = {{0, _shown.size(), ranges.front().step, 0}};
        runLayout(_shown, formats);
    }

    const int shownLines = limit > 0 ? std::min(limit, _layout->lineCount()) : _layout->lineCount();
    double y = 0;
    double natural = 0;
    double left = width;
    for (int i = 0; i < _layout->lineCount(); ++i) {
        QTextLine line = _layout->lineAt(i);
        if (i >= shownLines) {
            line.setPosition(QPointF(0, -1e6)); // past the limit: never drawn in the block
            continue;
        }
        double step = 0;
        const qsizetype start = line.textStart();
        const qsizetype end = start + std::max(1, line.textLength());
        // A line is as high as the tallest run that touches it: 10 px at 1.2 beside 20 px at 1.5
        // gives 12 and 30, so 30; a box with a side of 40 raises that to 40. A line no range
        // touches, as in an empty text, falls back to its natural height.
        for (const ShareCardRange &range : ranges)
            if (range.start < end && range.end > start)
                step = std::max({step, range.step, range.minStep});
        if (step <= 0)
            step = line.height();
        _lineTops.push_back(y);
        _lineSteps.push_back(step);
        line.setPosition(QPointF(0, y + (step - line.height()) / 2));
        y += step;
        natural = std::max(natural, line.naturalTextWidth());
        left = std::min(left, line.naturalTextRect().left());
    }
    if (_options.exactWidth) {
        _size = {_options.width, y};
    } else {
        // Lines were aligned within the full width, so a centred line of 80 in 200 starts at 60.
        // The shift of -60 brings it to the block's left edge, and the block reports a width of
        // 80.
        _xShift = shownLines > 0 ? -left : 0;
        _size = {std::min(natural, width), y};
    }
}

int ShareCardTextBlock::lineCount() const { return int(_lineTops.size()); }

std::optional<QRectF> ShareCardTextBlock::boxRect() const
{
    if (!_box || _boxAt < 0 || !_layout)
        return std::nullopt;
    const QTextLine line = _layout->lineForTextPosition(int(_boxAt));
    // A box on a line past the limit has no recorded top and so no place.
    if (!line.isValid() || line.lineNumber() >= _lineTops.size())
        return std::nullopt;
    const double top = _lineTops[line.lineNumber()] + (_lineSteps[line.lineNumber()] - _box->side) / 2;
    return QRectF(line.cursorToX(int(_boxAt)) + _xShift, top, _box->side, _box->side);
}

double ShareCardTextBlock::overhang() const
{
    double largest = 0;
    for (const double step : _lineSteps)
        largest = std::max(largest, step);
    return largest;
}

void ShareCardTextBlock::paint(QPainter &painter, QPointF topLeft) const
{
    if (!_layout || _size.isEmpty())
        return;
    // The pixels kept reach one largest line height beyond the block on each side: a block of 100
    // by 40 with lines of 20 is kept as 140 by 80, and draw() starts at (20, 20) inside it.
    const double margin = overhang();
    _pixels.paint(painter, topLeft - QPointF(margin, margin), _size + QSizeF(2 * margin, 2 * margin),
                  [&](QPainter &canvas) { draw(canvas, QPointF(margin, margin)); });
}

void ShareCardTextBlock::draw(QPainter &painter, QPointF topLeft) const
{
    painter.save();
    painter.setPen(_runs.front().style.colour);
    // Lines past the limit stand far above the block; the clip keeps them out.
    const QRectF shown = QRectF(topLeft, _size).adjusted(-_size.width(), -_size.height() / 2 - 4, _size.width(),
                                                         _size.height() / 2 + 4);
    // A clip already set on the painter is narrowed, not replaced.
    painter.setClipRect(shown, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    _layout->draw(&painter, topLeft + QPointF(_xShift, 0));
    if (const std::optional<QRectF> rect = boxRect()) {
        // boxRect() already includes _xShift, so only the block's corner is added.
        const QRectF box = rect->translated(topLeft);
        painter.fillRect(box, _box->fill);
        QFont font = _box->textStyle.font;
        // The constructor changed the fonts of the runs but not the box's own.
        font.setHintingPreference(QFont::PreferNoHinting);
        painter.setFont(font);
        painter.setPen(_box->textStyle.colour);
        painter.drawText(box, Qt::AlignCenter, _box->text);
    }
    painter.restore();
}

QStringList ShareCardTextBlock::texts() const
{
    QString all;
    for (qsizetype i = 0; i < _runs.size(); ++i) {
        // The box's text is joined to the run it stands before, so "I" in the box and "n the
        // beginning" read as one phrase. This is the full text, not the shortened one.
        if (_box && _box->beforeRun == i)
            all += _box->text;
        all += _runs[i].text;
    }
    return all.isEmpty() ? QStringList{} : QStringList{all};
}

} // namespace lectorio
