/*
 * Shows the commentary catalogue with filters, a button to download everything, and a card for
 * each entry. State lives in a few members: the fetched entries or an error, the filters, and the
 * ids being downloaded or removed. Every change follows one path: set the state, then call
 * _rebuild, which reads the installed manifest afresh and brings chips, button and list up to
 * date. Loading, downloading and removing are coroutines that can outlast the screen, so they hold
 * it through a QPointer and check it after waiting.
 */
#include "features/commentaries/presentation/screens/commentary_catalog_screen.h"

#include "features/commentaries/presentation/widgets/catalog_card.h"
#include "features/commentaries/presentation/widgets/catalog_filter_bar.h"
#include "services/commentators/commentator_directory.h"
#include "services/commentators/commentator_lookup.h"
#include "services/downloads/unavailable_reason.h"
#include "services/library/commentary_catalog_service.h"
#include "services/library/commentary_storage_service.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/router.h"
#include "shared/widgets/catalog/catalog_browse_header.h"
#include "shared/widgets/catalog/catalog_installs.h"
#include "shared/widgets/catalog/catalog_row_parts.h"
#include "shared/widgets/catalog/library_download_all_button.h"
#include "shared/widgets/catalog/library_remove_dialog.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "utils/uri_encoding.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kCommentaryCatalogSide = 20;

// A snapshot for one rebuild. If two manifest entries had the same id, the later would replace the
// earlier.
QHash<QString, CommentaryManifestEntry> installedCommentariesById()
{
    QHash<QString, CommentaryManifestEntry> byId;
    for (const CommentaryManifestEntry &entry : CommentaryStorageService::instance().manifest())
        byId.insert(entry.id, entry);
    return byId;
}

} // namespace

CommentaryCatalogScreen::Sources CommentaryCatalogScreen::Sources::program(BibleStudyStore &study)
{
    // The functions returned here may be called after the store is gone, so it is held weakly; a
    // reload then ends without doing anything.
    QPointer<BibleStudyStore> store(&study);
    return {.fetchCatalog = [] { return CommentaryCatalogService::instance().fetchCatalog(); },
            .downloadAndInstall =
                [](CatalogEntry entry, std::function<void(double)> onProgress) {
                    return CommentaryCatalogService::instance().downloadAndInstall(std::move(entry),
                                                                                   std::move(onProgress));
                },
            .reloadInstalled = [store]() -> QCoro::Task<> {
                if (!store)
                    co_return;
                QCoro::Task<> reloading = store->reloadCommentariesFromStorage();
                co_await std::move(reloading);
            }};
}

CommentaryCatalogScreen::CommentaryCatalogScreen(LibraryBulkInstallController &bulk, Router &router, Sources sources,
                                                 ConnectivityStore *connectivity, QWidget *parent)
    : QWidget(parent), _bulk(&bulk), _router(&router), _sources(std::move(sources))
{
    setObjectName(QStringLiteral("CommentaryCatalogScreen"));
    auto *layout = flushColumn(this, 0);
    _header = new CatalogBrowseHeader(QStringLiteral("Browse Catalog"), QStringLiteral("Available commentaries"), &router);
    layout->addWidget(_header);

    auto *controls = new QWidget;
    auto *controlColumn = paddedColumn(controls, QMargins(kCommentaryCatalogSide, 0, kCommentaryCatalogSide, 0), 0);
    // The callbacks below hold the screen weakly and do nothing once it is gone.
    QPointer<CommentaryCatalogScreen> self(this);
    _filterBar = new CatalogFilterBar(
        [self](const QString &query) {
            if (!self)
                return;
            self->_filters.query = query;
            self->_rebuild();
        },
        {}, std::nullopt,
        [self](std::optional<QString> category) {
            if (!self)
                return;
            self->_filters.category = std::move(category);
            self->_rebuild();
        },
        {}, std::nullopt,
        [self](std::optional<QString> century) {
            if (!self)
                return;
            self->_filters.century = std::move(century);
            self->_rebuild();
        });
    // The filter bar, the button's host and the body's host must all exist before the first
    // _rebuild below, which writes to each of them.
    controlColumn->addWidget(_filterBar);
    _downloadAllHost = flushColumn(nullptr);
    controlColumn->addLayout(_downloadAllHost);
    layout->addWidget(controls);

    _bodyHost = new QWidget;
    auto *host = new QVBoxLayout(_bodyHost);
    host->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_bodyHost, 1);

    // Installs and removals made elsewhere reach the cards through this signal.
    connect(&CommentaryStorageService::instance(), &CommentaryStorageService::changed, this,
            &CommentaryCatalogScreen::_rebuild);
    _rebuild();
    // The directory names the cards' commentators; a page without cards keeps what it shows, and its button.
    CommentatorDirectory::whenLoaded(this, [this] {
        if (!_cards.isEmpty())
            _rebuild();
    });
    startDetached(_loadCatalog(self));
    whenBackOnline(*this, connectivity, [this] {
        // Tries again only after a failure that may pass, and not while a load is under way, so
        // coming back online never starts a second load beside the first.
        if (!_loading && _error && _mayTryAgain)
            _tryAgain();
    });
}

