/*
 * Holds the range sheet's view state and the fixed names of its tabs. The tab, the expansion, the
 * two analysis targets and the mark picker together decide whether the header shows, and the
 * multi-reference target alone decides the height. Closing an analysis also collapses the sheet,
 * so the next view doesn't start expanded.
 */
#include "features/verse_sheet/application/range_sheet_state.h"

#include "features/reader_core/application/word_selection/reader_word_surfaces.h"

namespace lectorio {

QString rangeTabPanel(RangeTab tab)
{
    switch (tab) {
    case RangeTab::commentaries:
        return QStringLiteral("range_commentaries");
    case RangeTab::references:
        return QStringLiteral("range_references");
    case RangeTab::topics:
        return QStringLiteral("range_topics");
    case RangeTab::notes:
        return QStringLiteral("range_notes");
    case RangeTab::studies:
        return QStringLiteral("range_studies");
    }
    // Reached only by a value outside the enum, since the switch covers every tab.
    return {};
}

QString rangeTabLabel(RangeTab tab)
{
    switch (tab) {
    case RangeTab::commentaries:
        return QStringLiteral("Commentaries");
    case RangeTab::references:
        return QStringLiteral("References");
    case RangeTab::topics:
        return QStringLiteral("Topics");
    case RangeTab::notes:
        return QStringLiteral("Notes");
    case RangeTab::studies:
        return QStringLiteral("Studies");
    }
    return {};
}

bool isRangeNotesGroup(RangeTab tab) { return tab == RangeTab::notes || tab == RangeTab::studies; }

std::optional<RangeTab> rangeTileTarget(RangeTab tile, RangeTab current)
{
    // While Studies shows, the "Notes" tile already stands for the group, so a tap on it must not
    // throw the reader back to Notes.
    if (tile == RangeTab::notes && isRangeNotesGroup(current))
        return std::nullopt;
    return tile;
}

QString rangeLabel(const QString &bookName, int chapter, int firstVerse, int lastVerse)
{
    return bookName + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(firstVerse)
           + QChar(0x2013) + QString::number(lastVerse);
}

QString rangeLabel(const QString &bookName, const ReaderStudyRange &range)
{
    return rangeLabel(bookName, range.chapter, range.startVerse, range.endVerse);
}

void RangeSheetState::selectTab(RangeTab tab)
{
    _tab = tab;
    _expanded = false;
    // Both targets go with the old tab; one left set would keep the header hidden, and a
    // multi-reference one the sheet tall, on the new tab.
    _weightTarget.reset();
    _multiTarget.reset();
}

bool RangeSheetState::toggleExpanded()
{
    _expanded = !_expanded;
    return _expanded;
}

void RangeSheetState::toggleReference(const QString &id)
{
    // Removal comes before the limit check, so a chosen link can still be dropped when six are
    // held; a seventh id is ignored without a signal to the caller.
    if (_selectedIds.removeOne(id))
        return;
    if (_selectedIds.size() < kMaxSelectedReferences)
        _selectedIds.append(id);
}

void RangeSheetState::clearReferences()
{
    _selectedIds.clear();
    _expanded = false;
}

void RangeSheetState::closeReferenceWeight()
{
    _weightTarget.reset();
    _expanded = false;
}

void RangeSheetState::closeMultiReference()
{
    _multiTarget.reset();
    _expanded = false;
}

bool RangeSheetState::headerHidden() const
{
    // Any one of the four is enough, so the header returns only when all are cleared.
    return _expanded || _weightTarget || _multiTarget || _markPickerOpen;
}

double RangeSheetState::heightFactor() const
{
    return _multiTarget ? kRangeSheetSynthesisHeightFactor : kRangeSheetHeightFactor;
}

} // namespace lectorio
