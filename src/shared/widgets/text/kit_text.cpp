#include "shared/widgets/text/kit_text.h"

#include "shared/widgets/text/application_thread_value.h"

#include "theme/app_colors.h"

#include <QApplication>
#include <QCache>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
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

// The resolution fonts made without a device measure at, as Qt gives it them.
int screenFontDpi()
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 100;
}

// Characters drawText does not take as one plain line: breaks and tabs, which
// a line shows as spaces, and what it leaves to itself.
bool isPlainLine(const QString &text)
{
    for (const QChar c : text)
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator
            || c == QChar(0x9c))
            return false;
    return true;
}

struct ShapedLineKey {
    QString text;
    QFont font;
    int dpi;

    bool operator==(const ShapedLineKey &) const = default;
};

size_t qHash(const ShapedLineKey &key, size_t seed = 0) { return qHashMulti(seed, key.text, key.font, key.dpi); }

struct KitFontKey {
    double pixelSize;
    int weight;
    double letterSpacing;

    bool operator==(const KitFontKey &) const = default;
};

size_t qHash(const KitFontKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.pixelSize, key.weight, key.letterSpacing);
}

// Paints ask for their fonts again each time: a font made once keeps the
// engines it loaded, where a fresh one looks them up (or matches them) anew.
struct KitFontsMade {
    QFont base;
    double dpi = 0;
    QHash<KitFontKey, QFont> fonts;
};

// What a thread measured, shaped and made: fonts hold the application's font
// engines, so the caches live no longer than the application.
struct KitTextCaches {
    QHash<int, QImage> devices;
    QCache<ShapedLineKey, std::shared_ptr<QTextLayout>> shapedLines{1024};
    QCache<std::pair<QString, QFont>, double> naturalWidths{4096};
    QCache<LinesKey, QStringList> lines{4096};
    KitFontsMade fonts;
};

KitTextCaches &kitTextCaches() { return applicationThreadValue<KitTextCaches>(); }

// The font as a device of that resolution takes it: a line is shaped at the
// resolution it is kept under.
QFont fontAtDpi(const QFont &font, int dpi)
{
    QHash<int, QImage> &devices = kitTextCaches().devices;
    auto device = devices.find(dpi);
    if (device == devices.end()) {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        device = devices.insert(dpi, image);
    }
    return QFont(font, &*device);
}

// A text laid out as drawText lays out one line: left to right, never
// wrapped. A page measures its texts, then cuts and draws them: all read the
// one shaping kept here.
std::shared_ptr<QTextLayout> shapedLine(const QString &text, const QFont &font, int dpi)
{
    auto &cache = kitTextCaches().shapedLines;
    ShapedLineKey key{text, font, dpi};
    if (const std::shared_ptr<QTextLayout> *layout = cache.object(key))
        return *layout;
    auto layout = std::make_shared<QTextLayout>(text, fontAtDpi(font, dpi));
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) {
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    cache.insert(std::move(key), new std::shared_ptr<QTextLayout>(layout));
    return layout;
}

bool fitsOnOneLine(const QString &text, const QFont &font, double width)
{
    for (const QChar c : text)
        if (c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == u'\t')
            return false;
    return kitTextAdvance(text, font) <= width;
}

