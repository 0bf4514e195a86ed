#pragma once

// The drawn pieces of a study's interpretive analysis: the plain card, the
// passage with its phrases tinted by sense, the legend of the senses, the
// senses radar, the bars of tradition emphasis and the stack that grows
// while the analysis streams.

#include "features/analysis/presentation/widgets/analysis_span_text.h"
#include "models/analysis/interpretive_weight.h"
#include "shared/widgets/effects/box_decoration.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <optional>

class QPainter;
class QVBoxLayout;

namespace lectorio {

class AnalysisReveal;
class KitText;

// The colour of a sense: the table's, the primary colour for any other key.
[[nodiscard]] QColor interpretiveSenseTint(const QString &key);
[[nodiscard]] quint32 interpretiveSenseRgba(const QString &key);

// A card with corners of 16 in the plain-card colour, bordered; its layout is the caller's.
class InterpretivePlainCard : public DecoratedBox {
    Q_OBJECT
public:
    explicit InterpretivePlainCard(QWidget *parent = nullptr);
    // A column with the card's padding.
    [[nodiscard]] QVBoxLayout *column() const { return _column; }

private:
    QVBoxLayout *_column;
};

// The text upper-cased, small, extra bold, spaced, muted.
[[nodiscard]] KitText *makeInterpretiveSectionLabel(const QString &text, QWidget *parent = nullptr);

// The passage as runs: each highlight at its first occurrence (as written,
// else ignoring case), overlaps dropped; a sense at 0 % faint and regular.
[[nodiscard]] QList<AnalysisTextRun> interpretiveHighlightRuns(const QString &text, const InterpretiveWeight &weight,
                                                               const QList<SensePercent> &percents);

// One sense: a small square in its colour, label, share and note; faint at 0 %.
class InterpretiveLegendDot final : public QWidget {
    Q_OBJECT
public:
    InterpretiveLegendDot(const SenseWeight &sense, int percent, QWidget *parent = nullptr);
    [[nodiscard]] bool isFaint() const { return _percent == 0; }
    [[nodiscard]] QString line() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SenseWeight _sense;
    int _percent;
};

// The senses on a frosted inset, one dot each ("sense-" + key); animated,
// a sense that arrives later fades and rises in.
class InterpretiveLegendInset final : public DecoratedBox {
    Q_OBJECT
public:
    InterpretiveLegendInset(QList<SenseWeight> senses, QList<SensePercent> percents, bool animated,
                            QWidget *parent = nullptr);
    // Adds the dots of senses not shown yet.
    void setSenses(const QList<SenseWeight> &senses, const QList<SensePercent> &percents);
    [[nodiscard]] QStringList keys() const { return _keys; }
    [[nodiscard]] InterpretiveLegendDot *dotOf(const QString &key) const;

private:
    bool _animated;
    QVBoxLayout *_column;
    QStringList _keys;
};

// "Interpretive highlights", the tinted passage and, with the legend flag,
// the senses that some highlight names; with the card flag inside a plain card.
class InterpretiveHighlightCard final : public QWidget {
    Q_OBJECT
public:
    InterpretiveHighlightCard(const QString &text, const InterpretiveWeight &weight, const QList<SensePercent> &percents,
                              bool card, bool legend, QWidget *parent = nullptr);
    [[nodiscard]] AnalysisSpanText *passage() const { return _passage; }
    [[nodiscard]] InterpretiveLegendInset *legend() const { return _legend; }

private:
    AnalysisSpanText *_passage = nullptr;
    InterpretiveLegendInset *_legend = nullptr;
};

// The radar of the first four rows on a canvas; nothing when the shorter side is 88 or less.
void paintSensesRadar(QPainter &painter, const QSizeF &size, const QList<SenseRow> &rows, bool hasData);
// Where an axis label of that size starts (axes up, right, down, left): beside its
// anchor, moved inside the canvas where it would pass an edge.
[[nodiscard]] QPointF sensesRadarLabelTopLeft(const QPointF &anchor, int axis, const QSizeF &text, const QSizeF &canvas);
// The row label shown on an axis: the part before the first " / ".
[[nodiscard]] QString sensesRadarAxisLabel(const QString &label);

class InterpretiveSensesRadar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 280;

    InterpretiveSensesRadar(QList<SenseRow> rows, bool hasData, QWidget *parent = nullptr);
    // Repaints only when the shares or the data flag change.
    void setRows(QList<SenseRow> rows, bool hasData);
    [[nodiscard]] int paintCount() const { return _paints; }
    [[nodiscard]] static bool sameRows(const QList<SenseRow> &a, const QList<SenseRow> &b);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<SenseRow> _rows;
    bool _hasData;
    int _paints = 0;
};

// "Senses profile", the radar and its caption in a plain card.
class InterpretiveSensesRadarCard final : public InterpretivePlainCard {
    Q_OBJECT
public:
    InterpretiveSensesRadarCard(QList<SenseRow> rows, bool hasData, QWidget *parent = nullptr);
    [[nodiscard]] InterpretiveSensesRadar *radar() const { return _radar; }

private:
    InterpretiveSensesRadar *_radar;
};

class InterpretiveTraditionBar final : public QWidget {
    Q_OBJECT
public:
    InterpretiveTraditionBar(QString name, int percent, bool highlighted, QWidget *parent = nullptr);
    [[nodiscard]] const QString &name() const { return _name; }
    [[nodiscard]] int percent() const { return _percent; }
    [[nodiscard]] bool isHighlighted() const { return _highlighted; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _name;
    int _percent;
    bool _highlighted;
};

// How strongly each tradition reads the passage in its first sense.
class InterpretiveTraditionCard final : public InterpretivePlainCard {
    Q_OBJECT
public:
    explicit InterpretiveTraditionCard(const InterpretiveWeight &weight, QWidget *parent = nullptr);
    [[nodiscard]] QList<InterpretiveTraditionBar *> bars() const;
};

// The radar of the rows and, when the analysis weighs traditions, their emphasis below.
[[nodiscard]] QWidget *makeInterpretiveSenseGraphs(const QList<SenseRow> &rows, const std::optional<InterpretiveWeight> &weight,
                                                   QWidget *parent = nullptr);

// The highlight card, the extra card and the view below once final; while
// streaming, the passage once the shares have all arrived and the legend
// growing as senses arrive, updated in place.
class InterpretiveHighlightStack final : public QWidget {
    Q_OBJECT
public:
    InterpretiveHighlightStack(QString text, QWidget *extra, const InterpretiveWeight &weight, bool streaming, QWidget *below,
                               QWidget *parent = nullptr);
    // A later partial of the same stream.
    void setPartial(const InterpretiveWeight &weight);
    [[nodiscard]] bool isStreaming() const { return _streaming; }
    [[nodiscard]] InterpretiveHighlightCard *card() const { return _card; }
    [[nodiscard]] InterpretiveLegendInset *streamingLegend() const { return _legend; }

private:
    QString _text;
    bool _streaming;
    QVBoxLayout *_column;
    QVBoxLayout *_streamColumn = nullptr;
    InterpretiveHighlightCard *_card = nullptr;
    AnalysisReveal *_cardReveal = nullptr;
    InterpretiveLegendInset *_legend = nullptr;
};

} // namespace lectorio
