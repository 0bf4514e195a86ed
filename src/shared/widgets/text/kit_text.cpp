#include "shared/widgets/text/kit_text.h"

#include "theme/app_colors.h"

#include <QApplication>
#include <QCache>
#include <QFontMetricsF>
#include <QPainter>
#include <QScreen>
#include <QTextLayout>

#include <cmath>

namespace lectorio {

namespace {

double kitLogicalDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

// What a text's lines depend on: a layout, a resize and every paint ask again.
struct LinesKey {
    QString text;
    QFont font;
    double width;
    int maxLines;
    bool wrap;

    bool operator==(const LinesKey &) const = default;
};

size_t qHash(const LinesKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font, key.width, key.maxLines, key.wrap);
}

bool fitsOnOneLine(const QString &text, const QFontMetricsF &metrics, double width)
{
    for (const QChar c : text)
        if (c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == u'\t')
            return false;
    return metrics.horizontalAdvance(text) <= width;
}

QStringList layOutLines(const QString &text, const KitTextStyle &style, double width)
{
    const QFontMetricsF metrics(style.font);
    if (!style.wrap || width <= 0)
        return {metrics.elidedText(text, Qt::ElideRight, width <= 0 ? 1e9 : width)};
    // The first line that reaches the limit takes the rest, cut.
    if (style.maxLines == 1)
        return {metrics.elidedText(text.simplified(), Qt::ElideRight, width)};
    if (fitsOnOneLine(text, metrics, width))
        return {text.trimmed()};
    QTextLayout layout(text, style.font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (style.maxLines > 0 && lines.size() == style.maxLines - 1) {
            const QString rest = text.mid(line.textStart());
            lines.append(metrics.elidedText(rest.simplified(), Qt::ElideRight, width));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

// A layout asks every text for its size hint each time it runs.
double naturalWidth(const QString &text, const QFont &font)
{
    thread_local QCache<std::pair<QString, QFont>, double> cache(4096);
    std::pair<QString, QFont> key{text, font};
    if (const double *width = cache.object(key))
        return *width;
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    cache.insert(std::move(key), new double(width));
    return width;
}

} // namespace

QFont kitFont(double pixelSize, int weight, double letterSpacing)
{
    QFont font = QApplication::font();
    font.setPointSizeF(pixelSize * 72.0 / kitLogicalDpi());
    font.setWeight(QFont::Weight(weight));
    if (letterSpacing != 0.0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

KitText::KitText(QString text, KitTextStyle style, QWidget *parent)
    : QWidget(parent), _text(std::move(text)), _style(std::move(style))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    applySizePolicy();
    setAccessibleName(_text);
}

void KitText::setText(const QString &text)
{
    if (text == _text)
        return;
    _text = text;
    setAccessibleName(_text);
    updateGeometry();
    update();
}

void KitText::setStyle(const KitTextStyle &style)
{
    _style = style;
    applySizePolicy();
    updateGeometry();
    update();
}

void KitText::applySizePolicy()
{
    // A fixed height would cap the lines a wrapping text gets at one.
    QSizePolicy policy(QSizePolicy::Preferred, _style.wrap ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    policy.setHeightForWidth(_style.wrap);
    setSizePolicy(policy);
}

void KitText::setColour(ColourRole colour)
{
    _style.colour = std::move(colour);
    update();
}

double fontPixelSize(const QFont &font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return font.pointSizeF() * kitLogicalDpi() / 72.0;
}

double KitText::lineStep(const KitTextStyle &style)
{
    const QFontMetricsF metrics(style.font);
    if (style.lineHeight <= 0)
        return metrics.height();
    return std::max(metrics.height(), fontPixelSize(style.font) * style.lineHeight);
}

QStringList KitText::linesFor(const QString &text, const KitTextStyle &style, double width)
{
    if (text.isEmpty())
        return {};
    thread_local QCache<LinesKey, QStringList> cache(4096);
    LinesKey key{text, style.font, width, style.maxLines, style.wrap};
    if (const QStringList *lines = cache.object(key))
        return *lines;
    QStringList lines = layOutLines(text, style, width);
    cache.insert(std::move(key), new QStringList(lines));
    return lines;
}

int KitText::heightFor(const QString &text, const KitTextStyle &style, double width)
{
    const qsizetype lines = std::max<qsizetype>(1, linesFor(text, style, width).size());
    return int(std::ceil(lineStep(style) * double(lines)));
}

int KitText::lineCountAt(double width) const { return int(linesFor(_text, _style, width).size()); }

QStringList KitText::shownLines() const { return linesFor(_text, _style, width()); }

QSize KitText::sizeHint() const
{
    const double natural = std::ceil(naturalWidth(_text, _style.font)) + 1;
    return {int(natural), int(std::ceil(lineStep(_style)))};
}

QSize KitText::minimumSizeHint() const { return {0, int(std::ceil(lineStep(_style)))}; }

int KitText::heightForWidth(int width) const { return heightFor(_text, _style, width); }

void KitText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, _text, _style, QRectF(rect()));
}

void KitText::paint(QPainter &painter, const QString &text, const KitTextStyle &style, const QRectF &box)
{
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(style.font);
    painter.setPen(style.colour ? style.colour() : AppColors::text());
    const QStringList lines = linesFor(text, style, box.width());
    const double step = lineStep(style);
    const double block = step * double(lines.size());
    double y = box.top();
    if (style.alignment & Qt::AlignVCenter)
        y += (box.height() - block) / 2.0;
    else if (style.alignment & Qt::AlignBottom)
        y += box.height() - block;
    const Qt::Alignment horizontal = style.alignment & Qt::AlignHorizontal_Mask;
    for (const QString &line : lines) {
        painter.drawText(QRectF(box.left(), y, box.width(), step), int(horizontal | Qt::AlignVCenter) | Qt::TextSingleLine, line);
        y += step;
    }
    painter.restore();
}

} // namespace lectorio
