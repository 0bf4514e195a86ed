#pragma once

// What the range sheet remembers between its builds: the tab, expansion,
// the chosen reference links (at most six) and their analyses, and the mark
// picker. Chosen links survive tab switches; analyses do not.

#include "services/bible/reader/reference_selection.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace lectorio {

struct ReaderStudyRange;

enum class RangeTab { commentaries, references, topics, notes, studies };

inline constexpr double kRangeSheetHeightFactor = 0.55;
inline constexpr double kRangeSheetSynthesisHeightFactor = 0.85;

// "range_commentaries" … "range_studies", as reader telemetry names the panels.
[[nodiscard]] QString rangeTabPanel(RangeTab tab);
[[nodiscard]] QString rangeTabLabel(RangeTab tab);
// Notes and Studies share the second row's "Notes" tile.
[[nodiscard]] bool isRangeNotesGroup(RangeTab tab);
// The tab a tap on a tile selects; none for the group's "Notes" while the group shows.
[[nodiscard]] std::optional<RangeTab> rangeTileTarget(RangeTab tile, RangeTab current);

// "Romans 8:28–30".
[[nodiscard]] QString rangeLabel(const QString &bookName, int chapter, int firstVerse, int lastVerse);
[[nodiscard]] QString rangeLabel(const QString &bookName, const ReaderStudyRange &range);

class RangeSheetState {
public:
    // Sets the tab and clears expansion and both analyses; chosen links and the picker stay.
    void selectTab(RangeTab tab);
    // True when it turned expanded.
    bool toggleExpanded();
    // Removes a chosen id, or adds one while fewer than six are chosen.
    void toggleReference(const QString &id);
    void clearReferences();
    void setReferenceWeightTarget(ReferenceWeightTarget target) { _weightTarget = std::move(target); }
    void closeReferenceWeight();
    void setMultiReferenceTarget(MultiReferenceTarget target) { _multiTarget = std::move(target); }
    void closeMultiReference();
    void openMarkPicker() { _markPickerOpen = true; }
    void closeMarkPicker() { _markPickerOpen = false; }

    [[nodiscard]] RangeTab tab() const { return _tab; }
    [[nodiscard]] bool expanded() const { return _expanded; }
    [[nodiscard]] const QList<QString> &selectedReferenceIds() const { return _selectedIds; }
    [[nodiscard]] QSet<QString> selectedReferenceSet() const { return {_selectedIds.begin(), _selectedIds.end()}; }
    [[nodiscard]] const std::optional<ReferenceWeightTarget> &referenceWeightTarget() const { return _weightTarget; }
    [[nodiscard]] const std::optional<MultiReferenceTarget> &multiReferenceTarget() const { return _multiTarget; }
    [[nodiscard]] bool markPickerOpen() const { return _markPickerOpen; }

    [[nodiscard]] bool headerHidden() const;
    // The share of the reader's height: taller while a synthesis shows.
    [[nodiscard]] double heightFactor() const;

private:
    RangeTab _tab = RangeTab::commentaries;
    bool _expanded = false;
    std::optional<ReferenceWeightTarget> _weightTarget;
    std::optional<MultiReferenceTarget> _multiTarget;
    QList<QString> _selectedIds;
    bool _markPickerOpen = false;
};

} // namespace lectorio
