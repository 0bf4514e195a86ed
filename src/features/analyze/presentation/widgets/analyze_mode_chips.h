#pragma once

// The options of the query's analysis under the picker: the two weight kinds
// for one passage, the five link types for two, none for a synthesis. A new
// mode cross-fades in a new row of chips.

#include "features/analyze/application/analyze_query_state.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace lectorio {

class AnalyzeSwitcher;
class SelectableChip;

class AnalyzeModeChips final : public QWidget {
    Q_OBJECT
public:
    // `onWeightKind` and `onReferenceType` receive a tapped chip's value.
    AnalyzeModeChips(const AnalyzeQueryState &state, std::function<void(WeightKind)> onWeightKind,
                     std::function<void(AnalyzeLinkType)> onReferenceType, QWidget *parent = nullptr);

    // Follows a new query: the same mode moves the selection, another swaps the row.
    void setState(const AnalyzeQueryState &state);
    // The chips shown, in order (none in synthesis mode).
    [[nodiscard]] QList<SelectableChip *> chips() const;
    [[nodiscard]] AnalyzeSwitcher *switcher() const { return _switcher; }

private:
    [[nodiscard]] QWidget *buildRow(const AnalyzeQueryState &state);

    std::function<void(WeightKind)> _onWeightKind;
    std::function<void(AnalyzeLinkType)> _onReferenceType;
    AnalyzeSwitcher *_switcher;
};

} // namespace lectorio
