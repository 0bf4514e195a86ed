#pragma once

// What an interpretive section shows before its analysis exists: the passage
// washing in two crests with the sense palette pulsing under it, and a
// sketch of the word map. Each runs only while shown and animations are on.

#include <QColor>
#include <QList>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <functional>

class QPainter;

namespace lectorio {

class AnimationController;

// The fraction part of x, always in [0, 1).
[[nodiscard]] double interpretivePhase(double x);

// An animation that repeats only while its widget is shown.
class InterpretiveShownLoop final : public QObject {
    Q_OBJECT
public:
    InterpretiveShownLoop(QWidget &owner, int periodMs, bool reverse);
    [[nodiscard]] AnimationController &controller() const { return *_controller; }
    [[nodiscard]] bool isRunning() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &_owner;
    AnimationController *_controller;
    std::function<void()> _sync;
};

class InterpretiveSensePalette final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPulseMs = 1800;
    explicit InterpretiveSensePalette(QWidget *parent = nullptr);
    [[nodiscard]] InterpretiveShownLoop &loop() const { return *_loop; }
    // The chip's background alpha at animation value t.
    [[nodiscard]] static double chipAlpha(int index, double t);
    [[nodiscard]] static QList<QRectF> chipRects(int width);
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override { return {360, heightForWidth(360)}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    InterpretiveShownLoop *_loop;
};

// "Interpretive highlights", the passage washing ("—" when blank) and the palette.
class InterpretivePassagePreview final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWashMs = 2600;
    explicit InterpretivePassagePreview(const QString &text, QWidget *parent = nullptr);
    [[nodiscard]] InterpretiveShownLoop &wash() const;
    [[nodiscard]] int wordCount() const;

private:
    class InterpretiveWashText *_wash;
};

void paintInterpretiveMapSketch(QPainter &painter, const QSizeF &size, const QList<QColor> &colours, const QColor &ring,
                                const QColor &centre, double t);

// "Word map" above a 190 high sketch that pulses over 2400 ms.
class InterpretiveMapPreview final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPulseMs = 2400;
    explicit InterpretiveMapPreview(QWidget *parent = nullptr);
    [[nodiscard]] InterpretiveShownLoop &pulse() const;

private:
    class InterpretiveMapCanvas *_canvas;
};

} // namespace lectorio
