/*
 * Lists the lexicon packs with a row for each, under a header that counts those on the device and
 * a note that offers the whole set or shows download progress. The store's changed signal drives
 * refresh(), which computes one LexiconOfflineStatus and hands it to the header and to
 * rebuildNote(), then marks the rows being removed as busy. While a download runs, the note's bar
 * is updated in place and not rebuilt. One AnimationController, owned by the page, serves
 * whichever bar is current.
 */
#include "features/library/presentation/screens/lexicon_data_catalog_screen.h"

#include "features/library/application/pack_progress_percent.h"
#include "features/library/presentation/widgets/asset_pack_catalog_page.h"
#include "features/library/presentation/widgets/asset_pack_removal.h"
#include "features/library/presentation/widgets/asset_pack_row.h"
#include "shared/widgets/catalog/catalog_browse_header.h"
#include "shared/widgets/catalog/catalog_row_parts.h"
#include "platform/motion_preference.h"
#include "services/downloads/unavailable_reason.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/status/pack_download_parts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// With two of four packs present this reads "2 of 4 data sets on this device". Before the store
// has loaded the count would mislead, so the checking text comes first.
QString lexiconHeaderLine(const LexiconOfflineStatus &status)
{
    if (!status.loaded)
        return QStringLiteral("Checking this device…");
    return QString::number(status.offlineCount) + QStringLiteral(" of ") + QString::number(kLexiconPackCount)
           + QStringLiteral(" data sets on this device");
}

// Both arguments are taken by value, so the coroutine frame owns them for as long as the download
// is awaited, and the pack can be moved on into the store.
QCoro::Task<> downloadLexiconPack(QPointer<AssetPackStore> store, AssetPack pack)
{
    if (store)
        (void)co_await store->downloadOne(std::move(pack));
}

} // namespace

LexiconDataCatalogScreen::LexiconDataCatalogScreen(AssetPackStore &store, Router &router, QWidget *parent)
    : QWidget(parent), _store(&store), _running(new AnimationController(std::chrono::milliseconds(900), this))
{
    setObjectName(QStringLiteral("LexiconDataCatalogScreen"));
    QPointer<LexiconDataCatalogScreen> self(this);
    QPointer<AssetPackStore> packs = &store;
    // The callbacks outlive the loop, so each captures its own copy of the pack and not the loop's
    // reference.
    for (const AssetPack &pack : lexiconPacks()) {
        auto *row = new AssetPackRow(pack, store, false, [packs, pack] { startDetached(downloadLexiconPack(packs, pack)); },
                                     [self, pack] {
                                         if (self)
                                             startDetached(removePack(self, pack));
                                     });
        _rows.push_back(row);
    }
    // The rows must exist by now, and _page must be filled before refresh() uses its header and
    // note host.
    _page = layOutAssetPackCatalog(
        this, router,
        {QStringLiteral("Lexicon"), QStringLiteral("Data sets"),
         QStringLiteral("Removing a download frees its space. Dictionary entries then stream while you are online; "
                        "the other data sets are unavailable until downloaded again. Anything built into the app "
                        "stays.")},
        {_rows.begin(), _rows.end()});

    // The condition holds only while a bar is shown without a known fraction, so the controller
    // repeats just for the indeterminate bar. The returned function has the condition judged
    // again, so it must be called after _barShown or _barProgress changes. It is set before the
    // first refresh(), which may already build a bar.
    _redecideRunning = repeatWhileAnimating(*_running, [self] { return self && self->_barShown && !self->_barProgress; }, true);
    connect(&store, &AssetPackStore::changed, this, &LexiconDataCatalogScreen::refresh);
    refresh();
    deferCall(this, [self] {
        if (self && self->_store)
            startDetached(self->_store->loadOffers(lexiconPacks()));
    });
}

QList<AssetPackRow *> LexiconDataCatalogScreen::rows() const { return _rows; }

void LexiconDataCatalogScreen::refresh()
{
    if (!_store)
        return;
    const LexiconOfflineStatus status = LexiconOfflineStatus::of(*_store);
    _page.header->setSubtitle(lexiconHeaderLine(status));
    rebuildNote(status);
    for (AssetPackRow *row : _rows)
        row->setBusy(_removing.contains(row->pack().id));
}

