#pragma once

// The two small charts of a study card: the kinds of its references as one
// proportional bar, and the weight of its topics in the verse.

#include "models/analysis/topic_verse_weight.h"
#include "models/study/reference_link.h"
#include "models/study/topic.h"

#include <QColor>
#include <QList>
#include <QWidget>

namespace lectorio {

// "#RRGGBB" or "RRGGBB" opaque, "#AARRGGBB" as written; anything that is
// not hexadecimal gives the fallback.
[[nodiscard]] QColor studyHex(const QString &text, const QColor &fallback = QColor::fromRgba(0xFF7F8C8D));

// A 6-high bar split by reference type, the most frequent first, and a
// legend of the first three.
class ReferenceTypeBar final : public QWidget {
    Q_OBJECT
public:
    struct Segment {
        ReferenceType type;
        int count;
        QColor color;
        QString label;
    };

    explicit ReferenceTypeBar(const QList<ReferenceLink> &references, QWidget *parent = nullptr);

    // Counts by type, largest first; equal counts in order of first appearance.
    [[nodiscard]] static QList<Segment> segmentsFor(const QList<ReferenceLink> &references);
    [[nodiscard]] const QList<Segment> &segments() const { return _segments; }

private:
    QList<Segment> _segments;
};

// Up to three rows: topic name, a share bar in the topic's colour, the share.
class TopicWeightBars final : public QWidget {
    Q_OBJECT
public:
    struct Row {
        QString name;
        int share;
        QColor color;
    };

    TopicWeightBars(const TopicVerseWeight &weight, const QList<Topic> &topics, QWidget *parent = nullptr);

    [[nodiscard]] static QList<Row> rowsFor(const TopicVerseWeight &weight, const QList<Topic> &topics);
    [[nodiscard]] const QList<Row> &rows() const { return _rows; }

private:
    QList<Row> _rows;
};

} // namespace lectorio
