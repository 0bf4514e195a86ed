#pragma once

// The Library tab ("/library"): the page header with the tour button, the
// history intro (shelves, eras, the featured entry), the "Installed"/"Browse" switch and the chosen
// view. The five catalogue loads start once, when the screen is made; the
// installed view follows the download store and the five content storages,
// and removes items kind by kind with a busy mark per kind and id.

#include "features/library/application/library_catalog_futures.h"
#include "features/library/application/library_installed_rows.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class AssetPackStore;
class BibleAudioDownloadStore;
class BibleDownloadStore;
class BibleStudyStore;
class LibraryBrowseSections;
class LibraryHomeIntro;
class LibraryRestoreStore;
class LibraryInstalledView;
class Router;
class SegmentedTabs;

struct LibraryScreenInputs {
    BibleDownloadStore *translations = nullptr;
    BibleAudioDownloadStore *bibleAudio = nullptr;
    BibleStudyStore *study = nullptr;
    AssetPackStore *assetPacks = nullptr;
    LibraryRestoreStore *restore = nullptr;
    LibraryCatalogLoaders catalogs = LibraryCatalogLoaders::program();
};

class LibraryScreen final : public QWidget {
    Q_OBJECT
public:
    enum class View { installed, browse };

    LibraryScreen(LibraryScreenInputs inputs, Router &router, QWidget *parent = nullptr);

    [[nodiscard]] View view() const { return _view; }
    void setView(View view);
    [[nodiscard]] const LibraryRemovingSet &removing() const { return _removing; }
    [[nodiscard]] LibraryInstalledView *installedView() const;
    [[nodiscard]] LibraryBrowseSections *browseView() const;
    [[nodiscard]] SegmentedTabs *viewSwitch() const { return _switch; }
    [[nodiscard]] QScrollArea *scrollArea() const { return _scroll; }
    [[nodiscard]] LibraryHomeIntro *intro() const { return _intro; }
    [[nodiscard]] const LibraryCatalogFutures &catalogs() const { return _catalogs; }
    // The removal of one installed item, as its row starts it.
    void removeItem(const LibraryItemKey &key);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildView();
    void buildSwitch();
    void followTranslations();
    void onStorageChanged();
    // The busy mark of the item's row, set or cleared.
    void showRemoving(const LibraryItemKey &key);
    // What a recovery could bring back, for the shelf summary's counts.
    void refreshRestorable();
    [[nodiscard]] bool desktop() const;
    static QCoro::Task<> runRemoval(QPointer<LibraryScreen> self, LibraryItemKey key);

    LibraryScreenInputs _inputs;
    QPointer<Router> _router;
    LibraryCatalogFutures _catalogs;
    LibraryRemovingSet _removing;
    View _view = View::installed;
    bool _builtDesktop = false;
    QList<LibraryInstalledRowData> _shownTranslations;
    QScrollArea *_scroll = nullptr;
    SegmentedTabs *_switch = nullptr;
    QHBoxLayout *_switchRow = nullptr;
    QVBoxLayout *_viewHost = nullptr;
    QWidget *_shownView = nullptr;
    LibraryHomeIntro *_intro = nullptr;
};

} // namespace lectorio
