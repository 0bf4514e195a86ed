#pragma once

// What one verse sheet remembers between its builds: the tab, the
// commentator page, expansion, the reference choices and their analyses,
// the mark picker and the generation of the online commentary load. The
// rules live here so that the inspector and the bottom sheet share them.

#include "services/bible/reader/reference_selection.h"
#include "features/verse_sheet/application/verse_sheet_tab.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace lectorio {

inline constexpr double kVerseSheetHeightFactor = 0.67;
inline constexpr double kVerseSheetTallHeightFactor = 0.85;

class VerseSheetState {
public:
    // The first values; `reset` restores them for new inputs.
    explicit VerseSheetState(std::optional<VerseSheetTab> initialTab = std::nullopt) { reset(initialTab); }

    // New inputs: the initial tab, page 0, nothing expanded or chosen; the
    // online load's generation moves on, so an earlier answer is dropped.
    void reset(std::optional<VerseSheetTab> initialTab);

    // A different tab: page 0, collapsed, no targets, no chosen references.
    // True when the tab changed.
    bool selectTab(VerseSheetTab tab);
    // The grid's "References" and "Notes" buttons stand for their groups.
    [[nodiscard]] static std::optional<VerseSheetTab> groupButtonTarget(VerseSheetTab group, VerseSheetTab selected);
    // The topic strip moves to the topics tab and only collapses.
    void openTopicsFromStrip();

    // True when it turned expanded.
    bool toggleExpanded();
    void setVoicePage(int page) { _voicePage = page; }
    // The page falls back to 0 when it is not below the number of voices.
    void clampVoicePage(int voiceCount);

    // Adds (while fewer than six are chosen, then expands) or removes one id.
    void toggleReference(const QString &id);
    void clearReferences();
    void setReferenceWeightTarget(std::optional<ReferenceWeightTarget> target);
    void clearReferenceWeightTarget();
    void setMultiReferenceTarget(MultiReferenceTarget target) { _multiTarget = std::move(target); }
    void closeMultiReferenceTarget();

    void toggleComparison();

    void openMarkPicker() { _markPickerShown = true; }
    void closeMarkPicker() { _markPickerShown = false; }

    // The online commentary load of the current inputs; an answer of another generation is dropped.
    [[nodiscard]] quint64 loadGeneration() const { return _loadGeneration; }
    // True when the answer was taken.
    bool takeOnlineEntries(quint64 generation);
    [[nodiscard]] bool onlineLoading() const { return _onlineLoading; }

    [[nodiscard]] VerseSheetTab selectedTab() const { return _tab; }
    [[nodiscard]] int voicePage() const { return _voicePage; }
    [[nodiscard]] bool expanded() const { return _expanded; }
    [[nodiscard]] bool comparisonShown() const { return _comparisonShown; }
    [[nodiscard]] const QList<QString> &selectedReferenceIds() const { return _selectedIds; }
    [[nodiscard]] QSet<QString> selectedReferenceSet() const { return {_selectedIds.begin(), _selectedIds.end()}; }
    [[nodiscard]] const std::optional<ReferenceWeightTarget> &referenceWeightTarget() const { return _weightTarget; }
    [[nodiscard]] const std::optional<MultiReferenceTarget> &multiReferenceTarget() const { return _multiTarget; }
    [[nodiscard]] bool markPickerShown() const { return _markPickerShown; }

    // The bottom sheet's share of the available height.
    [[nodiscard]] double heightFactor() const;
    [[nodiscard]] bool headerHidden() const;

private:
    VerseSheetTab _tab = VerseSheetTab::commentaries;
    int _voicePage = 0;
    bool _expanded = false;
    bool _comparisonShown = false;
    bool _expandedBeforeComparison = false;
    QList<QString> _selectedIds;
    std::optional<ReferenceWeightTarget> _weightTarget;
    std::optional<MultiReferenceTarget> _multiTarget;
    bool _markPickerShown = false;
    quint64 _loadGeneration = 0;
    bool _onlineLoading = true;
};

} // namespace lectorio
