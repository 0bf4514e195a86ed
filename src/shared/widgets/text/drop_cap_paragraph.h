#pragma once

// A paragraph opened by a drop cap, flowed by the reader's rule for its
// chapter numeral: the cap stands at the start edge with its top on the
// first line's capital height; every line whose top lies above the cap's
// foot starts `gap` after the cap's ink (measured to the ink of the line's
// first letter), the lines below start at the edge, and all keep the
// paragraph's pitch. Its text can be selected and copied.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QWidget>

#include <functional>

class QTextLayout;

namespace lectorio {

struct DropCapStyle {
    QFont text;
    double lineHeight = 1.5;
    std::function<QColor()> textColour;
    // The cap at its own size, weight and family.
    QFont cap;
    QColor capColour;
    double gap = 6;
};

class DropCapParagraph final : public QWidget {
    Q_OBJECT
public:
    // `text` opens with the cap.
    DropCapParagraph(QString text, DropCapStyle style, QWidget *parent = nullptr);

    [[nodiscard]] const QString &text() const { return _text; }
    [[nodiscard]] QString cap() const { return _text.left(1); }
    [[nodiscard]] const DropCapStyle &style() const { return _style; }
    // Where the cap's ink lies, and how many lines flow beside it, at the current width.
    [[nodiscard]] QRectF capInk() const;
    [[nodiscard]] int linesBesideCap() const;
    [[nodiscard]] QString selectedText() const;
    void selectAll();

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Metrics {
        double pitch = 0;
        QRectF capInk;     // where the cap's ink is drawn
        QPointF capOrigin; // where the cap's glyph is drawn from
        double indent = 0; // of the lines beside the cap
    };
    [[nodiscard]] Metrics metrics() const;
    // Lays the text after the cap out at the width; answers the lines beside the cap.
    int lay(QTextLayout &layout, double width, const Metrics &metrics) const;
    // The position in the whole text (the cap is 0) under a point.
    [[nodiscard]] int positionAt(const QPointF &at) const;
    void copySelection() const;

    QString _text;
    DropCapStyle _style;
    int _anchor = -1;
    int _cursor = -1;
};

} // namespace lectorio
