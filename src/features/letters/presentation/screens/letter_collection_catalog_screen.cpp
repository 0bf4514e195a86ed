/*
 * Builds the catalogue page from three sources: the shelf's catalogue rows, the manifest of
 * installed collections and the narration state kept by the audio half. A change in any of them
 * ends in _rebuild, which replaces the whole body with a loading ring, a message or a fresh column
 * of cards. The cards hold snapshots of their state and callbacks that lead back into the shelf or
 * the audio half, whose own change notices bring the next rebuild. Scroll offset and focus are
 * read from the old page before it is discarded.
 */
#include "features/letters/presentation/screens/letter_collection_catalog_screen.h"

#include "features/letters/presentation/screens/letter_collection_audio_half.h"
#include "features/letters/application/letter_narration_install_controller.h"
#include "features/letters/presentation/widgets/letter_collection_card.h"
#include "features/letters/presentation/widgets/letter_narration_download_button.h"
#include "shared/widgets/catalog/catalog_browse_header.h"
#include "shared/widgets/catalog/library_download_all_button.h"
#include "models/letters/letter_author_slug.h"
#include "shared/navigation/router.h"
#include "services/library/letter_collection_catalog_service.h"
#include "services/library/letter_storage_service.h"
#include "shared/widgets/layout/show_now.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace lectorio {

// The audio half takes the screen as its QObject parent, so the raw pointer needs no delete. The
// shelf gets _rebuild as its callback.
LetterCollectionCatalogScreen::LetterCollectionCatalogScreen(Router &router, LibraryBulkInstallController &bulk,
                                                             LetterNarrationInstallController &narration,
                                                             ConnectivityStore *connectivity, QWidget *parent)
    : QWidget(parent), _router(&router), _bulk(&bulk), _narration(&narration), _audio(new LetterCollectionAudioHalf(this)),
      _scroll(new QScrollArea), _shelf(*this, [this] { _rebuild(); })
{
    setObjectName(QStringLiteral("LetterCollectionCatalogScreen"));
    auto *layout = flushColumn(this, 0);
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

    // An install or removal is drawn at once with the narration counts already known; the recount
    // then emits changed and draws the page again with the new ones.
    connect(&LetterStorageService::instance(), &LetterStorageService::changed, this, [this] {
        _rebuild();
        startDetached(_audio->refreshAudioStatus());
    });
    connect(_audio, &LetterCollectionAudioHalf::changed, this, &LetterCollectionCatalogScreen::_rebuild);
    // Gives the page its first body before the catalogue request and the narration count are
    // started.
    _rebuild();
    startDetached(_shelf.load([] { return LetterCollectionCatalogService::instance().fetchCatalog(); }));
    _shelf.readAgainWhenOnline(connectivity);
    startDetached(_audio->refreshAudioStatus());
}

LetterCollectionCard *LetterCollectionCatalogScreen::card(const QString &id) const
{
    // The pointers found here last only until the next _rebuild, which discards the cards, so look
    // a card up again rather than keep it.
    for (LetterCollectionCard *card : _cards)
        if (card->inputs().entry.id == id)
            return card;
    return nullptr;
}

void LetterCollectionCatalogScreen::_setDownloadProgress(const QString &id, double fraction)
{
    _shelf.setProgress(id, fraction);
}

