#include "features/letters/presentation/screens/letter_collection_catalog_screen.h"

#include "features/letters/presentation/screens/letter_collection_audio_half.h"
#include "features/letters/application/letter_narration_install_controller.h"
#include "features/letters/presentation/widgets/letter_collection_card.h"
#include "features/letters/presentation/widgets/letter_narration_download_button.h"
#include "shared/widgets/catalog/catalog_browse_header.h"
#include "shared/widgets/catalog/library_download_all_button.h"
#include "shared/widgets/catalog/library_remove_dialog.h"
#include "models/letters/letter_author_slug.h"
#include "routes/router.h"
#include "services/library/letter_collection_catalog_service.h"
#include "services/library/letter_storage_service.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace lectorio {

namespace {

void discardLetterCatalogBody(QWidget *body)
{
    if (!body)
        return;
    body->hide();
    body->setParent(nullptr);
    body->deleteLater();
}

} // namespace

LetterCollectionCatalogScreen::LetterCollectionCatalogScreen(Router &router, LibraryBulkInstallController &bulk,
                                                             LetterNarrationInstallController &narration, QWidget *parent)
    : QWidget(parent), _router(&router), _bulk(&bulk), _narration(&narration), _audio(new LetterCollectionAudioHalf(this)),
      _scroll(new QScrollArea)
{
    setObjectName(QStringLiteral("LetterCollectionCatalogScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new CatalogBrowseHeader(QStringLiteral("Browse Letters"), QStringLiteral("Available letter collections"),
                                              &router));
    _buttons = new QVBoxLayout;
    // The narration button keeps its own side insets; "Download all" gets the same.
    _buttons->setContentsMargins(0, 4, 0, 8);
    _buttons->setSpacing(8);
    layout->addLayout(_buttons);
    _scroll->setObjectName(QStringLiteral("LetterCollectionCatalogBody"));
    makePlainVerticalScroll(*_scroll);
    layout->addWidget(_scroll, 1);

    connect(&LetterStorageService::instance(), &LetterStorageService::changed, this, [this] {
        _rebuild();
        startDetached(_audio->refreshAudioStatus());
    });
    connect(_audio, &LetterCollectionAudioHalf::changed, this, &LetterCollectionCatalogScreen::_rebuild);
    _rebuild();
    startDetached(_loadCatalog(this));
    startDetached(_audio->refreshAudioStatus());
}

