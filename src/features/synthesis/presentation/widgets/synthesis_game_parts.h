/*
 * Splits the board's input between two widgets that do not know each other: the palette side
 * writes a colour into a drag, and the row side reads it back with synthesisColourOf(). Both
 * report to their owner through callbacks and get their state back through setState() and
 * setFace(), so the owner has to push a new state after each change.
 */
#pragma once

// The synthesis game's pieces: a colour swatch of the palette, tapped or
// dragged, and a sense row that takes a colour by tap or drop.

#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>

class QMimeData;

namespace lectorio {

class AnimationController;

// The MIME type of a dragged swatch; its data is the colour as 8 hex digits.
[[nodiscard]] QString synthesisColourMimeType();
[[nodiscard]] std::optional<quint32> synthesisColourOf(const QMimeData *mime);

class SynthesisPaletteSwatch final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDiameter = 40;
    // Larger than the swatch at rest, so the dragged face stands out from the palette.
    static constexpr int kDragDiameter = 48;

    SynthesisPaletteSwatch(quint32 colour, std::function<void(quint32)> onTap, QWidget *parent = nullptr);

    [[nodiscard]] quint32 colour() const { return _colour; }
    // A used swatch fades and starts neither a tap nor a drag.
    void setState(bool selected, bool used);
    [[nodiscard]] bool isSelected() const { return _selected; }
    [[nodiscard]] bool isUsed() const { return _used; }
    [[nodiscard]] double shownOpacity() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void _startDrag();

    quint32 _colour;
    std::function<void(quint32)> _onTap;
    bool _selected = false;
    bool _used = false;
    bool _dragging = false;
    // Where an armed press began; empty when no tap or drag can follow.
    std::optional<QPoint> _pressAt;
    AnimationController *_fade;
};

// All that a row draws, replaced as a whole by setFace(). Colours are 32-bit values with alpha, as
// QColor::fromRgba() reads them.
struct SynthesisRowFace {
    QString label;
    int percent = 0;
    quint32 senseColour = 0;
    // The player's colour, which may differ from senseColour. It is painted only while the row is
    // not locked.
    std::optional<quint32> assigned;
    bool locked = false;
};

class SynthesisLabelRow final : public QWidget {
    Q_OBJECT
public:
    // onDrop says whether the row took the colour.
    SynthesisLabelRow(QString key, std::function<void(const QString &)> onTap,
                      std::function<bool(const QString &, quint32, bool dropped)> onDrop, QWidget *parent = nullptr);

    [[nodiscard]] const QString &key() const { return _key; }
    void setFace(SynthesisRowFace face);
    [[nodiscard]] const SynthesisRowFace &face() const { return _face; }
    [[nodiscard]] bool isHovered() const { return _hovered; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void _setHovered(bool hovered);

    QString _key;
    std::function<void(const QString &)> _onTap;
    std::function<bool(const QString &, quint32, bool)> _onDrop;
    SynthesisRowFace _face;
    // True only while a drag that onDrop would accept is over the row; plain mouse movement does
    // not set it.
    bool _hovered = false;
};

} // namespace lectorio
