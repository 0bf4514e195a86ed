/*
 * Lists the hymnals of the online catalog as cards, from which each can be downloaded or removed.
 * _shelf holds the catalog rows, the error and the running installs, while the storage manifest
 * tells what is installed; _rebuild() combines the two into a new page. It runs once at
 * construction, when storage changes and when the shelf calls back, so the cards are replaced and
 * not updated in place. A tap goes through _download() or _remove() to the shelf, which is handed
 * the service call to run.
 */
#include "features/hymns/presentation/screens/hymnal_catalog_screen.h"

#include "features/commentaries/presentation/widgets/catalog_card.h"
#include "features/hymns/application/hymns_tab_index.h"
#include "shared/widgets/catalog/catalog_browse_header.h"
#include "shared/widgets/catalog/catalog_installed_badge.h"
#include "shared/widgets/catalog/library_download_all_button.h"
#include "shared/navigation/router.h"
#include "services/library/hymn_collection_catalog_service.h"
#include "services/library/hymn_storage_service.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr double kHymnalCardRadius = 16;
constexpr int kHymnalRingSize = 24;

} // namespace

// Joins the known facts, for example "Baptist · 1956 · 554 hymns". A blank tradition or a missing
// year is left out together with its separator, which leaves "554 hymns" if both are absent.
QString HymnalCard::metaLine(const HymnalCatalogEntry &entry)
{
    QStringList parts;
    if (!entry.tradition.trimmed().isEmpty())
        parts.append(entry.tradition);
    if (entry.yearPublished)
        parts.append(QString::number(*entry.yearPublished));
    parts.append(QString::number(entry.hymnCount) + QStringLiteral(" hymns"));
    return parts.join(QStringLiteral(" · "));
}

HymnalCard::HymnalCard(HymnalCardState state, QWidget *parent) : QWidget(parent), _state(std::move(state))
{
    setObjectName(QStringLiteral("HymnalCard:") + _state.entry.id);
    auto *face = new DecoratedBox([] { return gradientCardDecoration(kHymnalCardRadius, {.shadow = false}); });
    auto *row = paddedRow(face, QMargins(16, 16, 16, 16), 0);
    // Only web addresses are fetched; anything else shows the tile.
    row->addWidget(new CatalogCardPortrait(_state.entry.coverUrl, QStringLiteral("queue_music")), 0, Qt::AlignTop);
    row->addSpacing(14);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(new KitText(_state.entry.name, {.font = kitFont(16, 700)}));
    column->addSpacing(4);
    auto *meta = new KitText(metaLine(_state.entry), {.font = kitFont(12), .colour = &AppColors::textMuted});
    meta->setObjectName(QStringLiteral("HymnalCardMeta"));
    column->addWidget(meta);
    if (_state.entry.description && !_state.entry.description->isEmpty()) {
        column->addSpacing(8);
        column->addWidget(new KitText(*_state.entry.description,
                                      {.font = kitFont(13), .colour = &AppColors::textSecondary, .maxLines = 2}));
    }
    if (_state.entry.fileSizeBytes) {
        column->addSpacing(4);
        auto *size = new KitText(formatHymnalSize(*_state.entry.fileSizeBytes),
                                 {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false});
        size->setObjectName(QStringLiteral("HymnalCardSize"));
        column->addWidget(size);
    }
    column->addSpacing(12);
    // The control is chosen from the state the card was built with; showing another state takes a
    // new card, which _rebuild() supplies.
    _action = buildAction();
    column->addWidget(_action, 0, Qt::AlignRight);
    row->addLayout(column, 1);
    auto *layout = flushColumn(this);
    layout->addWidget(face);
}

QWidget *HymnalCard::buildAction()
{
    // A running job is tested before the installed flag, because a hymnal being removed may still
    // be listed as installed and would otherwise show its badge.
    if (_state.downloading || _state.removing) {
        // Progress of 0 gives the plain spinner, for a job that has not reported yet or reports
        // nothing; a value such as 0.4 gives the ring that shows the fraction.
        if (_state.progress > 0)
            return new CatalogProgressRing(_state.progress);
        auto *ring = new LoadingRing(nullptr, kHymnalRingSize, 2);
        ring->setObjectName(QStringLiteral("HymnalCardSpinner"));
        ring->setFixedSize(kHymnalRingSize, kHymnalRingSize);
        return ring;
    }
    if (_state.installed)
        return new CatalogInstalledBadge(_state.onRemove);
    return new CatalogDownloadButton(false, _state.onDownload);
}

// The shelf is given _rebuild() as its callback, and _rebuild() uses _buttons and _scroll. The
// layout therefore has to be complete before the load at the end is started.
HymnalCatalogScreen::HymnalCatalogScreen(Router &router, LibraryBulkInstallController &bulk,
                                         ConnectivityStore *connectivity, QWidget *parent)
    : QWidget(parent), _router(&router), _bulk(&bulk), _scroll(new QScrollArea), _shelf(*this, [this] { _rebuild(); })
{
    setObjectName(QStringLiteral("HymnalCatalogScreen"));
    auto *layout = flushColumn(this, 0);
    layout->addWidget(new CatalogBrowseHeader(QStringLiteral("Browse Hymnals"), QStringLiteral("Available hymn collections"),
                                              &router));
    _buttons = new QVBoxLayout;
    _buttons->setContentsMargins(0, 4, 0, 8);
    layout->addLayout(_buttons);
    _scroll->setObjectName(QStringLiteral("HymnalCatalogBody"));
    makePlainVerticalScroll(*_scroll);
    layout->addWidget(_scroll, 1);
    // Catches storage changes that did not start from a card on this page, so that badges and the
    // download-all count follow them too.
    connect(&HymnStorageService::instance(), &HymnStorageService::changed, this, &HymnalCatalogScreen::_rebuild);
    _rebuild();
    startDetached(_shelf.load([] { return HymnCollectionCatalogService::instance().fetchCatalog(); }));
    _shelf.readAgainWhenOnline(connectivity);
}

