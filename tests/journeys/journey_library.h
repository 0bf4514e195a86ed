#pragma once

// The Library tab as a journey meets it: its view switch, its installed rows
// and its shelves, each the shown one.

#include "features/library/presentation/screens/library_screen.h"
#include "features/library/presentation/widgets/history/library_shelf_grid.h"
#include "features/library/presentation/widgets/library_browse_card.h"
#include "features/library/presentation/widgets/library_browse_sections.h"
#include "features/library/presentation/widgets/library_installed_row.h"
#include "features/library/presentation/widgets/library_installed_view.h"
#include "journey_boot.h"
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

// The Browse view's card of that kind ("Commentaries", "Hymns") once the catalogues are in.
inline LibraryBrowseCard *browseCardTitled(QWidget &window, const QString &title)
{
    LibraryScreen *library = shownLibrary(window);
    if (!library || !library->browseView() || !library->browseView()->listsArrived())
        return nullptr;
    for (LibraryBrowseCard *card : library->browseView()->cards())
        if (card->isVisible() && card->data().title == title)
            return card;
    return nullptr;
}

// From the rail: "Libraries", its "Browse" view, then the card of that kind;
// why the catalogue did not open, or empty.
inline QString openCatalogueFromLibraries(Journey &journey, const QString &title)
{
    QWidget &window = journey.window();
    if (const QString why = journey.clickRailEntry(QStringLiteral("Libraries")); !why.isEmpty())
        return why;
    SegmentedTabButton *browse = nullptr;
    if (!QTest::qWaitFor([&] { return (browse = libraryViewButton(window, 1)); }, 20000))
        return QStringLiteral("the Library shows no view switch");
    if (!scrollIntoViewOnWindow(window, browse))
        return QStringLiteral("\"Browse\" cannot be scrolled into view");
    if (const QString why = clickDrawn(window, browse); !why.isEmpty())
        return why;
    LibraryBrowseCard *card = nullptr;
    if (!QTest::qWaitFor([&] { return (card = browseCardTitled(window, title)); }, 20000))
        return QStringLiteral("Browse shows no \"%1\" card").arg(title);
    if (!scrollIntoViewOnWindow(window, card))
        return QStringLiteral("the \"%1\" card cannot be scrolled into view").arg(title);
    const QString before = journey.location();
    if (const QString why = clickDrawn(window, card); !why.isEmpty())
        return why;
    return QTest::qWaitFor([&] { return journey.location() != before && pagesSettledIn(window); }, 20000)
               ? QString()
               : QStringLiteral("the \"%1\" catalogue did not open").arg(title);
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
