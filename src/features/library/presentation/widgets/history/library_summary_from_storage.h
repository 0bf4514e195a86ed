#pragma once

// Gathers the shelf counts, statuses and portraits from the storages, the
// download, restore and asset-pack stores and the history, and shows them
// as the shelf grid; any of them changing redraws the shelves it touches.

#include <QPointer>
#include <QWidget>

namespace lectorio {

class AssetPackStore;
class BibleDownloadStore;
class LibraryRestoreStore;
class LibraryShelfGrid;
struct LibraryShelfGridData;
class Router;

struct LibrarySummaryInputs final {
    BibleDownloadStore *translations = nullptr;
    LibraryRestoreStore *restore = nullptr;
    AssetPackStore *assetPacks = nullptr;
};

// The illustrations chip's caption for the store's state.
[[nodiscard]] QString illustrationsShelfCaption(const AssetPackStore *store);

class LibrarySummaryFromStorage final : public QWidget {
    Q_OBJECT
public:
    LibrarySummaryFromStorage(LibrarySummaryInputs inputs, Router *router, QWidget *parent = nullptr);

    [[nodiscard]] LibraryShelfGrid *grid() const { return _grid; }
    [[nodiscard]] LibraryShelfGridData gather() const;

private:
    void refresh();

    LibrarySummaryInputs _inputs;
    QPointer<Router> _router;
    LibraryShelfGrid *_grid = nullptr;
};

} // namespace lectorio
