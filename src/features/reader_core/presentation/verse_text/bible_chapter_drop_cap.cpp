/*
 * Lays out a chapter's opening text around a large chapter numeral: one chunk beside it, the rest
 * below at full width. `arrange` computes the split and the boxes for a width and caches the
 * latest result; `heightForWidth` reports its height and `place` turns it into child widgets on
 * resize. Chunks come from an optional builder, with a plain text widget as the fallback, and the
 * same choice is made for measuring and for showing. The numeral is painted by the widget itself,
 * which also takes taps on it.
 */
#include "features/reader_core/presentation/verse_text/bible_chapter_drop_cap.h"

#include "features/reader_core/application/verse_flow_geometry.h"
#include "features/reader_core/presentation/verse_text/drop_cap_chunks.h"
#include "features/reader_core/presentation/verse_text/verse_text_layout.h"
#include "features/reader_core/presentation/verse_text/verse_text_paint.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/height_for_width.h"
#include "theme/app_colors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <memory>

namespace lectorio {
namespace {

// A wrapped chunk of the opening text in the verse style.
class DropCapChunk final : public QWidget {
public:
    DropCapChunk(QString text, const VerseTextStyle &style, Qt::Alignment alignment, QWidget *parent)
        : QWidget(parent), _text(std::move(text)), _style(style), _alignment(alignment),
          _font(verseFont(style.family, style.size, style.weight))
    {
        // Presses on the plain text go to the parent, which ignores them outside the numeral, so
        // they can travel on to whatever holds the widget.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    [[nodiscard]] int heightFor(double width) const
    {
        QTextLayout layout;
        return int(std::ceil(lay(layout, width)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(_style.color);
        QTextLayout layout;
        lay(layout, width());
        layout.draw(&painter, QPointF(0, 0));
    }

private:
    // Both measuring and painting go through this function, so the same width gives the same line
    // breaks and height in both.
    double lay(QTextLayout &layout, double width) const
    {
        layout.setText(_text);
        layout.setFont(_font);
        QTextOption option(_alignment);
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        const double step = _style.size * _style.lineHeight;
        double y = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y + (step - line.height()) / 2));
            y += step;
        }
        layout.endLayout();
        return y;
    }

