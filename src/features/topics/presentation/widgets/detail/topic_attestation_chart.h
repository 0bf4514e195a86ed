#pragma once

// The letters of a topic per century: the "Tradition" / "Word vs Definition"
// switch over the bars and their legend, and the collapsible block of one century.

#include "features/topics/application/topic_century_buckets.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace lectorio {

class Router;

class TopicAttestationBarChart final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kAspect = 2.8;

    TopicAttestationBarChart(QList<CenturyBucket> buckets, QStringList traditions, QWidget *parent = nullptr);

    [[nodiscard]] bool isSplit() const { return _split; }
    void setSplit(bool split);
    [[nodiscard]] QWidget *canvas() const { return _canvas; }
    [[nodiscard]] QStringList legendLabels() const;
    [[nodiscard]] QWidget *segment(bool split) const { return split ? _splitSegment : _traditionSegment; }

private:
    void _rebuildLegend();

    QList<CenturyBucket> _buckets;
    QStringList _traditions;
    bool _split = false;
    QWidget *_canvas = nullptr;
    QWidget *_legend = nullptr;
    QWidget *_traditionSegment = nullptr;
    QWidget *_splitSegment = nullptr;
};

class TopicCenturyBlock final : public QWidget {
    Q_OBJECT
public:
    TopicCenturyBlock(CenturyBucket bucket, QPointer<Router> router, QWidget *parent = nullptr);

    [[nodiscard]] bool isExpanded() const { return _expanded; }
    [[nodiscard]] QWidget *header() const { return _header; }
    [[nodiscard]] QList<QWidget *> letterRows() const { return _rows; }
    void setExpanded(bool expanded);

private:
    CenturyBucket _bucket;
    QPointer<Router> _router;
    bool _expanded = false;
    QWidget *_header = nullptr;
    QWidget *_rowsBox = nullptr;
    QList<QWidget *> _rows;
};

// "WORD vs DEFINITION": one bar split by the two counts, and its legend.
class TopicWordDefinitionSplit final : public QWidget {
    Q_OBJECT
public:
    TopicWordDefinitionSplit(int word, int definition, QWidget *parent = nullptr);

    // The word part's share of the bar.
    [[nodiscard]] double wordShare() const;
    [[nodiscard]] QStringList legendLabels() const;

private:
    int _word;
    int _definition;
};

} // namespace lectorio