QCoro::Task<> LetterCollectionCatalogScreen::_loadCatalog(QPointer<LetterCollectionCatalogScreen> self)
{
    std::optional<QList<LetterCollectionCatalogEntry>> rows;
    std::optional<QString> failure;
    try {
        QCoro::Task<QList<LetterCollectionCatalogEntry>> fetching = LetterCollectionCatalogService::instance().fetchCatalog();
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

LetterCollectionCard *LetterCollectionCatalogScreen::card(const QString &id) const
{
    for (LetterCollectionCard *card : _cards)
        if (card->inputs().entry.id == id)
            return card;
    return nullptr;
}

void LetterCollectionCatalogScreen::_setDownloadProgress(const QString &id, double fraction)
{
    _downloadProgress.insert(id, fraction);
    _rebuild();
}

void LetterCollectionCatalogScreen::_rebuild()
{
    const QList<LetterCollectionManifestEntry> manifest = LetterStorageService::instance().manifest();
    QSet<QString> installed;
    int installedLetters = 0;
    for (const LetterCollectionManifestEntry &entry : manifest) {
        installed.insert(entry.id);
        installedLetters += entry.letterCount;
    }
    const QList<LetterCollectionCatalogEntry> catalog = _catalog.value_or(QList<LetterCollectionCatalogEntry>());

    // The header buttons follow the manifest on every build.
    QList<std::optional<qint64>> missingSizes;
    for (const LetterCollectionCatalogEntry &entry : catalog)
        if (!installed.contains(entry.id))
            missingSizes.append(entry.fileSizeBytes);
    delete _downloadAll;
    _downloadAll = nullptr;
    if (_bulk) {
        _downloadAll = new LibraryDownloadAllButton(*_bulk, LibraryCategory::letters, int(missingSizes.size()),
                                                    QStringLiteral("letter collections"),
                                                    LibraryDownloadAllButton::sumBytes(missingSizes));
        _downloadAll->setContentsMargins(20, 0, 20, 0);
        _buttons->insertWidget(0, _downloadAll);
    }
    if (!_narrationButton && _narration) {
        _narrationButton = new LetterNarrationDownloadButton(*_narration, installedLetters);
        _buttons->addWidget(_narrationButton);
    } else if (_narrationButton) {
        _narrationButton->setInstalledLetters(installedLetters);
    }

    const int scrolled = _scroll->verticalScrollBar()->value();
    discardLetterCatalogBody(_body);
    _cards.clear();
    _message.clear();
    _body = new QWidget;
    auto *column = new QVBoxLayout(_body);
    column->setContentsMargins(20, 8, 20, 32);
    column->setSpacing(12);
    _scroll->setWidget(_body);
    if (_loading) {
        column->addSpacing(60);
        column->addWidget(new LoadingRing(nullptr, 28, 3), 0, Qt::AlignHCenter);
        column->addStretch(1);
        return;
    }
    if (_error || catalog.isEmpty()) {
        _message = _error ? QStringLiteral("Failed to load catalog:\n") + *_error : QStringLiteral("No letter collections available yet.");
        auto *text = new KitText(_message, {.font = kitFont(14), .colour = &AppColors::textSecondary,
                                            .alignment = _error ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignHCenter | Qt::AlignTop});
        text->setObjectName(QStringLiteral("LetterCatalogMessage"));
        column->addWidget(text);
        column->addStretch(1);
        return;
    }
    QPointer<LetterCollectionCatalogScreen> self(this);
    QPointer<Router> router = _router;
    for (const LetterCollectionCatalogEntry &entry : catalog) {
        const QString id = entry.id;
        const bool isInstalled = installed.contains(id);
        LetterCollectionCardInputs inputs{
            .entry = entry,
            .installed = isInstalled,
            .installing = _downloadProgress.contains(id),
            .progress = _downloadProgress.value(id, 0.0),
            .narrationState = _audio->audioStateFor(id, isInstalled),
            .narrationProgress = _audio->audioProgress(id),
            .onNarration = [self, id] { if (self) startDetached(self->_audio->downloadCollectionAudio(id)); },
            .onRemoveNarration = [self, id, author = entry.author] {
                if (self)
                    startDetached(self->_audio->removeCollectionNarration(id, author));
            },
            .removing = _removing.contains(id),
            .onOpen = [router, author = entry.author] {
                if (router)
                    router->push(QStringLiteral("/letters/author/") + letterAuthorSlug(author));
            }};
        if (!isInstalled)
            inputs.onInstall = [self, entry] { if (self) startDetached(self->_download(entry)); };
        else
            inputs.onRemove = [self, entry] { if (self) startDetached(self->_remove(entry)); };
        auto *card = new LetterCollectionCard(std::move(inputs));
        _cards.append(card);
        column->addWidget(card);
    }
    column->addStretch(1);
    fitPageToViewportWidth(*_scroll);
    deferCall(_scroll, [scroll = QPointer<QScrollArea>(_scroll), scrolled] {
        if (!scroll)
            return;
        fitPageToViewportWidth(*scroll);
        if (scrolled > 0)
            scroll->verticalScrollBar()->setValue(scrolled);
    });
}

void LetterCollectionCatalogScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitPageToViewportWidth(*_scroll);
}

QCoro::Task<> LetterCollectionCatalogScreen::_download(LetterCollectionCatalogEntry entry)
{
    QPointer<LetterCollectionCatalogScreen> self(this);
    const QString id = entry.id;
    _downloadProgress.insert(id, 0.0);
    _rebuild();
    std::optional<QString> failure;
    try {
        QCoro::Task<> installing = LetterCollectionCatalogService::instance().downloadAndInstall(entry, [self, id](double fraction) {
            if (!self || !self->_downloadProgress.contains(id))
                return;
            self->_downloadProgress.insert(id, fraction);
            self->_rebuild();
        });
        co_await std::move(installing);
    } catch (...) {
        failure = describeException(std::current_exception());
    }
    if (!self)
        co_return;
    _downloadProgress.remove(id);
    _rebuild();
    if (failure)
        startDetached(showSnackBar(this, QStringLiteral("Download failed: ") + *failure));
}

QCoro::Task<> LetterCollectionCatalogScreen::_remove(LetterCollectionCatalogEntry entry)
{
    QPointer<LetterCollectionCatalogScreen> self(this);
    const QString id = entry.id;
    const auto status = _audio->audioStatus().constFind(id);
    std::optional<QString> message;
    if (status != _audio->audioStatus().constEnd() && status->downloaded >= 1)
        message = entry.author + QStringLiteral("'s letters and their narration will no longer be available offline.");
    QCoro::Task<bool> asking = confirmRemoveFromDevice(this, entry.author, message);
    const bool confirmed = co_await std::move(asking);
    if (!confirmed || !self)
        co_return;
    _removing.insert(id);
    _rebuild();
    QCoro::Task<bool> removing = runRemovalWithFeedback(this, entry.author, [id] {
        return LetterStorageService::instance().uninstall(id);
    });
    co_await std::move(removing);
    if (!self)
        co_return;
    _removing.remove(id);
    _rebuild();
}

} // namespace lectorio
