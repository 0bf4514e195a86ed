#pragma once

// The right end of a step tile: a "Continue" pill on the current step, a
// chevron on the others.

#include <QColor>
#include <QWidget>

namespace lectorio {

class DevotionalStepTrailing final : public QWidget {
    Q_OBJECT
public:
    DevotionalStepTrailing(QColor tint, bool current, QWidget *parent = nullptr);

    [[nodiscard]] bool isContinuePill() const { return _current; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _tint;
    bool _current;
};

} // namespace lectorio
