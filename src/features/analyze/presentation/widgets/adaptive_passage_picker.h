#pragma once

// The passage chooser at the top of the Analyze hub. It keeps no state of
// its own: it shows the query it is given, as the pair layout below three
// passages and the cluster layout from three, cross-fading only when the
// shape changes, and grows and shrinks smoothly with its content.

#include "features/analyze/presentation/widgets/analyze_picker_layouts.h"

#include <QWidget>

#include <chrono>

namespace lectorio {

class AnalyzeSwitcher;

class AdaptivePassagePicker final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kSwitch{250};

    AdaptivePassagePicker(const AnalyzeQueryState &state, AnalyzePickerActions actions, QWidget *parent = nullptr);

    void setState(const AnalyzeQueryState &state);

    // "pair" or "cluster".
    [[nodiscard]] QString layoutKey() const;
    [[nodiscard]] AnalyzePickerPairLayout *pairLayout() const;
    [[nodiscard]] AnalyzePickerClusterLayout *clusterLayout() const;
    [[nodiscard]] AnalyzeSwitcher *switchBox() const { return _box; }
    // Every slot in order (A and B, or the anchor and its satellites).
    [[nodiscard]] QList<AnalyzeRefPill *> slotPills() const;
    [[nodiscard]] AnalyzeGhostAddPill *ghostPill() const;

private:
    AnalyzePickerActions _actions;
    AnalyzeSwitcher *_box;
};

} // namespace lectorio