QCoro::Task<> CommentaryCatalogScreen::_loadCatalog(QPointer<CommentaryCatalogScreen> self)
{
    // The outcome is kept in locals until the screen is known to be alive. The caller must pass a
    // living screen, because the fetch is started through it before the first wait.
    std::optional<QList<CatalogEntry>> rows;
    std::optional<QString> error;
    bool mayTryAgain = false;
    try {
        QCoro::Task<QList<CatalogEntry>> fetching = self->_sources.fetchCatalog();
        rows = co_await std::move(fetching);
    } catch (...) {
        error = failureSentence(std::current_exception(), QStringLiteral("the commentary catalogue"));
        mayTryAgain = catalogMayTryAgain(std::current_exception());
    }
    if (!self)
        co_return;
    // After a failure rows is empty, so entries from an earlier load are dropped as well and the
    // error page takes their place.
    self->_entries = std::move(rows);
    self->_error = std::move(error);
    self->_mayTryAgain = mayTryAgain;
    self->_loading = false;
    self->_rebuild();
}

void CommentaryCatalogScreen::_tryAgain()
{
    // After the press: the list built again replaces the button pressed.
    deferCall(this, [this] {
        _loading = true;
        _error.reset();
        _rebuild();
        startDetached(_loadCatalog(QPointer<CommentaryCatalogScreen>(this)));
    });
}

QList<CatalogEntry> CommentaryCatalogScreen::_applyFilters() const
{
    return _entries ? applyCatalogFilters(*_entries, _filters) : QList<CatalogEntry>();
}

CatalogCard *CommentaryCatalogScreen::card(const QString &id) const
{
    // Finds only cards now in the list: an entry hidden by a filter gives null. The pointer is
    // good until the next _rebuild, which may replace the card.
    for (CatalogCard *card : _cards)
        if (card->state().entry.id == id)
            return card;
    return nullptr;
}

void CommentaryCatalogScreen::_rebuild()
{
    const QHash<QString, CommentaryManifestEntry> manifest = installedCommentariesById();
    QSet<QString> categories;
    QSet<QString> centuries;
    QSet<QString> installed;
    // Chips are gathered from all entries, not the filtered ones; otherwise choosing one category
    // would take the others away. An entry whose period yields no century adds no century chip.
    for (const CatalogEntry &entry : _entries.value_or(QList<CatalogEntry>())) {
        categories.insert(entry.category);
        if (const std::optional<QString> century = catalogPeriodCentury(entry.period))
            centuries.insert(*century);
        if (manifest.contains(entry.id))
            installed.insert(entry.id);
    }
    _filterBar->setChips(categories, _filters.category, centuries, _filters.century);
    _rebuildDownloadAll(installed);
    _rebuildList(manifest);
}

