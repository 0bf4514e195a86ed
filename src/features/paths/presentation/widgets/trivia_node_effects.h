#pragma once

// The three effects of a chapter node: the beating halo of the next chapter,
// the bobbing "PLAY" bubble above it and the burst that answers a tap.

#include "shared/widgets/effects/direct_frames.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QWidget>

#include <functional>

namespace lectorio {

class AnimationController;

// A widget's pictures kept by a value rounded to a quarter pixel (a radius, a
// shift), so that a motion through them draws each once.
class QuarterPixelPictures final {
public:
    // The picture for `value`, drawn by `draw` at the rounded value when not kept.
    const QImage &picture(const QWidget &widget, double value, const std::function<void(QPainter &, double)> &draw);

private:
    QHash<int, QImage> _pictures; // by the value in quarter pixels
    QSize _size;
    double _ratio = 0;
};

// Two rings swelling out of the disc to 1.55 times its radius, half a beat apart.
class TriviaNodeHalo final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBeatMs = 1800;
    TriviaNodeHalo(double discSize, QColor tint, QWidget *parent = nullptr);
    [[nodiscard]] const AnimationController &beat() const { return *_beat; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawRings(QPainter &painter);
    // The ring of that radius at full strength, kept while the halo lives.
    const QImage &ringPicture(double radius);

    QColor _tint;
    AnimationController *_beat;
    DirectFrames _frames{*this};
    QuarterPixelPictures _rings; // by radius
};

class TriviaPlayBubble final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBobMs = 900;
    TriviaPlayBubble(QColor colour, bool moving, QString label, QWidget *parent = nullptr);
    void setMoving(bool moving);
    [[nodiscard]] const AnimationController &bob() const { return *_bob; }
    // The vertical shift, 4 × rise − 2.
    [[nodiscard]] double offset() const;
    [[nodiscard]] QString text() const { return _label.toUpper(); }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _sync();
    const QImage &bubblePicture();
    void drawBubble(QPainter &painter, double shift) const;
    QColor _colour;
    bool _moving;
    QString _label;
    AnimationController *_bob;
    DirectFrames _frames{*this};
    QuarterPixelPictures _pictures; // by shift
};

class TriviaTapBurst final : public QWidget {
    Q_OBJECT
public:
    TriviaTapBurst(AnimationController &burst, QColor colour, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AnimationController &_burst;
    QColor _colour;
};

} // namespace lectorio
