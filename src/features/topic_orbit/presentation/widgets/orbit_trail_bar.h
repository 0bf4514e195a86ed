#pragma once

// The walk of an orbit map under it: a wrapping row of breadcrumbs, one per
// step the graph holds; tapping an earlier step focuses it again. With fewer
// than two steps the bar is hidden and takes no space.

#include "features/topic_orbit/application/orbit_trail.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class AnimationController;
class WrapLayout;

// One step: a pill with a dot and the label, filled while it is the current one.
class OrbitTrailCrumb final : public TapSurface {
    Q_OBJECT
public:
    static constexpr double maxLabelWidth = 150;

    OrbitTrailCrumb(QString id, QColor colour, std::function<void(const QString &)> onTap, QWidget *parent = nullptr);

    // The label, the caption (from the second step on) and whether it is the last step.
    void setStep(const QString &label, const std::optional<QString> &caption, bool current);

    [[nodiscard]] const QString &id() const { return _id; }
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] bool isCurrent() const { return _current; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _id;
    QColor _colour;
    QString _label;
    bool _current = false;
    AnimationController *_fill;
};

class OrbitTrailBar final : public QWidget {
    Q_OBJECT
public:
    using RelationOf = std::function<std::optional<QString>(const QString &from, const QString &to)>;

    OrbitTrailBar(OrbitGraphPtr graph, const OrbitTrail &trail, std::function<void(const QString &)> onTap,
                  RelationOf relationOf, QWidget *parent = nullptr);

    void setTrail(OrbitGraphPtr graph, const OrbitTrail &trail);
    // In trail order.
    [[nodiscard]] QList<OrbitTrailCrumb *> crumbs() const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

private:
    OrbitGraphPtr _graph;
    std::function<void(const QString &)> _onTap;
    RelationOf _relationOf;
    WrapLayout *_row;
    QWidget *_routeIcon;
    QHash<QString, OrbitTrailCrumb *> _crumbs;
    QList<QWidget *> _separators;
    QStringList _order;
};

} // namespace lectorio
