#pragma once

// The two shapes of the Analyze passage picker: the pair of slots A and B
// joined by the connector (up to two passages), and the anchor with its fan
// of arrows to a column of satellites (three to six). Each is updated in
// place while the query keeps its shape.

#include "features/analyze/application/analyze_query_state.h"

#include <QList>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QVBoxLayout;

namespace lectorio {

class AnalyzeConnector;
class AnalyzeGhostAddPill;
class AnalyzeRefPill;
class AnimatedHeightBox;

struct AnalyzePickerActions {
    std::function<void(int slot)> onPickSlot;
    std::function<void(int index)> onRemove;
    std::function<void()> onAdd;
    std::function<void(int index)> onMakeAnchor;
};

class AnalyzePickerPairLayout final : public QWidget {
    Q_OBJECT
public:
    AnalyzePickerPairLayout(const AnalyzeQueryState &state, AnalyzePickerActions actions, QWidget *parent = nullptr);

    void setState(const AnalyzeQueryState &state);
    [[nodiscard]] QList<AnalyzeRefPill *> slotPills() const { return {_slotA, _slotB}; }
    [[nodiscard]] AnalyzeConnector *connector() const { return _connector; }
    // The ghost pill once B is filled, else none.
    [[nodiscard]] AnalyzeGhostAddPill *ghostPill() const;

private:
    [[nodiscard]] AnalyzeRefPill *slotFor(const AnalyzeQueryState &state, int index) const;

    AnalyzePickerActions _actions;
    QHBoxLayout *_row;
    AnalyzeRefPill *_slotA = nullptr;
    AnalyzeRefPill *_slotB = nullptr;
    AnalyzeConnector *_connector;
    AnimatedHeightBox *_ghostBox;
};

// The fan column: dotted arrows from the anchor's middle to each satellite's band.
class AnalyzeFanView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 46;

    explicit AnalyzeFanView(QList<double> fractions, QWidget *parent = nullptr);

    [[nodiscard]] QList<double> fractions() const;
    void setFractions(QList<double> fractions);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<double> _fractions;
};

class AnalyzePickerClusterLayout final : public QWidget {
    Q_OBJECT
public:
    AnalyzePickerClusterLayout(const AnalyzeQueryState &state, AnalyzePickerActions actions, QWidget *parent = nullptr);

    void setState(const AnalyzeQueryState &state);
    [[nodiscard]] AnalyzeRefPill *anchorPill() const { return _anchor; }
    [[nodiscard]] QList<AnalyzeRefPill *> satellitePills() const { return _satellites; }
    [[nodiscard]] AnalyzeFanView *fan() const { return _fan; }
    // The ghost pill below six passages, else none.
    [[nodiscard]] AnalyzeGhostAddPill *ghostPill() const { return _ghost; }

    // Where satellite i of n − 1 ends: the middle of its band.
    [[nodiscard]] static QList<double> fanFractions(int passages);

private:
    AnalyzePickerActions _actions;
    QVBoxLayout *_anchorColumn;
    QVBoxLayout *_satelliteColumn;
    QVBoxLayout *_outer;
    AnalyzeRefPill *_anchor = nullptr;
    QList<AnalyzeRefPill *> _satellites;
    AnalyzeFanView *_fan;
    AnalyzeGhostAddPill *_ghost = nullptr;
};

} // namespace lectorio
