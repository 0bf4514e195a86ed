#pragma once

// "/library/lexicon": the four data sets Greek and Hebrew word study needs,
// downloaded together ("Download all") or one by one, and removed.

#include "features/library/application/lexicon_offline_status.h"
#include "features/library/presentation/widgets/asset_pack_catalog_page.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class AnimationController;
class AssetPackRow;
class AssetPackStore;
class CatalogBrowseHeader;
class PackProgressBar;
class PackTonalButton;
class Router;

class LexiconDataCatalogScreen final : public QWidget {
    Q_OBJECT
public:
    LexiconDataCatalogScreen(AssetPackStore &store, Router &router, QWidget *parent = nullptr);

    [[nodiscard]] CatalogBrowseHeader *header() const { return _page.header; }
    [[nodiscard]] QList<AssetPackRow *> rows() const;
    [[nodiscard]] QString noteText() const;
    // The note's button, when it shows one.
    [[nodiscard]] PackTonalButton *downloadAllButton() const { return _downloadAll; }
    [[nodiscard]] PackProgressBar *progressBar() const { return _bar; }
    // The line under the bar while downloading, or empty.
    [[nodiscard]] QString progressLine() const;
    [[nodiscard]] const QSet<QString> &removing() const { return _removing; }

private:
    void refresh();
    void rebuildNote(const LexiconOfflineStatus &status);
    static QCoro::Task<> removePack(QPointer<LexiconDataCatalogScreen> self, AssetPack pack);

    QPointer<AssetPackStore> _store;
    AssetPackCatalogPage _page;
    QWidget *_note = nullptr;
    PackTonalButton *_downloadAll = nullptr;
    PackProgressBar *_bar = nullptr;
    QWidget *_progressLine = nullptr;
    AnimationController *_running;
    std::function<void()> _redecideRunning;
    QSet<QString> _removing;
    QList<AssetPackRow *> _rows;
    std::optional<double> _barProgress;
    bool _barShown = false;
    // What the note shows now: its text and button label, or the download state.
    QString _noteKey;
};

} // namespace lectorio
