#pragma once

// Text of the UI kit: a font in logical pixels and a colour read from the
// palette each time it paints, so a palette change shows at once.

#include <QFont>
#include <QWidget>

#include <functional>
#include <memory>

class QPainter;
class QTextLayout;

namespace lectorio {

// The application font at a pixel size (fractions kept), weight (100..900)
// and absolute letter spacing.
[[nodiscard]] QFont kitFont(double pixelSize, int weight = 400, double letterSpacing = 0.0);

// The pixel size of a font, however it was set.
[[nodiscard]] double fontPixelSize(const QFont &font);

using ColourRole = std::function<QColor()>;

struct KitTextStyle {
    QFont font = kitFont(13);
    ColourRole colour;        // AppColors::text when empty
    int maxLines = 0;         // 0: no limit; the last line shown ends in an ellipsis
    bool wrap = true;         // false: one line, cut with an ellipsis
    double lineHeight = 0.0;  // multiple of the pixel size; 0 uses the font's own
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
};

// The advance of a text on one line, as QFontMetricsF::horizontalAdvance
// gives it, read from the same shaped line a KitTextLine of that text draws:
// measuring a text, cutting it and drawing it shape it once. Measured at the
// screen's resolution, as fonts made without a device are.
[[nodiscard]] double kitTextAdvance(const QString &text, const QFont &font);

// The text cut on the right with an ellipsis to a width, as
// QFontMetricsF::elidedText cuts it.
[[nodiscard]] QString kitElidedText(const QString &text, const QFont &font, double width);

// One line of text shaped once and drawn as QPainter::drawText draws it in a
// box, pixel for pixel: kept by what paints the same text again and again,
// its repaints reuse the glyphs instead of shaping the text anew.
class KitTextLine {
public:
    KitTextLine() = default;
    explicit KitTextLine(QString text);

    [[nodiscard]] const QString &text() const { return _text; }
    // Draws with the painter's font and pen; `flags` as drawText takes them.
    void draw(QPainter &painter, const QRectF &box, int flags) const;

private:
    [[nodiscard]] bool drawsAsShaped(const QPainter &painter, int flags) const;

    QString _text;
    mutable std::shared_ptr<QTextLayout> _layout;
    mutable QFont _layoutFont;
    mutable int _layoutDpi = 0;
};

// A text in a kit text style whose lines are laid out once per width and
// shaped once: what a widget or card painting that text keeps.
class ShapedKitText {
public:
    ShapedKitText() = default;
    ShapedKitText(QString text, KitTextStyle style);

    [[nodiscard]] const QString &text() const { return _text; }
    [[nodiscard]] const KitTextStyle &style() const { return _style; }
    // Paints as KitText::paint paints the text, in the colour given; returns
    // the height its lines take.
    double paint(QPainter &painter, const QRectF &box, const QColor &colour) const;
    double paint(QPainter &painter, const QRectF &box) const;

private:
    QString _text;
    KitTextStyle _style;
    mutable double _width = -1;
    mutable QList<KitTextLine> _lines;
};

class KitText final : public QWidget {
    Q_OBJECT
public:
    KitText(QString text, KitTextStyle style, QWidget *parent = nullptr);

    [[nodiscard]] const QString &text() const { return _text; }
    void setText(const QString &text);
    [[nodiscard]] const KitTextStyle &style() const { return _style; }
    void setStyle(const KitTextStyle &style);
    void setColour(ColourRole colour);
    // The lines the text takes at a width, after the line limit.
    [[nodiscard]] int lineCountAt(double width) const;
    // The text as drawn at the current width (ellipsis included).
    [[nodiscard]] QStringList shownLines() const;

    // The lines of a text in a style at a width (ellipsis included) and the height they take.
    [[nodiscard]] static QStringList linesFor(const QString &text, const KitTextStyle &style, double width);
    [[nodiscard]] static int heightFor(const QString &text, const KitTextStyle &style, double width);
    // The height of one line of the style.
    [[nodiscard]] static double lineStep(const KitTextStyle &style);
    // Paints the text as a KitText the size of the box paints it: a card that
    // draws its texts itself holds no widget per text. Returns the height its
    // lines take (0 for no text), from the top of a box aligned to the top.
    static double paint(QPainter &painter, const QString &text, const KitTextStyle &style, const QRectF &box);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return _style.wrap; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applySizePolicy();

    QString _text;
    KitTextStyle _style;
    ShapedKitText _shaped;
};

} // namespace lectorio
