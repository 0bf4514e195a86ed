#pragma once

// The strip over the devotional session: one diamond per step in its kind's
// tint, joined by gold leads that fill as steps are passed, the current
// diamond enlarged and breathing. One step or none: a plain progress bar.

#include "features/devotional/application/devotional_session.h"

#include <QList>
#include <QWidget>

namespace lectorio {

class AnimationController;

class DevotionalJourneyCheckpoints final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 38;
    static constexpr int kBarHeight = 6;
    static constexpr int kBreathMs = 1600;
    static constexpr double kCurrentScale = 1.2;

    DevotionalJourneyCheckpoints(QList<SessionItem> items, int index, QWidget *parent = nullptr);

    // Animates the scales and leads from where they are.
    void setState(QList<SessionItem> items, int index);

    [[nodiscard]] int index() const { return _index; }
    [[nodiscard]] bool isBar() const { return _items.size() <= 1; }
    // index / count in 0..1; 0 without items.
    [[nodiscard]] double barValue() const;
    [[nodiscard]] bool isReached(int i) const { return i <= _index; }
    [[nodiscard]] bool isCurrent(int i) const { return i == _index; }
    // Whether the checkpoint's halo follows the breathing.
    [[nodiscard]] bool breathes(int i) const { return isCurrent(i) && i < _items.size(); }
    [[nodiscard]] double targetScale(int i) const { return isCurrent(i) ? kCurrentScale : 1.0; }
    [[nodiscard]] double shownScale(int i) const;
    // The lead from i to i + 1: 1 once the user has moved past i.
    [[nodiscard]] double targetLeadFill(int i) const;
    [[nodiscard]] double shownLeadFill(int i) const;
    [[nodiscard]] AnimationController *breathing() const { return _breath; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _syncBreathing();
    void _paintBar(QPainter &painter) const;
    void _paintLead(QPainter &painter, const QRectF &box, double fill) const;
    void _paintCheckpoint(QPainter &painter, QPointF centre, int i) const;

    QList<SessionItem> _items;
    int _index;
    QList<double> _fromScales;
    QList<double> _fromLeads;
    AnimationController *_breath;
    AnimationController *_scaleRun;
    AnimationController *_leadRun;
};

} // namespace lectorio