void CommentaryCatalogScreen::_rebuildDownloadAll(const QSet<QString> &installed)
{
    // Filters play no part here: the button covers every catalogue entry that is not installed. An
    // entry of unknown size is still counted, with an empty size.
    QList<std::optional<qint64>> sizes;
    for (const CatalogEntry &entry : _entries.value_or(QList<CatalogEntry>()))
        if (!installed.contains(entry.id))
            sizes.push_back(entry.fileSizeBytes);
    const int count = int(sizes.size());
    // Progress ticks come through here too. As long as the count is the same the button stays in
    // place, so it is not replaced under a press.
    if (_downloadAll && _downloadAllCount == count)
        return;
    discardWidgetLater(_downloadAll);
    _downloadAll = nullptr;
    _downloadAllCount = count;
    if (!_bulk)
        return;
    QPointer<CommentaryCatalogScreen> self(this);
    _downloadAll = new LibraryDownloadAllButton(*_bulk, LibraryCategory::commentaries, count,
                                                QStringLiteral("commentaries"), LibraryDownloadAllButton::sumBytes(sizes),
                                                [self]() -> QCoro::Task<> {
                                                    if (!self || !self->_sources.reloadInstalled)
                                                        co_return;
                                                    QCoro::Task<> reloading = self->_sources.reloadInstalled();
                                                    co_await std::move(reloading);
                                                });
    _downloadAll->setContentsMargins(0, 0, 0, 12);
    _downloadAllHost->addWidget(_downloadAll);
}

QList<CatalogCardState> CommentaryCatalogScreen::_cardStates(const QHash<QString, CommentaryManifestEntry> &manifest) const
{
    // The method is const, but the callbacks it hands out start downloads and removals, so they
    // need a non-const pointer.
    QPointer<CommentaryCatalogScreen> self(const_cast<CommentaryCatalogScreen *>(this));
    QPointer<Router> router = _router;
    QList<CatalogCardState> states;
    for (const CatalogEntry &entry : _applyFilters()) {
        // found may be read only when installed is true; each use below stands behind that test.
        const auto found = manifest.constFind(entry.id);
        const bool installed = found != manifest.cend();
        // Installed version 2 against catalogue version 3 is an update: the card then gets both a
        // download and, unless it is built in, a removal.
        const bool update = installed && found->version < entry.version;
        CatalogCardState state{.entry = entry,
                               .installed = installed,
                               .updateAvailable = update,
                               .downloading = _progress.contains(entry.id),
                               .progress = _progress.value(entry.id, 0.0),
                               .removing = _removing.contains(entry.id)};
        // Callbacks take their own copy of the entry, because the filtered list of this loop is
        // gone by the time of a press.
        if (!installed || update)
            state.onDownload = [self, entry] {
                if (self)
                    startDetached(self->_download(entry));
            };
        if (installed) {
            // A built-in commentary ships with the program and is not removed from the device.
            if (!found->isBundled)
                state.onRemove = [self, entry] {
                    if (self)
                        startDetached(self->_remove(entry));
                };
            state.correctedAt = found->patchedAt;
            state.correctedParagraphs = found->patchedParagraphs;
        }
        // Only a commentator known to the lookup has a page to open. The route is the one
        // commentatorPageLocation gives without a book.
        if (CommentatorLookup::byId(entry.id))
            state.onOpen = [router, id = entry.id] {
                if (router)
                    router->push(QStringLiteral("/theologian/") + encodeUriComponent(id));
            };
        states.push_back(std::move(state));
    }
    return states;
}

