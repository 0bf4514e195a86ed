/*
 * Shows text as a rich-text label with marked runs, and cuts it to a line limit when one is set.
 * Refresh finds how much fits, stores the shown text and hands the label its HTML; it runs at
 * construction and, with a line limit, whenever the width changes. Size questions are answered
 * from caches by width, filled by a cheap plain-text layout where there are no marks or limit. The
 * first paint at a width replaces such a measure with the label's exact height. Whatever changes
 * the text or font must clear these caches first.
 */
#include "features/confessions/presentation/widgets/confession_highlight_text.h"

#include "shared/widgets/cards/gradient_card.h"
#include "theme/app_colors.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace lectorio {
namespace {

// Lays the text out only to count its lines, breaking inside a word where it is too long for the
// width. An empty layout line is invalid and ends the loop.
int lineCountOf(const QString &text, const QFont &font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

} // namespace

// The runs are computed once from the full text, so cutting later only shortens them and does not
// search again.
ConfessionHighlightText::ConfessionHighlightText(QString text, QString markTerm, KitTextStyle style,
                                                 ConfessionHighlightTextOptions options, QWidget *parent)
    : QLabel(parent), _text(std::move(text)), _term(std::move(markTerm)), _style(std::move(style)), _options(options),
      _runs(confessionMarkRuns(_text, _term))
{
    setObjectName(QStringLiteral("ConfessionHighlightText"));
    setWordWrap(true);
    setFont(_style.font);
    setAlignment(_style.alignment);
    setTextFormat(Qt::RichText);
    if (_options.selectable) {
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setContextMenuPolicy(Qt::DefaultContextMenu);
    } else {
        // A rich text's links keep the release of a press by default, which the card it stands on then never sees.
        setTextInteractionFlags(Qt::NoTextInteraction);
    }
    // Comes last because it measures with the font, options and runs set above.
    refresh();
}

int ConfessionHighlightText::markedRunCount() const
{
    // Counts the runs found in the whole text, including those that a line limit cuts off.
    return int(std::count_if(_runs.cbegin(), _runs.cend(), [](const ConfessionTextRun &run) { return run.marked; }));
}

// Returns the full length when there is no limit, no width yet, or the text already fits.
qsizetype ConfessionHighlightText::keptLength(int width) const
{
    if (_options.maxLines <= 0 || width <= 0 || lineCountOf(_text, _style.font, width) <= _options.maxLines)
        return _text.size();
    // The longest prefix that keeps to the line limit with its ellipsis.
    qsizetype low = 0;
    qsizetype high = _text.size();
    while (low < high) {
        // Rounding up makes the search end: with low 0 and high 1 the middle is 1, so either bound
        // moves. Rounding down would give 0 and repeat forever.
        const qsizetype mid = (low + high + 1) / 2;
        // The ellipsis is measured with the prefix, since it can itself push a word onto one more
        // line.
        if (lineCountOf(_text.left(mid).trimmed() + cutTail(), _style.font, width) <= _options.maxLines)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

QString ConfessionHighlightText::cutTail() const
{
    return _options.ellipsis.value_or(true) ? QStringLiteral("…") : QString();
}

QString ConfessionHighlightText::htmlFor(qsizetype kept) const
{
    // A style factor of 1.5 becomes 150%; zero or less leaves the line height to the label.
    const QString lineHeight = _style.lineHeight > 0
                                   ? QStringLiteral("line-height:%1%;").arg(int(std::lround(_style.lineHeight * 100)))
                                   : QString();
    // No runs means nothing to mark, so the whole text is handled as one plain run.
    const QList<ConfessionTextRun> runs = _runs.isEmpty() ? QList<ConfessionTextRun>{{_text, false}} : _runs;
    const QString tint = textHighlightColor(AppColors::primary(), 0.28).name();
    QString body;
    // The budget of characters is spent run by run. With runs of 7 and 9 characters and 10 kept,
    // the second run gives its first 3 and stays marked.
    qsizetype left = kept;
    for (const ConfessionTextRun &run : runs) {
        if (left <= 0)
            break;
        // Cut before escaping, so the count is in characters of the text and no HTML entity is
        // split.
        const QString chunk = run.text.left(left);
        left -= chunk.size();
        body += run.marked ? QStringLiteral("<span style=\"font-weight:700;background-color:%1\">%2</span>")
                                 .arg(tint, chunk.toHtmlEscaped())
                           : chunk.toHtmlEscaped();
    }
    if (kept < _text.size())
        body += cutTail();
    return QStringLiteral("<div style=\"%1\">%2</div>").arg(lineHeight, body);
}

int ConfessionHighlightText::heightForWidth(int width) const
{
    const auto found = _heightAt.constFind(width);
    if (found != _heightAt.cend())
        return *found;
    const QFontMetrics metrics(font());
    // Below about eight average characters the answer is not stored by width, so it cannot pass
    // for a real measure later. A text 640 px long at width 32 is put at 21 lines.
    if (width < metrics.averageCharWidth() * 8) {
        // Asked only while the page has no real width yet: an estimate spares
        // a layout of one word per line that no one will see.
        if (!_advance)
            _advance = metrics.horizontalAdvance(_shown);
        const int lines = std::max(1, *_advance / std::max(1, width) + 1);
        return lines * metrics.lineSpacing();
    }
    // Bold marks change the widths and a limit changes the text, so either one needs the exact
    // height.
    const int height = canMeasureAsPlainText() ? measurePlainText(width).height : exactHeight(width);
    _heightAt.insert(width, height);
    return height;
}

bool ConfessionHighlightText::canMeasureAsPlainText() const { return _options.maxLines <= 0 && markedRunCount() == 0; }

int ConfessionHighlightText::exactHeight(int width) const
{
    // Noting the width here tells paintEvent that this height needs no second check.
    _exactAt.insert(width);
    return QLabel::heightForWidth(width);
}

// The lines a rich-text layout gives the unmarked text, without building its
// document: long pages ask for many widths before any text is seen.
ConfessionHighlightText::PlainMeasure ConfessionHighlightText::measurePlainText(int width) const
{
    QTextLayout layout(_shown, font());
    QTextOption option(alignment());
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    // Scales each line as the HTML line height does, to stay close to the label's own layout.
    const double share = _style.lineHeight > 0 ? _style.lineHeight : 1.0;
    double height = 0;
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += line.height() * share;
        ++lines;
    }
    layout.endLayout();
    // Rounded up so that a fraction of a pixel does not clip the last line or wrap a single one.
    return {int(std::ceil(height)), int(std::ceil(layout.maximumWidth())), lines};
}

QSize ConfessionHighlightText::sizeHint() const
{
    if (_hint)
        return *_hint;
    // A reading measure of about 80 characters, or less for a short text.
    const QFontMetrics metrics(font());
    const int measure = std::max(1, metrics.averageCharWidth() * 80);
    if (canMeasureAsPlainText()) {
        // One layout answers both the width and the height the layouts ask next.
        const PlainMeasure plain = measurePlainText(measure);
        // A single line shrinks to its natural width plus one spare pixel. Its height still holds
        // there, as it stays one line, so it can be stored for that width.
        const int width = plain.lines > 1 ? measure : std::min(measure, plain.naturalWidth + 1);
        _heightAt.insert(width, plain.height);
        _hint = QSize(width, plain.height);
    } else {
        const int width = std::min(measure, metrics.horizontalAdvance(_shown) + 1);
        _hint = QSize(width, heightForWidth(width));
    }
    return *_hint;
}

QSize ConfessionHighlightText::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    // Lets a column shrink the text well below its preferred width, to eight average characters or
    // less for a very short text.
    return {std::min(metrics.averageCharWidth() * 8, sizeHint().width()), metrics.height()};
}

void ConfessionHighlightText::changeEvent(QEvent *event)
{
    // Cleared before the base class reacts, so any size it asks for is measured with the new font.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        forgetMeasures();
    QLabel::changeEvent(event);
}

void ConfessionHighlightText::forgetMeasures()
{
    _heightAt.clear();
    _exactAt.clear();
    _hint.reset();
    _advance.reset();
}

void ConfessionHighlightText::refresh()
{
    // The old heights belong to the previous cut and would be wrong for the new text.
    forgetMeasures();
    const qsizetype kept = keptLength(width() > 0 ? width() : 0);
    _shown = kept < _text.size() ? _text.left(kept).trimmed() + cutTail() : _text;
    setText(htmlFor(kept));
}

void ConfessionHighlightText::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // Only a new width can move the line breaks. Ignoring height changes keeps a new cut, which
    // may alter the height, from starting another.
    if (_options.maxLines > 0 && event->size().width() != event->oldSize().width())
        refresh();
}

void ConfessionHighlightText::paintEvent(QPaintEvent *event)
{
    // A measured height holds once the text is seen at its width; the layout
    // hears of any difference before the next frame.
    const int width = this->width();
    // Only a plain-text measure meets this test, and only once per width, as exactHeight records
    // the width.
    if (!_exactAt.contains(width) && _heightAt.contains(width)) {
        const int exact = exactHeight(width);
        // The exchange stores the exact height and returns the old one: 120 replaced by 123 asks
        // for a new layout, while 120 by 120 asks for nothing.
        if (std::exchange(_heightAt[width], exact) != exact)
            updateGeometry();
    }
    const QColor colour = _style.colour ? _style.colour() : AppColors::text();
    // The colour is read at each paint, so it follows the theme. Setting the palette requests
    // another repaint, so without this comparison painting would not settle.
    if (palette().color(QPalette::WindowText) != colour) {
        QPalette shades = palette();
        shades.setColor(QPalette::WindowText, colour);
        shades.setColor(QPalette::Text, colour);
        setPalette(shades);
    }
    QLabel::paintEvent(event);
}

} // namespace lectorio