// The returned pointer is good until the next _rebuild(), which makes new cards. Null means that
// no card has this id, as while the catalog is loading.
HymnalCard *HymnalCatalogScreen::card(const QString &id) const
{
    for (HymnalCard *card : _cards)
        if (card->state().entry.id == id)
            return card;
    return nullptr;
}

// Goes to the shelf and not to a card, since _rebuild() reads each card's progress from there.
void HymnalCatalogScreen::_setDownloadProgress(const QString &id, double fraction) { _shelf.setProgress(id, fraction); }

void HymnalCatalogScreen::_rebuild()
{
    // A set of ids, so that the lookup for each card does not search the manifest again.
    QSet<QString> installed;
    for (const HymnalManifestEntry &entry : HymnStorageService::instance().manifest())
        installed.insert(entry.id);
    const QList<HymnalCatalogEntry> catalog = _shelf.rows();

    // The list serves twice: its length is the number of hymnals on offer and its values give the
    // total size. The values are optional, so a hymnal of unknown size can still be counted.
    const QList<std::optional<qint64>> missingSizes = _shelf.missingSizes(installed);
    _missing = int(missingSizes.size());
    delete _downloadAll;
    // Cleared at once because no new button is made when _bulk is null; the next rebuild would
    // otherwise delete the old one a second time.
    _downloadAll = nullptr;
    if (_bulk) {
        _downloadAll = new LibraryDownloadAllButton(*_bulk, LibraryCategory::hymns, _missing, QStringLiteral("hymnals"),
                                                    LibraryDownloadAllButton::sumBytes(missingSizes));
        _downloadAll->setContentsMargins(20, 0, 20, 0);
        // Index 0 puts the new button back in the place of the deleted one.
        _buttons->insertWidget(0, _downloadAll);
    }

    // These pointers belong to the page about to be replaced, so they must not stay in the list
    // that card() searches.
    _cards.clear();
    _message.clear();
    auto *page = new QWidget;
    auto *column = paddedColumn(page, QMargins(20, 8, 20, 32), 12);
    // The order matters: while loading, neither an old error nor an empty list is reported, and an
    // error takes the place of the cards even if the shelf has rows.
    if (_shelf.loading()) {
        column->addSpacing(60);
        column->addWidget(new LoadingRing(nullptr, 28, 3), 0, Qt::AlignHCenter);
    } else if (_shelf.error() || catalog.isEmpty()) {
        _message = catalogBodyMessage(_shelf.error(), QStringLiteral("No hymnals available yet."));
        // An empty function is passed when trying again is not possible. Both branches are spelled
        // out as std::function because a lambda and an empty function have no common type
        // otherwise.
        column->addWidget(catalogBodyMessageText(_message, _shelf.error().has_value(), QStringLiteral("HymnalCatalogMessage"),
                                                  _shelf.mayTryAgain() ? std::function<void()>([this] { _shelf.tryAgain(); })
                                                                       : std::function<void()>()));
    } else {
        // The tap closures run long after this method has returned, so they keep a guarded pointer
        // to the screen and a copy of the entry, not a reference into the local catalog list.
        QPointer<HymnalCatalogScreen> self(this);
        for (const HymnalCatalogEntry &entry : catalog) {
            const bool isInstalled = installed.contains(entry.id);
            HymnalCardState state{.entry = entry,
                                  .installed = isInstalled,
                                  .downloading = _shelf.installing(entry.id),
                                  .progress = _shelf.progress(entry.id),
                                  .removing = _shelf.removing(entry.id)};
            // Just one of the two callbacks is set, matching the control that buildAction() picks
            // for the same installed flag.
            if (!isInstalled)
                state.onDownload = [self, entry] { if (self) startDetached(self->_download(entry)); };
            else
                state.onRemove = [self, entry] { if (self) startDetached(self->_remove(entry)); };
            auto *card = new HymnalCard(std::move(state));
            _cards.append(card);
            column->addWidget(card);
        }
    }
    // Takes up the spare height, so a few cards stay at the top at their natural size.
    column->addStretch(1);
    // The old page goes later: the card whose tap led here may still be handling it.
    replaceScrollPage(*_scroll, page);
}

void HymnalCatalogScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The page follows the viewport's width, so wrapped card texts are laid out again when the
    // window changes size.
    fitPageToViewportWidth(*_scroll);
}

// Not a coroutine itself: it returns the shelf's task. The closure copies the entry because this
// parameter is gone as soon as the method returns, while the install may still be running.
QCoro::Task<> HymnalCatalogScreen::_download(HymnalCatalogEntry entry)
{
    return _shelf.install(entry.id, [entry](CatalogInstalls::Progress progress) {
        return HymnCollectionCatalogService::instance().downloadAndInstall(entry, std::move(progress));
    });
}

QCoro::Task<> HymnalCatalogScreen::_remove(HymnalCatalogEntry entry)
{
    // The closure needs nothing but the id, and its own copy of it stays valid after this method
    // has returned.
    const QString id = entry.id;
    return _shelf.remove(id, entry.name, std::nullopt, [id] { return HymnStorageService::instance().uninstall(id); });
}

} // namespace lectorio
