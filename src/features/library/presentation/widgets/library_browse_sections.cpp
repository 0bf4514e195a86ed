/*
 * Shows the browse cards at once from empty lists and rebuilds them when the catalogues have
 * loaded. The constructor calls build() and then starts awaitLists(), which fills one
 * LibraryCatalogLists and calls build() a second time. A build replaces the whole grid, so card
 * pointers taken from cards() before the lists arrive must not be kept.
 */
#include "features/library/presentation/widgets/library_browse_sections.h"

#include "features/library/presentation/widgets/library_browse_card.h"
#include "features/library/presentation/widgets/library_lexicon_section.h"
#include "features/library/presentation/widgets/library_tile_grid.h"
#include "shared/navigation/router.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/layout/discard_later.h"
#include "utils/async.h"

#include <QVBoxLayout>

namespace lectorio {

LibraryBrowseSections::LibraryBrowseSections(const LibraryCatalogFutures &catalogs, AssetPackStore *packs,
                                             Router *router, bool desktop, QWidget *parent)
    : QWidget(parent), _packs(packs), _router(router), _desktop(desktop)
{
    setObjectName(QStringLiteral("LibraryBrowseSections"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The layout has to exist by now, because build() adds the grid to it. This build also comes
    // before the wait, which could finish without ever suspending.
    build({});
    startDetached(awaitLists(this, catalogs));
}

// Off the desktop the width plays no part. On it, 1100 gives 3 columns, 1099 gives 2, and a much
// narrower width still gives 2.
int LibraryBrowseSections::columnsFor(bool desktop, int availableWidth)
{
    if (!desktop)
        return 1;
    return availableWidth >= kThreeColumnWidth ? 3 : 2;
}

// Static, with its arguments taken by value, so they live in the coroutine's frame and nothing
// relies on the widget while a load is pending.
QCoro::Task<> LibraryBrowseSections::awaitLists(QPointer<LibraryBrowseSections> self, LibraryCatalogFutures catalogs)
{
    LibraryCatalogLists lists{.accountServer = catalogs.backendConfigured};
    try {
        lists.translations = co_await catalogs.translations->get();
        lists.commentaries = co_await catalogs.commentaries->get();
        lists.confessions = co_await catalogs.confessions->get();
        lists.letterCollections = co_await catalogs.letterCollections->get();
        lists.hymnals = co_await catalogs.hymnals->get();
        lists.bibleAudio = co_await catalogs.bibleAudio->get();
    } catch (...) {
        // All or nothing: if even the last load throws, the lists already fetched are dropped, the
        // first cards stay and listsArrived() remains false.
        co_return;
    }
    // The widget may have been destroyed during the waits, so it is touched only after this test.
    if (self) {
        self->_arrived = true;
        self->build(lists);
    }
}

void LibraryBrowseSections::build(const LibraryCatalogLists &lists)
{
    discardWidgetLater(_grid);
    const bool desktop = _desktop;
    LibraryTileGrid::Rule rule = LibraryTileGrid::columns(
        [desktop](int width) { return columnsFor(desktop, width); }, kCardGap, LibraryBrowseCard::kBelow);
    rule.bleed = kCardShadowBleed;
    _grid = new LibraryTileGrid(std::move(rule));
    QPointer<Router> router = _router;
    // The location is copied into the callback because data refers to a temporary list that is
    // gone after the loop.
    for (const LibraryBrowseCardData &data : libraryCatalogCards(lists))
        _grid->addTile(new LibraryBrowseCard(data, [router, location = data.location] {
            if (router)
                router->push(location);
        }));
    _grid->addTile(new LexiconBrowseCard(_packs, _router));
    layout()->addWidget(_grid);
    // The new cards can differ in height from the old ones, so the parent layout has to ask again.
    updateGeometry();
}

// Follows the order of the tiles, so the lexicon card, which wraps a LibraryBrowseCard of its own,
// comes last.
QList<LibraryBrowseCard *> LibraryBrowseSections::cards() const
{
    QList<LibraryBrowseCard *> cards;
    if (!_grid)
        return cards;
    for (QWidget *tile : _grid->tiles()) {
        if (auto *card = qobject_cast<LibraryBrowseCard *>(tile))
            cards.push_back(card);
        else if (auto *lexicon = qobject_cast<LexiconBrowseCard *>(tile))
            cards.push_back(lexicon->card());
    }
    return cards;
}

int LibraryBrowseSections::columnCount() const { return _grid ? _grid->columnCountAt(width()) : 1; }

int LibraryBrowseSections::heightForWidth(int width) const { return _grid ? _grid->heightForWidth(width) : 0; }

} // namespace lectorio
