#pragma once

// The topics tour's first slide: the scale of the topic catalogue as two
// rows of topic pills drifting in opposite directions, then how topics connect.

#include "models/study/topic.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QWidget>

#include <chrono>
#include <functional>

namespace lectorio {

class AnimationController;
class TourSlideScroll;

// One topic as a rounded pill in its own colour.
class _TopicPill final {
public:
    explicit _TopicPill(Topic topic);

    // The topic's colour text with its "#" read as "0xFF"; the primary colour when that fails.
    [[nodiscard]] static QColor colourOf(const QString &colourText);
    [[nodiscard]] const Topic &topic() const { return _topic; }
    [[nodiscard]] QSizeF size() const;
    void paint(QPainter &painter, QPointF topLeft) const;

private:
    Topic _topic;
};

// A row of pills, drawn once and moved as two copies side by side so the loop has no seam.
class _TopicMarquee final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 40;
    static constexpr double kPillGap = 10;

    _TopicMarquee(QList<_TopicPill> pills, int direction, QWidget *parent = nullptr);

    // round(D / 24 × 1000) ms, held to 9 … 45 s.
    [[nodiscard]] static std::chrono::milliseconds loopDurationFor(double loopDistance);
    // The shift of the copies at controller value t (−t D leftwards, t D − D rightwards).
    [[nodiscard]] static double shiftAt(double t, double loopDistance, int direction);

    [[nodiscard]] const QList<_TopicPill> &pills() const { return _pills; }
    [[nodiscard]] int direction() const { return _direction; }
    // The width of one set of pills and their gaps; 0 until measured.
    [[nodiscard]] double loopDistance() const { return _loopDistance; }
    // None until measured, and none while reduced motion keeps the set still.
    [[nodiscard]] AnimationController *controller() const { return _controller; }
    [[nodiscard]] double shift() const;

    [[nodiscard]] QSize sizeHint() const override { return {460, kHeight}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, kHeight}; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void _measure();
    void _oneSet();

    QList<_TopicPill> _pills;
    int _direction;
    double _loopDistance = 0;
    AnimationController *_controller = nullptr;
    QImage _set;
};

class TopicsScaleShowcase final : public QWidget {
    Q_OBJECT
public:
    explicit TopicsScaleShowcase(QWidget *parent = nullptr);

    [[nodiscard]] _TopicMarquee *firstRow() const { return _first; }
    [[nodiscard]] _TopicMarquee *secondRow() const { return _second; }

private:
    _TopicMarquee *_first;
    _TopicMarquee *_second;
};

class WelcomeTopicsSlide final : public QWidget {
    Q_OBJECT
public:
    explicit WelcomeTopicsSlide(QWidget *parent = nullptr);

    [[nodiscard]] TopicsScaleShowcase *showcase() const { return _showcase; }

private:
    TopicsScaleShowcase *_showcase;
};

// The topics tour's second slide: the topics page's history section.
class FeatureTourTopicsHistorySlide final : public QWidget {
    Q_OBJECT
public:
    explicit FeatureTourTopicsHistorySlide(QWidget *parent = nullptr);
};

} // namespace lectorio