// Takes one of two paths: during an unchanged download it moves the existing bar and text,
// otherwise it discards the note and builds a new one from the status.
void LexiconDataCatalogScreen::rebuildNote(const LexiconOfflineStatus &status)
{
    // Loaded and downloading with two packs missing and no failure gives "1120". Progress is left
    // out on purpose of the comparison below: a tick must produce the same key, or the bar would
    // be replaced at each step.
    const QString key = QString::number(status.loaded) + QString::number(status.downloading)
                        + QString::number(status.missing.size()) + QString::number(status.anyFailed);
    // Outside a download the note is rebuilt even for an equal key, which also picks up
    // canDownload() and missingSize(), neither of which is part of the key.
    if (key == _noteKey && status.downloading && _bar) {
        // Progress only: the bar and its line move in place.
        _barProgress = status.progress == 0 ? std::nullopt : std::optional<double>(status.progress);
        _bar->setProgress(_barProgress);
        static_cast<KitText *>(_progressLine)->setText(QString::number(packProgressPercent(status.progress))
                                                       + QStringLiteral("% — you can keep reading while this finishes."));
        // The first tick above zero turns the indeterminate bar into a measured one, so the
        // repeating animation has to be reconsidered here.
        if (_redecideRunning)
            _redecideRunning();
        return;
    }
    _noteKey = key;
    discardWidgetLater(_note);
    // These pointers lead into the old note, which is on its way out. They are cleared so that the
    // accessors and the in-place path above cannot reach its widgets; the branches below set them
    // again where they apply.
    _downloadAll = nullptr;
    _bar = nullptr;
    _progressLine = nullptr;
    _barShown = false;
    QWidget *extra = nullptr;
    if (status.downloading) {
        extra = new QWidget;
        auto *column = flushColumn(extra, 6);
        _bar = new PackProgressBar(*_running);
        // Zero progress becomes nullopt, which means an indeterminate bar, while 0.4 is passed on
        // as 0.4. The text line still shows a percentage in both cases.
        _barProgress = status.progress == 0 ? std::nullopt : std::optional<double>(status.progress);
        _bar->setProgress(_barProgress);
        _barShown = true;
        column->addWidget(_bar);
        _progressLine = new KitText(QString::number(packProgressPercent(status.progress))
                                        + QStringLiteral("% — you can keep reading while this finishes."),
                                    {.font = kitFont(11.5), .colour = &AppColors::textMuted});
        column->addWidget(_progressLine);
    } else if (status.loaded && !status.allOffline() && _store->canDownload()) {
        // The button needs only the store, so its callback holds a guarded pointer to that and
        // does not depend on the page.
        QPointer<AssetPackStore> store = _store;
        _downloadAll = new PackTonalButton([store] {
            if (store)
                startDetached(store->downloadMissing());
        });
        _downloadAll->setObjectName(QStringLiteral("LexiconDownloadAll"));
        // If missingSize() gave "12 MB", the label would be "Download all · 12 MB", or "Try again
        // · 12 MB" after a failure.
        _downloadAll->setLabel((status.anyFailed ? QStringLiteral("Try again · ") : QStringLiteral("Download all · "))
                               + status.missingSize());
        extra = new QWidget;
        auto *row = flushRow(extra);
        row->addWidget(_downloadAll);
        row->addStretch(1);
    }
    // An empty missing list counts as complete only once the store has loaded; before that it
    // proves nothing.
    const bool everything = status.loaded && status.missing.isEmpty();
    if (everything)
        _note = catalogNote(QStringLiteral("offline_pin"),
                            QStringLiteral("Everything word study and the Lexicon need is on this device. They work "
                                           "without a connection."),
                            extra);
    else if (!_store->canDownload())
        _note = catalogNote(QStringLiteral("cloud_off"),
                            unavailableSentence(UnavailableReason::noAccountServer, QStringLiteral("these data sets")));
    else
        _note = catalogNote(QStringLiteral("cloud_download_outlined"),
                            QStringLiteral("Only dictionary entries stream while you are online. Download the data "
                                           "below to use word study and the Lexicon without a connection."),
                            extra);
    _page.noteHost->addWidget(_note);
    // _barShown and _barProgress may both have changed with the new note, so the animation is
    // started or left to end accordingly.
    if (_redecideRunning)
        _redecideRunning();
}

QString LexiconDataCatalogScreen::noteText() const
{
    const auto *text = _note ? _note->findChild<KitText *>(QStringLiteral("CatalogNoteText")) : nullptr;
    return text ? text->text() : QString();
}

// The cast of a null _progressLine gives null, so the answer is empty whenever no bar is shown.
QString LexiconDataCatalogScreen::progressLine() const
{
    const auto *text = qobject_cast<KitText *>(_progressLine);
    return text ? text->text() : QString();
}

// Removals of different packs can overlap, so the busy state is a set of ids and each run takes
// out only its own. The id goes in before the first suspension, which disables the row at once
// through refresh(). After the wait the page may be gone, so self is checked before the mark is
// cleared.
QCoro::Task<> LexiconDataCatalogScreen::removePack(QPointer<LexiconDataCatalogScreen> self, AssetPack pack)
{
    self->_removing.insert(pack.id);
    self->refresh();
    QCoro::Task<bool> removal = removeAssetPackWithFeedback(self.get(), self->_store, pack);
    co_await std::move(removal);
    if (!self)
        co_return;
    self->_removing.remove(pack.id);
    self->refresh();
}

} // namespace lectorio
