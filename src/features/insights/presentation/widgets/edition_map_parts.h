#pragma once

// The small views the family and witness maps share: a chip that turns the
// map to a node, the legend of dots and labels, and a muted line.

#include "features/topic_orbit/domain/orbit_graph.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "utils/deferred_once.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

class QVBoxLayout;

namespace lectorio {

class EditionMapChip final : public TapSurface {
    Q_OBJECT
public:
    EditionMapChip(QString label, QColor colour, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    QColor _colour;
};

class EditionMapLegend final : public QWidget {
    Q_OBJECT
public:
    explicit EditionMapLegend(const QList<std::pair<QColor, QString>> &entries, QWidget *parent = nullptr);
    [[nodiscard]] const QStringList &labels() const { return _labels; }

private:
    QStringList _labels;
};

// The outlined "About this edition" button that opens the edition's page.
// The family map's graph as shown: its flat layout spread out, so that the
// editions stand apart on the low map, and lifted off the map's centre, so
// that an edition the map turns to is seen from above the layout, not edge-on.
[[nodiscard]] OrbitGraphPtr editionFamilyMapGraph(OrbitGraph graph);

[[nodiscard]] QWidget *aboutEditionButton(const QString &editionId, const std::function<void(const QString &)> &openEdition);

// Calls refresh on the turn after a theme change reaches the watched panel:
// the rebuild replaces children, which must wait until the palette has been
// handed to every widget. Changes that arrive together refresh once.
class EditionMapThemeWatch final : public QObject {
public:
    EditionMapThemeWatch(QWidget *panel, std::function<void()> refresh);

private:
    bool eventFilter(QObject *watched, QEvent *event) override;

    DeferredOnce _refresh;
};

// Hides and drops the panel's previous content and puts an empty column in its place.
[[nodiscard]] QWidget *replaceMapContent(QWidget *panel, QVBoxLayout *column, QWidget *previous);

// One muted line with a little space above it.
[[nodiscard]] QWidget *editionMapMeta(const QString &text, QWidget *parent = nullptr);

} // namespace lectorio
