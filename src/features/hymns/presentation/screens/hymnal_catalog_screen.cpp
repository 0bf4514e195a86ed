#include "features/hymns/presentation/screens/hymnal_catalog_screen.h"

#include "features/commentaries/presentation/widgets/catalog_card.h"
#include "features/hymns/application/hymns_tab_index.h"
#include "shared/widgets/catalog/catalog_browse_header.h"
#include "shared/widgets/catalog/catalog_installed_badge.h"
#include "shared/widgets/catalog/library_download_all_button.h"
#include "shared/widgets/catalog/library_remove_dialog.h"
#include "routes/router.h"
#include "services/library/hymn_collection_catalog_service.h"
#include "services/library/hymn_storage_service.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/sheets/snack_bar.h"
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

QString HymnalCard::metaLine(const HymnalCatalogEntry &entry)
{
    QStringList parts{entry.tradition};
    if (entry.yearPublished)
        parts.append(QString::number(*entry.yearPublished));
    parts.append(QString::number(entry.hymnCount) + QStringLiteral(" hymns"));
    return parts.join(QStringLiteral(" · "));
}

HymnalCard::HymnalCard(HymnalCardState state, QWidget *parent) : QWidget(parent), _state(std::move(state))
{
    setObjectName(QStringLiteral("HymnalCard:") + _state.entry.id);
    auto *face = new DecoratedBox([] { return gradientCardDecoration(kHymnalCardRadius, {.shadow = false}); });
    auto *row = new QHBoxLayout(face);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(0);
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
    _action = buildAction();
    column->addWidget(_action, 0, Qt::AlignRight);
    row->addLayout(column, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(face);
}

QWidget *HymnalCard::buildAction()
{
    if (_state.downloading || _state.removing) {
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

HymnalCatalogScreen::HymnalCatalogScreen(Router &router, LibraryBulkInstallController &bulk, QWidget *parent)
    : QWidget(parent), _router(&router), _bulk(&bulk), _scroll(new QScrollArea)
{
    setObjectName(QStringLiteral("HymnalCatalogScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new CatalogBrowseHeader(QStringLiteral("Browse Hymnals"), QStringLiteral("Available hymn collections"),
                                              &router));
    _buttons = new QVBoxLayout;
    _buttons->setContentsMargins(0, 4, 0, 8);
    layout->addLayout(_buttons);
    _scroll->setObjectName(QStringLiteral("HymnalCatalogBody"));
    makePlainVerticalScroll(*_scroll);
    layout->addWidget(_scroll, 1);
    connect(&HymnStorageService::instance(), &HymnStorageService::changed, this, &HymnalCatalogScreen::_rebuild);
    _rebuild();
    startDetached(_loadCatalog(this));
}

QCoro::Task<> HymnalCatalogScreen::_loadCatalog(QPointer<HymnalCatalogScreen> self)
{
    std::optional<QList<HymnalCatalogEntry>> rows;
    std::optional<QString> failure;
    try {
        QCoro::Task<QList<HymnalCatalogEntry>> fetching = HymnCollectionCatalogService::instance().fetchCatalog();
        rows = co_await std::move(fetching);
    } catch (...) {
        failure = describeException(std::current_exception());
    }
    if (!self)
        co_return;
    self->_catalog = rows;
    self->_error = failure;
    self->_loading = false;
    self->_rebuild();
}

HymnalCard *HymnalCatalogScreen::card(const QString &id) const
{
    for (HymnalCard *card : _cards)
        if (card->state().entry.id == id)
            return card;
    return nullptr;
}

void HymnalCatalogScreen::_setDownloadProgress(const QString &id, double fraction)
{
    _progress.insert(id, fraction);
    _rebuild();
}

void HymnalCatalogScreen::_rebuild()
{
    QSet<QString> installed;
    for (const HymnalManifestEntry &entry : HymnStorageService::instance().manifest())
        installed.insert(entry.id);
    const QList<HymnalCatalogEntry> catalog = _catalog.value_or(QList<HymnalCatalogEntry>());

    QList<std::optional<qint64>> missingSizes;
    for (const HymnalCatalogEntry &entry : catalog)
        if (!installed.contains(entry.id))
            missingSizes.append(entry.fileSizeBytes);
    _missing = int(missingSizes.size());
    delete _downloadAll;
    _downloadAll = nullptr;
    if (_bulk) {
        _downloadAll = new LibraryDownloadAllButton(*_bulk, LibraryCategory::hymns, _missing, QStringLiteral("hymnals"),
                                                    LibraryDownloadAllButton::sumBytes(missingSizes));
        _downloadAll->setContentsMargins(20, 0, 20, 0);
        _buttons->insertWidget(0, _downloadAll);
    }

    _cards.clear();
    _message.clear();
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(20, 8, 20, 32);
    column->setSpacing(12);
    if (_loading) {
        column->addSpacing(60);
        column->addWidget(new LoadingRing(nullptr, 28, 3), 0, Qt::AlignHCenter);
    } else if (_error || catalog.isEmpty()) {
        _message = _error ? QStringLiteral("Failed to load catalog:\n") + *_error : QStringLiteral("No hymnals available yet.");
        auto *text = new KitText(_message, {.font = kitFont(14), .colour = &AppColors::textSecondary,
                                            .alignment = _error ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignHCenter | Qt::AlignTop});
        text->setObjectName(QStringLiteral("HymnalCatalogMessage"));
        column->addWidget(text);
    } else {
        QPointer<HymnalCatalogScreen> self(this);
        for (const HymnalCatalogEntry &entry : catalog) {
            const bool isInstalled = installed.contains(entry.id);
            HymnalCardState state{.entry = entry,
                                  .installed = isInstalled,
                                  .downloading = _progress.contains(entry.id),
                                  .progress = _progress.value(entry.id, 0.0),
                                  .removing = _removing.contains(entry.id)};
            if (!isInstalled)
                state.onDownload = [self, entry] { if (self) startDetached(self->_download(entry)); };
            else
                state.onRemove = [self, entry] { if (self) startDetached(self->_remove(entry)); };
            auto *card = new HymnalCard(std::move(state));
            _cards.append(card);
            column->addWidget(card);
        }
    }
    column->addStretch(1);
    // The old page goes later: the card whose tap led here may still be handling it.
    replaceScrollPage(*_scroll, page);
}

void HymnalCatalogScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitPageToViewportWidth(*_scroll);
}

QCoro::Task<> HymnalCatalogScreen::_download(HymnalCatalogEntry entry)
{
    QPointer<HymnalCatalogScreen> self(this);
    const QString id = entry.id;
    _progress.insert(id, 0.0);
    _rebuild();
    std::optional<QString> failure;
    try {
        QCoro::Task<> installing = HymnCollectionCatalogService::instance().downloadAndInstall(entry, [self, id](double fraction) {
            if (!self || !self->_progress.contains(id))
                return;
            self->_progress.insert(id, fraction);
            self->_rebuild();
        });
        co_await std::move(installing);
    } catch (...) {
        failure = describeException(std::current_exception());
    }
    if (!self)
        co_return;
    _progress.remove(id);
    _rebuild();
    if (failure)
        startDetached(showSnackBar(this, QStringLiteral("Download failed: ") + *failure));
}

QCoro::Task<> HymnalCatalogScreen::_remove(HymnalCatalogEntry entry)
{
    QPointer<HymnalCatalogScreen> self(this);
    const QString id = entry.id;
    QCoro::Task<bool> asking = confirmRemoveFromDevice(this, entry.name);
    const bool confirmed = co_await std::move(asking);
    if (!confirmed || !self)
        co_return;
    _removing.insert(id);
    _rebuild();
    QCoro::Task<bool> removing = runRemovalWithFeedback(this, entry.name, [id] {
        return HymnStorageService::instance().uninstall(id);
    });
    co_await std::move(removing);
    if (!self)
        co_return;
    _removing.remove(id);
    _rebuild();
}

} // namespace lectorio
