#pragma once

// The drawing entry: a full-screen canvas with five inks and three widths.
// "Save" writes the canvas as a PNG (2.5 pixels per logical pixel) under
// the documents folder's "journal_drawings" and adds a drawing entry that
// points to it. Strokes live only while the screen is open.

#include "features/journal/domain/journal_entry.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QPainter;
class QPushButton;

namespace lectorio {

class JournalStore;
class PaintedIconButton;

struct DrawStroke {
    QColor color;
    double width = 6;
    QList<QPointF> points; // canvas coordinates; at least one
};

// Later strokes over earlier ones, round caps and joins; a one-point stroke is a dot.
class DrawingPainter final {
public:
    explicit DrawingPainter(QList<DrawStroke> strokes) : _strokes(std::move(strokes)) {}
    void paint(QPainter &painter) const;

private:
    QList<DrawStroke> _strokes;
};

class JournalDrawingCanvas;

class JournalDrawingScreen final : public QWidget {
    Q_OBJECT
public:
    static inline const QList<QColor> kInks{QColor(0x1A, 0x1A, 0x1A), QColor(0xB0, 0x7A, 0x2E), QColor(0xB3, 0x40, 0x2E),
                                            QColor(0x2E, 0x5D, 0xB3), QColor(0x2E, 0x7D, 0x4F)};
    static inline const QList<double> kWidths{3, 6, 11};
    static constexpr double kCapturePixelRatio = 2.5;
    static inline const QString kSaveFailed = QStringLiteral("Couldn't save the drawing.");

    using AddEntry = std::function<QCoro::Task<>(JournalEntry)>;
    // `addEntry` stores the saved drawing's entry; `close` is called once it is stored, or on discard.
    JournalDrawingScreen(AddEntry addEntry, std::function<void()> close, QWidget *parent = nullptr);

    [[nodiscard]] const QList<DrawStroke> &strokes() const { return _strokes; }
    [[nodiscard]] QColor ink() const { return _ink; }
    [[nodiscard]] double penWidth() const { return _width; }
    [[nodiscard]] bool saving() const { return _saving; }
    [[nodiscard]] JournalDrawingCanvas *canvas() const { return _canvas; }
    [[nodiscard]] PaintedIconButton *undoButton() const { return _undo; }
    [[nodiscard]] PaintedIconButton *clearButton() const { return _clear; }
    [[nodiscard]] QPushButton *saveButton() const { return _save; }
    [[nodiscard]] QWidget *inkDot(int index) const;
    [[nodiscard]] QWidget *widthDot(int index) const;

    void beginStroke(QPointF at);
    void extendStroke(QPointF at);
    void save();

private:
    static QCoro::Task<> saveDrawing(QPointer<JournalDrawingScreen> self);
    void refresh();

    AddEntry _addEntry;
    std::function<void()> _close;
    QList<DrawStroke> _strokes;
    QColor _ink = kInks.first();
    double _width = 6;
    bool _saving = false;
    JournalDrawingCanvas *_canvas;
    PaintedIconButton *_undo;
    PaintedIconButton *_clear;
    QPushButton *_save;
    QList<QWidget *> _inkDots;
    QList<QWidget *> _widthDots;
};

// The canvas's white page, to be captured as the drawing.
class JournalDrawingCanvas final : public QWidget {
    Q_OBJECT
public:
    explicit JournalDrawingCanvas(JournalDrawingScreen &screen);
    // The page at `pixelRatio` pixels per logical pixel.
    [[nodiscard]] QImage capture(double pixelRatio);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    JournalDrawingScreen &_screen;
    bool _drawing = false;
};

// Opens the screen over the whole window and completes when it closes.
QCoro::Task<> showJournalDrawingScreen(QPointer<QWidget> context, QPointer<JournalStore> journal);

} // namespace lectorio