void LetterCollectionCatalogScreen::_rebuild()
{
    const QList<LetterCollectionManifestEntry> manifest = LetterStorageService::instance().manifest();
    // One pass gives the ids for the installed checks and the letter total for the narration
    // button: collections of 12 and 30 letters make 42.
    QSet<QString> installed;
    int installedLetters = 0;
    for (const LetterCollectionManifestEntry &entry : manifest) {
        installed.insert(entry.id);
        installedLetters += entry.letterCount;
    }
    const QList<LetterCollectionCatalogEntry> catalog = _shelf.rows();

    // The header buttons follow the manifest on every build.
    const QList<std::optional<qint64>> missingSizes = _shelf.missingSizes(installed);
    // The count and the byte sum go in through the constructor, so this button is made anew each
    // time. Deleting it also takes it out of the layout, which keeps old buttons from piling up.
    delete _downloadAll;
    _downloadAll = nullptr;
    if (_bulk) {
        _downloadAll = new LibraryDownloadAllButton(*_bulk, LibraryCategory::letters, int(missingSizes.size()),
                                                    QStringLiteral("letter collections"),
                                                    LibraryDownloadAllButton::sumBytes(missingSizes));
        _downloadAll->setContentsMargins(20, 0, 20, 0);
        // Index 0 keeps it above the narration button, which stays in the layout from build to
        // build.
        _buttons->insertWidget(0, _downloadAll);
    }
    // Created once and then only told the new total, so this button survives the rebuilds that
    // replace the cards.
    if (!_narrationButton && _narration) {
        _narrationButton = new LetterNarrationDownloadButton(*_narration, installedLetters);
        _buttons->addWidget(_narrationButton);
    } else if (_narrationButton) {
        _narrationButton->setInstalledLetters(installedLetters);
    }

    // Both are taken from the old page and have to be read before discardPage lets it go.
    const int scrolled = _scroll->verticalScrollBar()->value();
    const int focus = focusPlaceWithin(_body);
    discardPage(_body);
    // The list holds plain pointers into the page just discarded; left in place, card() would hand
    // them out.
    _cards.clear();
    _message.clear();
    _body = new QWidget;
    auto *column = paddedColumn(_body, QMargins(20, 8, 20, 32), 12);
    // The page goes in whole: a card added to a page already shown would show a turn later.
    const auto place = [this, focus] {
        _scroll->setWidget(_body);
        showNowWithFocus(_body, focus);
    };
    // Every branch ends by calling place() itself, since until then the new body is not in the
    // scroll area.
    if (_shelf.loading()) {
        column->addSpacing(60);
        column->addWidget(new LoadingRing(nullptr, 28, 3), 0, Qt::AlignHCenter);
        column->addStretch(1);
        place();
        return;
    }
    // A failed load and an empty catalogue share this branch. The message is built from the error
    // if there is one, and an empty std::function is passed when the shelf allows no further try.
    if (_shelf.error() || catalog.isEmpty()) {
        _message = catalogBodyMessage(_shelf.error(), QStringLiteral("No letter collections available yet."));
        column->addWidget(catalogBodyMessageText(_message, _shelf.error().has_value(), QStringLiteral("LetterCatalogMessage"),
                                                  _shelf.mayTryAgain() ? std::function<void()>([this] { _shelf.tryAgain(); })
                                                                       : std::function<void()>()));
        column->addStretch(1);
        place();
        return;
    }
    // The callbacks below can run after the screen or the router is gone, so they hold guarded
    // pointers and test them on each call.
    QPointer<LetterCollectionCatalogScreen> self(this);
    QPointer<Router> router = _router;
    for (const LetterCollectionCatalogEntry &entry : catalog) {
        const QString id = entry.id;
        const bool isInstalled = installed.contains(id);
        // The card receives values, not references to the shelf: a later change of progress or
        // state reaches it through a new card.
        LetterCollectionCardInputs inputs{
            .entry = entry,
            .installed = isInstalled,
            .installing = _shelf.installing(id),
            .progress = _shelf.progress(id),
            .narrationState = _audio->audioStateFor(id, isInstalled),
            .narrationProgress = _audio->audioProgress(id),
            .onNarration = [self, id] { if (self) startDetached(self->_audio->downloadCollectionAudio(id)); },
            .onRemoveNarration = [self, id, author = entry.author] {
                if (self)
                    startDetached(self->_audio->removeCollectionNarration(id, author));
            },
            .removing = _shelf.removing(id),
            .onOpen = [router, author = entry.author] {
                if (router)
                    router->push(QStringLiteral("/letters/author/") + letterAuthorSlug(author));
            }};
        // Just one of the two is set, so a card is given either the install or the removal action,
        // never both.
        if (!isInstalled)
            inputs.onInstall = [self, entry] { if (self) startDetached(self->_download(entry)); };
        else
            inputs.onRemove = [self, entry] { if (self) startDetached(self->_remove(entry)); };
        auto *card = new LetterCollectionCard(std::move(inputs));
        _cards.append(card);
        column->addWidget(card);
    }
    column->addStretch(1);
    place();
    // Restores the offset only for a page of cards; the loading and message branches have returned
    // by now and start at the top.
    refitRestoringOffset(*_scroll, scrolled);
}

void LetterCollectionCatalogScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitPageToViewportWidth(*_scroll);
}

QCoro::Task<> LetterCollectionCatalogScreen::_download(LetterCollectionCatalogEntry entry)
{
    // No coroutine of its own: it hands back the shelf's task. The closure owns a copy of the
    // entry, so the install does not depend on the card that asked for it.
    return _shelf.install(entry.id, [entry](CatalogInstalls::Progress progress) {
        return LetterCollectionCatalogService::instance().downloadAndInstall(entry, std::move(progress));
    });
}

QCoro::Task<> LetterCollectionCatalogScreen::_remove(LetterCollectionCatalogEntry entry)
{
    const QString id = entry.id;
    // The iterator is used up before the removal starts; it must not be kept across one, since a
    // recount replaces the whole hash.
    const auto status = _audio->audioStatus().constFind(id);
    std::optional<QString> message;
    // One narrated letter is enough for the wording that mentions narration: 1 of 12 sets it,
    // while 0 of 12 or no record passes no message.
    if (status != _audio->audioStatus().constEnd() && status->downloaded >= 1)
        message = entry.author + QStringLiteral("'s letters and their narration will no longer be available offline.");
    return _shelf.remove(id, entry.author, std::move(message), [id] { return LetterStorageService::instance().uninstall(id); });
}

} // namespace lectorio
