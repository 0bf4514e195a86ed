/*
 * Holds the view state of a verse sheet and the rules for changing it. Changes of tab are also
 * passed to rememberVerseSheetTab, and the height and header visibility are derived from the state
 * on demand. Online commentary is tied to a generation number: the loader reads it at the start
 * and hands it back with the answer.
 */
#include "features/verse_sheet/application/verse_sheet_state.h"

namespace lectorio {

void VerseSheetState::reset(std::optional<VerseSheetTab> initialTab)
{
    _onlineLoading = true;
    // If a load began under generation 1 and a reset moves on to 2, takeOnlineEntries(1) returns
    // false and leaves the loading flag set for the newer load.
    ++_loadGeneration;
    _tab = initialTab.value_or(VerseSheetTab::commentaries);
    rememberVerseSheetTab(_tab);
    _voicePage = 0;
    _expanded = false;
    _comparisonShown = false;
    _expandedBeforeComparison = false;
    _weightTarget.reset();
    _selectedIds.clear();
    _multiTarget.reset();
    _markPickerShown = false;
}

bool VerseSheetState::selectTab(VerseSheetTab tab)
{
    if (tab == _tab)
        return false;
    _tab = tab;
    rememberVerseSheetTab(tab);
    _voicePage = 0;
    _expanded = false;
    _weightTarget.reset();
    _multiTarget.reset();
    _selectedIds.clear();
    return true;
}

std::optional<VerseSheetTab> VerseSheetState::groupButtonTarget(VerseSheetTab group, VerseSheetTab selected)
{
    // No value means the selected tab is already in the group, so pressing its button does not
    // throw the reader back to the group's first tab.
    if (isReferencesGroup(group))
        return isReferencesGroup(selected) ? std::nullopt : std::optional(VerseSheetTab::references);
    if (isNotesGroup(group))
        return isNotesGroup(selected) ? std::nullopt : std::optional(VerseSheetTab::verseNotes);
    return group;
}

void VerseSheetState::openTopicsFromStrip()
{
    if (_tab == VerseSheetTab::topics)
        return;
    // Unlike selectTab, this keeps the voice page, the chosen references and the targets.
    _tab = VerseSheetTab::topics;
    rememberVerseSheetTab(_tab);
    _expanded = false;
}

bool VerseSheetState::toggleExpanded()
{
    _expanded = !_expanded;
    return _expanded;
}

void VerseSheetState::clampVoicePage(int voiceCount)
{
    // With no voices, any page becomes 0.
    if (_voicePage >= voiceCount)
        _voicePage = 0;
}

void VerseSheetState::toggleReference(const QString &id)
{
    // Removal comes before the limit check, so a chosen reference can still be dropped when the
    // list is full. Removing leaves the expansion as it was.
    if (_selectedIds.removeOne(id))
        return;
    if (_selectedIds.size() >= kMaxSelectedReferences)
        return;
    _selectedIds.append(id);
    _expanded = true;
}

void VerseSheetState::clearReferences()
{
    _selectedIds.clear();
    _expanded = false;
}

void VerseSheetState::setReferenceWeightTarget(std::optional<ReferenceWeightTarget> target)
{
    _weightTarget = std::move(target);
}

void VerseSheetState::clearReferenceWeightTarget()
{
    _weightTarget.reset();
    _expanded = false;
}

void VerseSheetState::closeMultiReferenceTarget()
{
    _multiTarget.reset();
    _expanded = false;
}

void VerseSheetState::toggleComparison()
{
    _comparisonShown = !_comparisonShown;
    if (_comparisonShown) {
        // Remembers the expansion from before the comparison opened, so closing it returns a
        // collapsed sheet to collapsed and an expanded one to expanded.
        _expandedBeforeComparison = _expanded;
        _expanded = true;
    } else {
        _expanded = _expandedBeforeComparison;
    }
}

bool VerseSheetState::takeOnlineEntries(quint64 generation)
{
    if (generation != _loadGeneration)
        return false;
    _onlineLoading = false;
    return true;
}

double VerseSheetState::heightFactor() const
{
    // Expansion makes the sheet tall on the verse notes tab alone, while a multi-reference target
    // does so on every tab.
    return (_expanded && _tab == VerseSheetTab::verseNotes) || _multiTarget ? kVerseSheetTallHeightFactor
                                                                             : kVerseSheetHeightFactor;
}

bool VerseSheetState::headerHidden() const { return _expanded || _weightTarget || _multiTarget || _markPickerShown; }

} // namespace lectorio
