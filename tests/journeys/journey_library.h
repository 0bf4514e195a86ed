#pragma once

// The Library tab as a journey meets it: its view switch, its installed rows
// and its shelves, each the shown one.

#include "features/library/presentation/screens/library_screen.h"
#include "features/library/presentation/widgets/history/library_shelf_grid.h"
#include "features/library/presentation/widgets/library_installed_row.h"
#include "features/library/presentation/widgets/library_installed_view.h"
#include "journey_window.h"
#include "shared/widgets/controls/segmented_tabs.h"
#include "support/booted_window.h"

namespace lectorio::test {

inline LibraryScreen *shownLibrary(QWidget &window) { return shownWidgetOf<LibraryScreen>(window); }

// The switch button at that place on the Library tab ("Installed", "Browse").
inline SegmentedTabButton *libraryViewButton(QWidget &window, int index)
{
    LibraryScreen *library = shownLibrary(window);
    if (!library || !library->viewSwitch() || library->viewSwitch()->buttons().size() <= index)
        return nullptr;
    return library->viewSwitch()->buttons().at(index);
}

// The installed row of that item on the shown "Installed" view, or none.
inline LibraryInstalledRow *installedRowOf(QWidget &window, const LibraryItemKey &key)
{
    LibraryScreen *library = shownLibrary(window);
    if (!library || !library->installedView())
        return nullptr;
    for (LibraryInstalledRow *row : library->installedView()->findChildren<LibraryInstalledRow *>())
        if (row->isVisible() && row->data().key == key)
            return row;
    return nullptr;
}

// The shown shelf tile of that title ("Creeds", "Letters"), or none.
inline LibraryShelfTile *shelfTileTitled(QWidget &window, const QString &title)
{
    for (LibraryShelfTile *tile : window.findChildren<LibraryShelfTile *>())
        if (tile->isVisible() && tile->title() == title)
            return tile;
    return nullptr;
}

} // namespace lectorio::test
