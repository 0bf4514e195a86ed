#pragma once

// The pieces of a path tile: the rail with its connectors and dot, the
// start pill and the question-kind chips.

#include "features/paths/application/path_question.h"
#include "shared/widgets/effects/stained_glass_band.h"

#include <QColor>

#include <QWidget>

namespace lectorio {

struct PathRailState final {
    bool done = false;
    bool active = false;
    QColor tint;
    bool previousComplete = false;
    bool nextComplete = false;
    bool first = false;
    bool last = false;
};

// 28 px wide and as tall as the tile: upper connector, 26 px dot, lower connector.
class PathRail final : public QWidget {
    Q_OBJECT
public:
    explicit PathRail(PathRailState state, QWidget *parent = nullptr);

    [[nodiscard]] bool upperLit() const;
    [[nodiscard]] bool lowerLit() const;
    [[nodiscard]] QSize sizeHint() const override { return {28, 60}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PathRailState _state;
};

// A stadium filled with the tint, the label and a small forward arrow.
class PathStartPill final : public QWidget {
    Q_OBJECT
public:
    PathStartPill(QString label, QColor tint, QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    QColor _tint;
};

// One small chip per question kind of a path, wrapping.
class PathKindChips final : public QWidget {
    Q_OBJECT
public:
    // One chip per kind, in the order given.
    explicit PathKindChips(const QList<PathQuestionKind> &kinds, QWidget *parent = nullptr);
    [[nodiscard]] QStringList labels() const;
};

// A path card's face: stained glass in the tint under the dark panel
// gradient, with the active path's border.
class PathCardFace final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kRadius = 14;
    PathCardFace(QColor tint, int number, bool active, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _tint;
    StainedGlassPainter _glass;
    bool _active;
};

} // namespace lectorio
