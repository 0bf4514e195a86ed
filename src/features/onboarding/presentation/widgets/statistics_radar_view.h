#pragma once

// The "Statistics" tab of the Bible tour's reference map: a radar of eight
// topics for the demo's Parallel and Allusion references, pills that show or
// hide each kind (one always stays), a description while one kind is shown,
// two count bars and the cards of the shown kinds' references.

#include "shared/widgets/gestures/tap_surface.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace lectorio {

class KitText;

enum class _FilterKind { parallel, allusion };

struct _FilterRef {
    QString reference;
    QStringList topics;
};

struct _RadarSeries {
    QList<int> values; // one per axis, 0..7
    QColor colour;
};

[[nodiscard]] QColor filterKindColour(_FilterKind kind);
[[nodiscard]] const QList<_FilterRef> &filterRefs(_FilterKind kind);

// The radar's geometry for an area: the centre and the radius.
struct RadarGeometry {
    QPointF centre;
    double radius = 0;
    [[nodiscard]] static RadarGeometry forSize(QSizeF area);
    // Vertex j of a polygon at value v of the 0..7 scale.
    [[nodiscard]] QPointF vertex(int axis, double value) const;
};

class _RadarChart final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 240;

    _RadarChart(QList<_RadarSeries> series, QWidget *parent = nullptr);

    [[nodiscard]] const QList<_RadarSeries> &series() const { return _series; }
    [[nodiscard]] static const QStringList &axisLabels();
    // Where each axis label is drawn on a chart of that width, kept inside it.
    [[nodiscard]] static QList<QRectF> labelBoxes(double width);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<_RadarSeries> _series;
};

class _FilterPill final : public TapSurface {
    Q_OBJECT
public:
    _FilterPill(QString label, QColor colour, bool shown, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] bool isShown() const { return _shown; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    QColor _colour;
    bool _shown;
};

class StatisticsRadarView final : public QWidget {
    Q_OBJECT
public:
    explicit StatisticsRadarView(QWidget *parent = nullptr);

    void _toggle(_FilterKind kind);
    [[nodiscard]] const QList<_FilterKind> &shown() const { return _shown; }
    // The description's text, empty while both kinds are shown.
    [[nodiscard]] static QString descriptionFor(const QList<_FilterKind> &shown);
    [[nodiscard]] static QString captionFor(const QList<_FilterKind> &shown);

    [[nodiscard]] _RadarChart *chart() const { return _chart; }
    [[nodiscard]] QList<_FilterPill *> pills() const;
    [[nodiscard]] KitText *caption() const { return _caption; }
    [[nodiscard]] QWidget *description() const { return _description; }
    // The connected cards' references and border colours, in order.
    [[nodiscard]] QList<std::pair<QString, QColor>> cards() const;
    // The count bars' labels and counts.
    [[nodiscard]] QList<std::pair<QString, int>> countBars() const;

private:
    void rebuild();

    QList<_FilterKind> _shown{_FilterKind::parallel, _FilterKind::allusion};
    QWidget *_body = nullptr;
    QVBoxLayout *_column;
    _RadarChart *_chart = nullptr;
    KitText *_caption = nullptr;
    QWidget *_description = nullptr;
};

} // namespace lectorio
