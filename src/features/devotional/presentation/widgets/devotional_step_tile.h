#pragma once

// One step of the day's journey: the rail at the left and, beside it, a
// card in the step kind's tint with its icon, title, tool line and trailing
// piece. A tap on the card is reported by `tapped`.

#include "services/devotional/progress/devotional_step.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace lectorio {

class DevotionalStepRail;
class DevotionalStepTrailing;
class InteractiveCard;

struct DevotionalStepTileState {
    bool done = false;
    // Not yet open to the user.
    bool locked = false;
    // The step to do next.
    bool current = false;
    bool previousDone = false;
    bool nextDone = false;
    bool isFirst = false;
    bool isLast = false;
};

class DevotionalStepTile final : public QWidget {
    Q_OBJECT
public:
    DevotionalStepTile(DevotionalStep step, DevotionalStepTileState state, QWidget *parent = nullptr);

    [[nodiscard]] const DevotionalStep &step() const { return _step; }
    [[nodiscard]] const DevotionalStepTileState &state() const { return _state; }
    [[nodiscard]] DevotionalStepRail *rail() const { return _rail; }
    [[nodiscard]] InteractiveCard *card() const { return _card; }
    [[nodiscard]] DevotionalStepTrailing *trailing() const { return _trailing; }
    // 0.45 while locked, else 1.
    [[nodiscard]] double contentOpacity() const;

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DevotionalStep _step;
    DevotionalStepTileState _state;
    DevotionalStepRail *_rail;
    InteractiveCard *_card;
    DevotionalStepTrailing *_trailing;
};

// The card's face: the tinted stained glass under a dark gradient, the
// content row over them and the border on top.
class DevotionalStepCardFace final : public QWidget {
    Q_OBJECT
public:
    DevotionalStepCardFace(const DevotionalStep &step, bool current, QWidget *trailing, QWidget *parent = nullptr);

    [[nodiscard]] QColor tint() const { return _tint; }
    // 0xFF0E0B1A mixed 20 % toward the tint.
    [[nodiscard]] static QColor baseColour(const QColor &tint);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DevotionalStepKind _kind;
    QColor _tint;
    bool _current;
    QPixmap _glass;
};

} // namespace lectorio
