#include "features/confessions/presentation/widgets/confession_highlight_text.h"

#include "shared/widgets/cards/gradient_card.h"
#include "theme/app_colors.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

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
    }
    refresh();
}

int ConfessionHighlightText::markedRunCount() const
{
    return int(std::count_if(_runs.cbegin(), _runs.cend(), [](const ConfessionTextRun &run) { return run.marked; }));
}

qsizetype ConfessionHighlightText::keptLength(int width) const
{
    if (_options.maxLines <= 0 || width <= 0 || lineCountOf(_text, _style.font, width) <= _options.maxLines)
        return _text.size();
    // The longest prefix that keeps to the line limit with its ellipsis.
    qsizetype low = 0;
    qsizetype high = _text.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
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
    const QString lineHeight = _style.lineHeight > 0
                                   ? QStringLiteral("line-height:%1%;").arg(int(std::lround(_style.lineHeight * 100)))
                                   : QString();
    const QList<ConfessionTextRun> runs = _runs.isEmpty() ? QList<ConfessionTextRun>{{_text, false}} : _runs;
    const QString tint = textHighlightColor(AppColors::primary(), 0.28).name();
    QString body;
    qsizetype left = kept;
    for (const ConfessionTextRun &run : runs) {
        if (left <= 0)
            break;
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
    if (width < metrics.averageCharWidth() * 8) {
        // Asked only while the page has no real width yet: an estimate spares
        // a layout of one word per line that no one will see.
        const int advance = metrics.horizontalAdvance(_shown);
        const int lines = std::max(1, advance / std::max(1, width) + 1);
        return lines * metrics.lineSpacing();
    }
    const int height = QLabel::heightForWidth(width);
    _heightAt.insert(width, height);
    return height;
}

QSize ConfessionHighlightText::sizeHint() const
{
    // A reading measure of about 80 characters, or less for a short text.
    const QFontMetrics metrics(font());
    const int width = std::min(metrics.averageCharWidth() * 80, metrics.horizontalAdvance(_shown) + 1);
    return {width, heightForWidth(width)};
}

QSize ConfessionHighlightText::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    return {std::min(metrics.averageCharWidth() * 8, sizeHint().width()), metrics.height()};
}

void ConfessionHighlightText::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        _heightAt.clear();
    QLabel::changeEvent(event);
}

void ConfessionHighlightText::refresh()
{
    _heightAt.clear();
    const qsizetype kept = keptLength(width() > 0 ? width() : 0);
    _shown = kept < _text.size() ? _text.left(kept).trimmed() + cutTail() : _text;
    setText(htmlFor(kept));
}

void ConfessionHighlightText::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    if (_options.maxLines > 0 && event->size().width() != event->oldSize().width())
        refresh();
}

void ConfessionHighlightText::paintEvent(QPaintEvent *event)
{
    const QColor colour = _style.colour ? _style.colour() : AppColors::text();
    if (palette().color(QPalette::WindowText) != colour) {
        QPalette shades = palette();
        shades.setColor(QPalette::WindowText, colour);
        shades.setColor(QPalette::Text, colour);
        setPalette(shades);
    }
    QLabel::paintEvent(event);
}

} // namespace lectorio