    QString _text;
    VerseTextStyle _style;
    Qt::Alignment _alignment;
    QFont _font;
};

} // namespace

BibleChapterDropCap::BibleChapterDropCap(int chapter, QString text, VerseTextStyle style, Options options,
                                         QWidget *parent)
    : QWidget(parent), _chapter(chapter), _text(std::move(text)), _style(std::move(style)),
      _options(std::move(options))
{
    setSizePolicy(heightForWidthPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
}

BibleChapterDropCap::Arrangement BibleChapterDropCap::arrange(double width) const
{
    // The cache holds one width and is keyed by it alone, so any change to the text, style or
    // options would need it cleared.
    if (_arranged && qFuzzyCompare(_arranged->first, width))
        return _arranged->second;
    Arrangement arrangement;
    // The chunk beside the numeral is measured at the room it is given:
    // the numeral's inner space and the gap taken off.
    const QSizeF numeral = dropCapNumeralSize(_style, _chapter);
    const DropCapChunks chunks = dropCapChunks(_text, _style, _chapter, width - 2 * kNumeralPad);
    arrangement.beside = chunks.beside;
    arrangement.below = chunks.below;
    arrangement.numeral = QRectF(QPointF(0, 0), numeral);
    const double besideX = numeral.width() + kDropCapGap;
    // Kept at 1 or more, so a widget narrower than the numeral never asks for text at zero or
    // negative width.
    const double besideWidth = std::max(1.0, width - besideX);
    // The split was found on plain text; a built chunk (inline marks) can
    // be wider, so words move below until it fits beside the numeral.
    const double twoLines = std::ceil(2 * _style.size * _style.lineHeight);
    double besideHeight = chunkHeight(arrangement.beside, besideWidth);
    // Moves one word per round from the end of the upper chunk to the front of the lower: "In the
    // beginning God" with "created the" becomes "In the beginning" with "God created the". A
    // single remaining word stays even if it is too tall, which also ends the loop.
    while (besideHeight > twoLines) {
        const qsizetype cut = arrangement.beside.lastIndexOf(QLatin1Char(' '));
        if (cut <= 0)
            break;
        const QString moved = arrangement.beside.mid(cut + 1);
        arrangement.below = arrangement.below.isEmpty() ? moved : moved + QLatin1Char(' ') + arrangement.below;
        arrangement.beside = arrangement.beside.left(cut).trimmed();
        besideHeight = chunkHeight(arrangement.beside, besideWidth);
    }
    arrangement.besideBox = QRectF(besideX, 0, besideWidth, besideHeight);
    // The lower chunk starts under the taller of the numeral and the text beside it, so it
    // overlaps neither.
    const double rowHeight = std::max(numeral.height(), besideHeight);
    double height = rowHeight;
    if (!arrangement.below.isEmpty()) {
        const double belowHeight = chunkHeight(arrangement.below, width);
        arrangement.belowBox = QRectF(0, rowHeight, width, belowHeight);
        height += belowHeight;
    }
    arrangement.height = height;
    _arranged = std::make_pair(width, arrangement);
    return arrangement;
}

Qt::Alignment BibleChapterDropCap::chunkAlignment() const { return _options.justify ? Qt::AlignJustify : Qt::AlignLeft; }

double BibleChapterDropCap::chunkHeight(const QString &text, double width) const
{
    // Measured on the very widget that will draw the chunk.
    if (_options.chunkBuilder) {
        // A throwaway widget, built only to be measured and destroyed on return. It must implement
        // `heightForWidth`, since a plain `QWidget` without a layout answers -1, which would pass
        // as fitting.
        const std::unique_ptr<QWidget> built(_options.chunkBuilder(text, _style, chunkAlignment()));
        // Rounded down, so the text is never measured wider than the whole-pixel box it is later
        // given.
        if (built)
            return built->heightForWidth(int(std::floor(width)));
    }
    return DropCapChunk(text, _style, chunkAlignment(), nullptr).heightFor(width);
}

QWidget *BibleChapterDropCap::chunk(const QString &text)
{
    const Qt::Alignment alignment = chunkAlignment();
    if (_options.chunkBuilder)
        if (QWidget *built = _options.chunkBuilder(text, _style, alignment)) {
            // This widget takes ownership of the built chunk. Reparenting hides a widget, which is
            // why `place` shows it afterwards.
            built->setParent(this);
            return built;
        }
    return new DropCapChunk(text, _style, alignment, this);
}

void BibleChapterDropCap::place()
{
    const Arrangement arrangement = arrange(width());
    // Chunks are rebuilt only when their text changes, so most resizes just move them. The null
    // test covers the first call, when an empty text would otherwise look unchanged.
    if (arrangement.beside != _beside || !_besideChunk) {
        delete _besideChunk;
        _beside = arrangement.beside;
        _besideChunk = chunk(_beside);
        _besideChunk->show();
    }
    if (arrangement.below != _below || (!_below.isEmpty() && !_belowChunk)) {
        delete _belowChunk;
        // Cleared at once, because no new chunk is made when nothing is left to go below.
        _belowChunk = nullptr;
        _below = arrangement.below;
        if (!_below.isEmpty()) {
            _belowChunk = chunk(_below);
            _belowChunk->show();
        }
    }
    // Done even when the text is unchanged, as the boxes follow the width. The aligned rectangle
    // rounds outwards, so no part of the measured box is lost.
    _besideChunk->setGeometry(arrangement.besideBox.toAlignedRect());
    if (_belowChunk)
        _belowChunk->setGeometry(arrangement.belowBox.toAlignedRect());
}

int BibleChapterDropCap::heightForWidth(int width) const { return int(std::ceil(arrange(width).height)); }

QSize BibleChapterDropCap::sizeHint() const
{
    // Before the widget has a width, the hint assumes 400 so that it can still give a height.
    const int w = width() > 0 ? width() : 400;
    return {w, heightForWidth(w)};
}

void BibleChapterDropCap::resizeEvent(QResizeEvent *event)
{
    place();
    QWidget::resizeEvent(event);
}

void BibleChapterDropCap::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const bool highlighted = _options.highlightColor.has_value();
    // On a highlight the numeral takes the background colour to stand out from the fill; otherwise
    // the fill is transparent and the verse colour is used.
    paintDropCapNumeral(painter, numeralBox(), _chapter, _style, _options.highlightColor.value_or(QColor(Qt::transparent)),
                        highlighted ? AppColors::background() : _style.color);
}

void BibleChapterDropCap::mousePressEvent(QMouseEvent *event)
{
    // A press is claimed only on the numeral and only with a callback set; ignoring the others
    // passes them to the parent.
    _pressedNumeral = _options.onTap && numeralBox().contains(event->position());
    if (!_pressedNumeral)
        event->ignore();
}

void BibleChapterDropCap::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap needs press and release both on the numeral, so sliding off cancels it. The flag is
    // reset in either case, and since it is set only with a callback present, the call needs no
    // test.
    if (std::exchange(_pressedNumeral, false) && numeralBox().contains(event->position()))
        _options.onTap();
    else
        event->ignore();
}

} // namespace lectorio
