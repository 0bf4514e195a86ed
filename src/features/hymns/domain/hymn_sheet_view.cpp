/*
 * Gives each sheet view a stored name and a label, and reads a name back by comparing it with the
 * name of each listed view.
 */
#include "features/hymns/domain/hymn_sheet_view.h"

#include <array>

namespace lectorio {
namespace {

// A view added to the enum must be added here too, or its stored name could not be read back.
constexpr std::array kAllSheetViews{HymnSheetView::sheet, HymnSheetView::notes, HymnSheetView::lyrics,
                                    HymnSheetView::portrait};

} // namespace

QString hymnSheetViewName(HymnSheetView view)
{
    switch (view) {
    case HymnSheetView::sheet: return QStringLiteral("sheet");
    case HymnSheetView::notes: return QStringLiteral("notes");
    case HymnSheetView::lyrics: return QStringLiteral("lyrics");
    case HymnSheetView::portrait: return QStringLiteral("portrait");
    }
    return {};
}

QString hymnSheetViewLabel(HymnSheetView view)
{
    switch (view) {
    case HymnSheetView::sheet: return QStringLiteral("Sheet");
    case HymnSheetView::notes: return QStringLiteral("Notes");
    case HymnSheetView::lyrics: return QStringLiteral("Lyrics");
    case HymnSheetView::portrait: return QStringLiteral("Portrait");
    }
    return {};
}

std::optional<HymnSheetView> hymnSheetViewNamed(const QString &name)
{
    // The match is exact, case included: "notes" finds a view, "Notes" does not.
    for (HymnSheetView view : kAllSheetViews)
        if (hymnSheetViewName(view) == name)
            return view;
    return std::nullopt;
}

} // namespace lectorio