QStringList layOutLines(const QString &text, const KitTextStyle &style, double width)
{
    if (!style.wrap || width <= 0)
        return {kitElidedText(text, style.font, width <= 0 ? 1e9 : width)};
    // The first line that reaches the limit takes the rest, cut.
    if (style.maxLines == 1)
        return {kitElidedText(text.simplified(), style.font, width)};
    if (fitsOnOneLine(text, style.font, width))
        return {text.trimmed()};
    // A written line break ends the line, as the layout breaks only at its own separator.
    QString broken = text;
    broken.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(broken, style.font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (style.maxLines > 0 && lines.size() == style.maxLines - 1) {
            const QString rest = broken.mid(line.textStart());
            lines.append(kitElidedText(rest.simplified(), style.font, width));
            break;
        }
        lines.append(broken.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

// A layout asks every text for its size hint each time it runs.
double naturalWidth(const QString &text, const QFont &font)
{
    auto &cache = kitTextCaches().naturalWidths;
    std::pair<QString, QFont> key{text, font};
    if (const double *width = cache.object(key))
        return *width;
    const double width = kitTextAdvance(text, font);
    cache.insert(std::move(key), new double(width));
    return width;
}

} // namespace

QFont kitFont(double pixelSize, int weight, double letterSpacing)
{
    KitFontsMade &made = kitTextCaches().fonts;
    const QFont base = QApplication::font();
    const double dpi = kitLogicalDpi();
    if (base != made.base || base.resolveMask() != made.base.resolveMask() || dpi != made.dpi) {
        made.fonts.clear();
        made.base = base;
        made.dpi = dpi;
    }
    const KitFontKey key{pixelSize, weight, letterSpacing};
    if (const auto it = made.fonts.constFind(key); it != made.fonts.constEnd())
        return *it;
    QFont font = base;
    font.setPointSizeF(pixelSize * 72.0 / dpi);
    font.setWeight(QFont::Weight(weight));
    if (letterSpacing != 0.0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    if (made.fonts.size() > 512)
        made.fonts.clear();
    made.fonts.insert(key, font);
    return font;
}

double kitTextAdvance(const QString &text, const QFont &font)
{
    if (!isPlainLine(text))
        return QFontMetricsF(font).horizontalAdvance(text);
    const QTextLine line = shapedLine(text, font, screenFontDpi())->lineAt(0);
    return line.isValid() ? line.horizontalAdvance() : 0.0;
}

QString kitElidedText(const QString &text, const QFont &font, double width)
{
    // What fits is drawn whole, as elidedText gives it back; only a cut shapes again.
    if (text.size() > 1 && isPlainLine(text) && kitTextAdvance(text, font) <= width)
        return text;
    return QFontMetricsF(font).elidedText(text, Qt::ElideRight, width);
}

KitText::KitText(QString text, KitTextStyle style, QWidget *parent)
    : QWidget(parent), _text(std::move(text)), _style(std::move(style)), _shaped(_text, _style)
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
    _shaped = ShapedKitText(_text, _style);
    setAccessibleName(_text);
    updateGeometry();
    update();
}

void KitText::setStyle(const KitTextStyle &style)
{
    _style = style;
    _shaped = ShapedKitText(_text, _style);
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
    _shaped = ShapedKitText(_text, _style);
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
    auto &cache = kitTextCaches().lines;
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
    _shaped.paint(painter, QRectF(rect()));
}

double KitText::paint(QPainter &painter, const QString &text, const KitTextStyle &style, const QRectF &box)
{
    return ShapedKitText(text, style).paint(painter, box);
}

ShapedKitText::ShapedKitText(QString text, KitTextStyle style) : _text(std::move(text)), _style(std::move(style)) {}

double ShapedKitText::paint(QPainter &painter, const QRectF &box) const
{
    return paint(painter, box, _style.colour ? _style.colour() : AppColors::text());
}

double ShapedKitText::paint(QPainter &painter, const QRectF &box, const QColor &colour) const
{
    if (box.width() != _width) {
        _width = box.width();
        _lines.clear();
        for (const QString &line : KitText::linesFor(_text, _style, box.width()))
            _lines.append(KitTextLine(line));
    }
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(_style.font);
    painter.setPen(colour);
    const double step = KitText::lineStep(_style);
    const double block = step * double(_lines.size());
    double y = box.top();
    if (_style.alignment & Qt::AlignVCenter)
        y += (box.height() - block) / 2.0;
    else if (_style.alignment & Qt::AlignBottom)
        y += box.height() - block;
    const Qt::Alignment horizontal = _style.alignment & Qt::AlignHorizontal_Mask;
    for (const KitTextLine &line : _lines) {
        line.draw(painter, QRectF(box.left(), y, box.width(), step), int(horizontal | Qt::AlignVCenter) | Qt::TextSingleLine);
        y += step;
    }
    painter.restore();
    return block;
}

KitTextLine::KitTextLine(QString text) : _text(std::move(text)) {}

// What drawText does beyond one shaped line is left to it: several lines,
// mnemonics, justification, decorations, length variants and text that is not
// laid out left to right.
bool KitTextLine::drawsAsShaped(const QPainter &painter, int flags) const
{
    constexpr int kLeftToDrawText = Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::TextShowMnemonic | Qt::TextHideMnemonic
        | Qt::TextJustificationForced | Qt::TextForceRightToLeft | Qt::AlignJustify | Qt::TextExpandTabs;
    // A painter shared by QWidget::render leaves the direction to the text.
    const Qt::LayoutDirection direction = painter.layoutDirection();
    const bool leftToRight =
        direction == Qt::LeftToRight || (direction == Qt::LayoutDirectionAuto && !_text.isRightToLeft());
    if ((flags & kLeftToDrawText) || !leftToRight || !painter.device())
        return false;
    const QFont &font = painter.font();
    if (font.underline() || font.overline() || font.strikeOut())
        return false;
    const bool singleLine = flags & Qt::TextSingleLine;
    for (const QChar c : _text)
        if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == QChar(0x9c) || (!singleLine && c == u'\n'))
            return false;
    return true;
}

void KitTextLine::draw(QPainter &painter, const QRectF &box, int flags) const
{
    if (_text.isEmpty())
        return;
    if (!drawsAsShaped(painter, flags)) {
        painter.drawText(box, flags, _text);
        return;
    }
    const int dpi = painter.device()->logicalDpiY();
    if (!_layout || dpi != _layoutDpi || painter.font() != _layoutFont) {
        // As drawText lays a single line out: breaks and tabs read as spaces.
        QString shown = _text;
        for (QChar &c : shown)
            if (c == u'\r' || c == u'\n' || c == u'\t')
                c = u' ';
        _layoutFont = painter.font();
        _layout = shapedLine(shown, _layoutFont, dpi);
        _layoutDpi = dpi;
    }
    const QTextLine line = _layout->lineAt(0);
    if (!line.isValid())
        return;
    const double height = line.ascent() + line.descent();
    const double width = line.naturalTextWidth();
    const double advance = line.horizontalAdvance();
    double y = 0;
    if (flags & Qt::AlignBottom)
        y = box.height() - height;
    else if (flags & Qt::AlignVCenter)
        y = (box.height() - height) / 2;
    double boundsX = 0;
    double x = 0;
    if (flags & Qt::AlignRight) {
        boundsX = box.width() - width;
        x = box.width() - advance;
    } else if (flags & Qt::AlignHCenter) {
        boundsX = (box.width() - width) / 2;
        x = (box.width() - advance) / 2;
    }
    // Cut to the box as drawText cuts a text that does not fit it.
    const bool clip = !(flags & Qt::TextDontClip) && !box.contains(QRectF(box.x() + boundsX, box.y() + y, width, height));
    if (clip) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    line.draw(&painter, QPointF(box.x() + x, box.y() + y));
    if (clip)
        painter.restore();
}

} // namespace lectorio