bool CommentaryCatalogScreen::_changeCardsInPlace(const QList<CatalogCardState> &states)
{
    auto *list = qobject_cast<QScrollArea *>(_body);
    // Pages with only a message can be scroll areas too, so the object name tells the card list
    // from them. Empty states are refused, since the list then has to show its no-match text.
    if (!list || list->objectName() != QLatin1String("CommentaryCatalogList") || states.isEmpty()
        || states.size() != _cards.size())
        return false;
    // Ids and order are checked in full before the first card is touched, so an answer of false
    // leaves the list as it was for the caller to rebuild.
    for (qsizetype i = 0; i < states.size(); ++i)
        if (states[i].entry.id != _cards[i]->state().entry.id)
            return false;
    QLayout *column = list->widget()->layout();
    for (qsizetype i = 0; i < states.size(); ++i) {
        // A card that would look the same is kept with its old state, callbacks included.
        if (drawsAlike(_cards[i]->state(), states[i]))
            continue;
        auto *card = new CatalogCard(states[i]);
        // replaceWidget hands back the old layout item, which the caller must delete. The old card
        // itself is not deleted by it and goes separately, later, since the change may come from a
        // press on that very card.
        delete column->replaceWidget(_cards[i], card);
        discardWidgetLater(_cards[i]);
        // A layout shows what it is given a turn later; a press in that turn would find nothing.
        card->show();
        _cards[i] = card;
    }
    return true;
}

void CommentaryCatalogScreen::_rebuildList(const QHash<QString, CommentaryManifestEntry> &manifest)
{
    const QList<CatalogCardState> states = _loading || _error ? QList<CatalogCardState>() : _cardStates(manifest);
    // One commentary's change (a progress tick, an install elsewhere, the directory read) leaves the
    // other cards where the user is pressing them.
    if (!_loading && !_error && _changeCardsInPlace(states))
        return;
    // A rebuild (a filter) keeps the list where the user scrolled it.
    const auto *oldList = qobject_cast<QScrollArea *>(_body);
    // Read before the old body is discarded; a body that is not a scroll area counts as scrolled
    // to 0.
    const int scrolled = oldList ? oldList->verticalScrollBar()->value() : 0;
    discardWidgetLater(_body);
    _body = nullptr;
    // The cards belong to the discarded body, so the pointers must go with it.
    _cards.clear();
    _messageText.clear();
    if (_loading) {
        _body = centredLoadingRing();
    } else if (_error) {
        _messageText = *_error;
        QVBoxLayout *column = nullptr;
        QScrollArea *scroll = libraryScrollPage(column);
        column->setContentsMargins(20, 20, 20, 20);
        // An empty function is passed when trying again would not help.
        column->addWidget(catalogBodyMessageText(_messageText, true, QStringLiteral("CommentaryCatalogMessage"),
                                                  _mayTryAgain ? std::function<void()>([this] { _tryAgain(); })
                                                               : std::function<void()>()));
        column->addStretch(1);
        _body = scroll;
    } else if (!_entries || _entries->isEmpty()) {
        _messageText = QStringLiteral("No commentaries available yet.");
        _body = new KitText(_messageText,
                            {.font = kitFont(14), .colour = &AppColors::textMuted, .alignment = Qt::AlignCenter});
        _body->setContentsMargins(20, 20, 20, 20);
    } else {
        QVBoxLayout *column = nullptr;
        QScrollArea *scroll = libraryScrollPage(column);
        scroll->setObjectName(QStringLiteral("CommentaryCatalogList"));
        column->setContentsMargins(kCommentaryCatalogSide, 0, kCommentaryCatalogSide, 32);
        column->setSpacing(12);
        // The catalogue has entries here, but the filters let none through; an empty catalogue was
        // dealt with in the branch above.
        if (states.isEmpty()) {
            _messageText = QStringLiteral("No commentaries match the current filter.");
            auto *none = new KitText(_messageText, {.font = kitFont(14), .colour = &AppColors::textMuted,
                                                    .alignment = Qt::AlignCenter});
            none->setObjectName(QStringLiteral("CommentaryCatalogNoMatch"));
            none->setContentsMargins(0, 20, 0, 20);
            column->addWidget(none);
        }
        for (const CatalogCardState &state : states) {
            auto *card = new CatalogCard(state);
            _cards.push_back(card);
            column->addWidget(card);
        }
        column->addStretch(1);
        _body = scroll;
        // Deferred because the new page has not been laid out yet: its scroll range is still too
        // small and would cut the value down. If the new list is shorter, the bar stops at its
        // end.
        if (scrolled > 0)
            deferCall(scroll, [scroll, scrolled] { scroll->verticalScrollBar()->setValue(scrolled); });
    }
    _bodyHost->layout()->addWidget(_body);
}

