#pragma once

// The Library tab's "Browse" view: the six catalogue cards and the lexicon
// card. The counts show 0 and no samples until all five catalogue loads have
// completed (and stay so when their combined wait fails); the translation
// card reads the fixed catalogue at once.

#include "features/library/application/library_browse_cards.h"
#include "features/library/application/library_catalog_futures.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

class AssetPackStore;
class LibraryBrowseCard;
class LibraryTileGrid;
class LexiconBrowseCard;
class Router;

class LibraryBrowseSections final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kThreeColumnWidth = 1100;
    static constexpr int kCardGap = 16;

    LibraryBrowseSections(const LibraryCatalogFutures &catalogs, AssetPackStore *packs, Router *router, bool desktop,
                          QWidget *parent = nullptr);

    // Columns at an available width: 1 off the desktop shell, else 3 from 1100 on, else 2.
    [[nodiscard]] static int columnsFor(bool desktop, int availableWidth);
    [[nodiscard]] QList<LibraryBrowseCard *> cards() const;
    [[nodiscard]] bool listsArrived() const { return _arrived; }
    [[nodiscard]] int columnCount() const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

private:
    static QCoro::Task<> awaitLists(QPointer<LibraryBrowseSections> self, LibraryCatalogFutures catalogs);
    void build(const LibraryCatalogLists &lists);

    QPointer<AssetPackStore> _packs;
    QPointer<Router> _router;
    bool _desktop;
    bool _arrived = false;
    LibraryTileGrid *_grid = nullptr;
};

} // namespace lectorio