QCoro::Task<> CommentaryCatalogScreen::_download(CatalogEntry entry)
{
    QPointer<CommentaryCatalogScreen> self(this);
    // Taken now, because entry is moved into the download below while the id is needed until the
    // end.
    const QString id = entry.id;
    // The id's presence in _progress is what marks a card as downloading, so it is entered before
    // the first rebuild, at 0.
    _progress.insert(id, 0.0);
    _rebuild();
    std::function<void(double)> onProgress = [self, id](double fraction) {
        // A tick that arrives after the download has ended finds no id and is ignored; without
        // this test it would mark the card as downloading again. Ticks change widgets, so they
        // must arrive on the GUI thread.
        if (!self || !self->_progress.contains(id))
            return;
        self->_progress.insert(id, fraction);
        self->_rebuild();
    };
    // Copied: the download and the reload run on after the screen is gone.
    const Sources sources = _sources;
    std::optional<QString> failure;
    try {
        // Each task made before it is awaited: g++ 12 destroys a co_await operand's temporaries twice.
        QCoro::Task<> installing = sources.downloadAndInstall(std::move(entry), std::move(onProgress));
        co_await std::move(installing);
        // The reload shares the try block with the install, so a failure in either is reported in
        // the same way.
        if (sources.reloadInstalled) {
            QCoro::Task<> reloading = sources.reloadInstalled();
            co_await std::move(reloading);
        }
    } catch (...) {
        failure = failureSentence(std::current_exception(), QStringLiteral("this commentary"));
    }
    if (!self)
        co_return;
    // Runs after success and failure alike, so no card is left downloading. The message follows
    // the rebuild.
    self->_progress.remove(id);
    self->_rebuild();
    if (failure)
        startDetached(showSnackBar(self.get(), *failure));
}

QCoro::Task<> CommentaryCatalogScreen::_remove(CatalogEntry entry)
{
    QPointer<CommentaryCatalogScreen> self(this);
    QCoro::Task<bool> asking = confirmRemoveFromDevice(self.get(), entry.author);
    const bool confirmed = co_await std::move(asking);
    // The screen can close while the question is open, so both the answer and the screen are
    // checked before anything is marked.
    if (!confirmed || !self)
        co_return;
    const QString id = entry.id;
    self->_removing.insert(id);
    self->_rebuild();
    // Copied out of the screen, because the removal may reach its reload after the screen is gone.
    const std::function<QCoro::Task<>()> reload = self->_sources.reloadInstalled;
    QCoro::Task<bool> removal = runRemovalWithFeedback(self.get(), entry.author, [id, reload]() -> QCoro::Task<> {
        // Uninstalling comes first, so that the reload reads a storage that no longer holds the
        // commentary.
        QCoro::Task<> uninstalling = CommentaryStorageService::instance().uninstall(id);
        co_await std::move(uninstalling);
        if (reload) {
            QCoro::Task<> reloading = reload();
            co_await std::move(reloading);
        }
    });
    (void)co_await std::move(removal);
    if (!self)
        co_return;
    // The result of the removal is not needed: the mark is cleared either way, and the rebuild
    // takes from the manifest whether the commentary is still installed.
    self->_removing.remove(id);
    self->_rebuild();
}

} // namespace lectorio
