/*
 * Shows the catalogue of Bible recordings and starts, stops or removes their book downloads. The
 * constructor shows a ring and starts _loadCatalog, which stores either the catalogue or an error
 * and has _showBody build the matching body. The list holds no download state of its own: it asks
 * the screen through callbacks, which combine the library's manifest, the bulk download, the
 * reader's download and the screen's _progress. Changes in any of these reach _onStorageChanged,
 * which refreshes the list in place.
 */
#include "features/library/presentation/screens/bible_audio_catalog_screen.h"

#include "features/library/application/bible_audio_bulk_download.h"
#include "features/library/application/bible_audio_download_words.h"
#include "features/library/presentation/widgets/bible_audio_download_gate.h"
#include "features/library/presentation/widgets/bible_translation_row.h"
#include "services/audio/bible_audio_catalog_service.h"
#include "services/audio/bible_audio_library_port.h"
#include "services/audio/bible_audio_storage_service.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/downloads/bible_audio_download_store.h"
#include "services/downloads/unavailable_reason.h"
#include "shared/widgets/catalog/catalog_browse_header.h"
#include "shared/widgets/catalog/catalog_installs.h"
#include "shared/widgets/catalog/catalog_row_parts.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/hide_and_delete_later.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QDebug>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <vector>

namespace lectorio {

namespace {

constexpr int kAudioCatalogSide = 20;

// The same key indexes _progress and is handed to the bulk download's bookProgress, so both must
// be addressed through this one function.
QString audioBookKey(const QString &translation, const QString &bookId)
{
    return BibleAudioStorageService::idFor(translation, bookId);
}

// Reads the manifest afresh at each call, so a refreshed row sees an install or removal without
// any cached state. With no library, no book counts as installed.
bool audioBookInstalled(const BibleAudioLibraryPort *library, const QString &translation, const QString &bookId)
{
    if (!library)
        return false;
    const QList<BibleAudioManifestEntry> entries = library->manifest();
    return std::any_of(entries.cbegin(), entries.cend(), [&](const BibleAudioManifestEntry &entry) {
        return entry.translation == translation && entry.bookId == bookId;
    });
}

} // namespace

// Only the address of text is kept and booksFor dereferences it without a check, so text has to
// outlive the screen.
BibleAudioCatalogScreen::Sources BibleAudioCatalogScreen::Sources::program(BibleAudioDownloadStore *reader,
                                                                           BibleJsonService &text)
{
    return {.fetchCatalog = [] { return BibleAudioCatalogService::readCatalog(); },
            .library = &BibleAudioStorageService::instance(),
            .reader = reader,
            .text = &text};
}

BibleAudioCatalogScreen::BibleAudioCatalogScreen(BibleAudioBulkDownload &bulk, Router &router, Sources sources,
                                                 ConnectivityStore *connectivity, QWidget *parent)
    : QWidget(parent), _bulk(&bulk), _sources(std::move(sources))
{
    setObjectName(QStringLiteral("BibleAudioCatalogScreen"));
    auto *layout = flushColumn(this, 0);
    _header = new CatalogBrowseHeader(QStringLiteral("Bible Audio"), QStringLiteral("Download books to listen offline"),
                                      &router);
    layout->addWidget(_header);
    _bodyHost = new QWidget;
    auto *host = new QVBoxLayout(_bodyHost);
    host->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_bodyHost, 1);
    // The library and the reader are optional sources; without one, its signal is not connected
    // and the code below tests the pointer before use.
    if (_sources.library)
        connect(_sources.library, &BibleAudioLibraryPort::changed, this, &BibleAudioCatalogScreen::_onStorageChanged);
    connect(&bulk, &BibleAudioBulkDownload::changed, this, &BibleAudioCatalogScreen::_onStorageChanged);
    if (_sources.reader)
        connect(_sources.reader, &BibleAudioDownloadStore::changed, this, &BibleAudioCatalogScreen::_onStorageChanged);
    // _loading starts out true, so this first body is the ring; _loadCatalog replaces it when it
    // ends.
    _showBody();
    startDetached(_loadCatalog(this));
    // A return of the connection repeats the load only after a failure that allows another try. It
    // does nothing during a load or once the catalogue is in.
    whenBackOnline(*this, connectivity, [this] {
        if (!_loading && _loadError && _mayTryAgain)
            _tryAgain();
    });
}

// Static, with the screen passed as a QPointer, so that the coroutine's own frame holds the
// guarded pointer and can notice the screen's destruction. Success and failure both end by
// clearing _loading and rebuilding the body.
QCoro::Task<> BibleAudioCatalogScreen::_loadCatalog(QPointer<BibleAudioCatalogScreen> self)
{
    try {
        QList<BibleAudioCatalogEntry> rows = co_await self->_sources.fetchCatalog();
        // Every recording's text index in memory, so its books can be read at once.
        std::vector<QCoro::Task<>> loads;
        BibleJsonService *text = self->_sources.text;
        // The pointer and the id are parameters rather than captures: parameters are copied into
        // the coroutine's frame, while the lambda object itself is gone after this statement.
        // Catching inside each load keeps one unreadable index from failing the whole catalogue.
        for (const BibleAudioCatalogEntry &entry : rows)
            loads.push_back([](BibleJsonService *text, QString translation) -> QCoro::Task<> {
                try {
                    co_await text->loadBibleData(translation);
                } catch (...) {
                    // Its recording then lists no books.
                }
            }(text, entry.translation));
        // QCoro tasks start when they are created, so the loads are already under way and this
        // loop only waits for them to end. The body is therefore built after every index has
        // loaded or failed.
        for (QCoro::Task<> &load : loads)
            co_await std::move(load);
        if (!self)
            co_return;
        self->_catalog = std::move(rows);
    } catch (...) {
        if (!self)
            co_return;
        self->_loadError = failureSentence(std::current_exception(), QStringLiteral("the Bible audio catalogue"));
        self->_mayTryAgain = catalogMayTryAgain(std::current_exception());
    }
    self->_loading = false;
    self->_showBody();
}

void BibleAudioCatalogScreen::_tryAgain()
{
    // After the press: the body built again replaces the button pressed.
    deferCall(this, [this] {
        // These three are reset before _showBody, which chooses the body from them; a leftover
        // _loading of false would show no ring.
        _loading = true;
        _loadError.reset();
        _mayTryAgain = false;
        _showBody();
        startDetached(_loadCatalog(QPointer<BibleAudioCatalogScreen>(this)));
    });
}

// Sorts a copy of the index's books. The sort is stable, so books with equal order keep the
// sequence they have in the index.
QList<BibleBookMeta> BibleAudioCatalogScreen::booksFor(const QString &translation) const
{
    const BibleJsonService &text = *_sources.text;
    if (!text.isBibleLoaded(translation))
        return {};
    QList<BibleBookMeta> books = text.getBibleIndex(translation).books;
    std::stable_sort(books.begin(), books.end(),
                     [](const BibleBookMeta &a, const BibleBookMeta &b) { return a.order < b.order; });
    return books;
}

// Leaves the new text in _body without placing it in a layout; _showBody either adds it directly
// or wraps it together with a button.
void BibleAudioCatalogScreen::_message(const QString &text)
{
    _messageText = text;
    _body = new KitText(text, {.font = kitFont(14), .colour = &AppColors::textMuted, .alignment = Qt::AlignCenter});
    _body->setContentsMargins(kAudioCatalogSide, 0, kAudioCatalogSide, 0);
}

// Replaces the whole body, choosing in this order: ring, error, empty message, list. _loading has
// to come first, because during a load there is neither an error nor a catalogue and the empty
// message would appear instead.
void BibleAudioCatalogScreen::_showBody()
{
    hideAndDeleteLater(_body);
    _body = nullptr;
    // The list belongs to the body being discarded, so its pointer is cleared too;
    // _onStorageChanged then skips the refresh until a new list exists.
    _list = nullptr;
    _messageText.clear();
    if (_loading) {
        _body = new QWidget;
        auto *centre = new QVBoxLayout(_body);
        centre->addWidget(new LoadingRing(nullptr, 28, 3), 0, Qt::AlignCenter);
    } else if (_loadError) {
        _message(*_loadError);
        if (_mayTryAgain) {
            // The text made by _message moves into a new column, and that column becomes the body,
            // so the message and the button are centred as one block.
            QWidget *text = _body;
            _body = new QWidget;
            auto *column = new QVBoxLayout(_body);
            column->addStretch(1);
            column->addWidget(text);
            column->addWidget(catalogTryAgainButton([this] { _tryAgain(); }), 0, Qt::AlignHCenter);
            column->addStretch(1);
        }
    } else if (!_catalog || _catalog->isEmpty()) {
        _message(QStringLiteral("No Bible audio is available to download yet."));
    } else {
        QVBoxLayout *column = nullptr;
        QScrollArea *scroll = libraryScrollPage(column);
        column->setContentsMargins(kAudioCatalogSide, 0, kAudioCatalogSide, 32);
        column->addWidget(bibleAudioInternetNote());
        column->addSpacing(8);
        // Callbacks that start work go through this guarded pointer, while those that only read
        // the screen's state capture it directly.
        QPointer<BibleAudioCatalogScreen> self(this);
        BibleAudioCatalogInputs inputs{
            .booksFor = [this](const QString &t) { return booksFor(t); },
            .installed = [this](const QString &t,
                                const QString &b) { return audioBookInstalled(_sources.library, t, b); },
            .expanded = [this](const QString &t) { return _expanded.contains(t); },
            .progress = [this](const QString &t, const QString &b) -> std::optional<double> {
                const QString key = audioBookKey(t, b);
                // A book downloaded singly has its fraction in _progress, which wins; otherwise
                // the bulk download is asked. No value from either means that the book is not
                // downloading.
                if (_progress.contains(key))
                    return _progress.value(key);
                return _bulk ? _bulk->bookProgress(key) : std::nullopt;
            },
            .bulkProgress = [this](const QString &t) { return _runFraction(t); },
            .anyMissing = [this](const QString &t) { return _bulk && !_bulk->missing(t, booksFor(t)).isEmpty(); },
            .onToggle =
                [this](const QString &t) {
                    // remove() returns false when the recording was not expanded, and only then is
                    // it inserted, so each call flips the state.
                    if (!_expanded.remove(t))
                        _expanded.insert(t);
                    if (_list)
                        _list->refresh();
                },
            .onDownloadAll =
                [self](const BibleAudioCatalogEntry &entry) {
                    if (self)
                        startDetached(self->downloadAll(entry));
                },
            .onDownload =
                [self](const BibleAudioCatalogEntry &entry, const QString &bookId) {
                    if (self)
                        startDetached(self->download(entry, bookId));
                },
            .onRemove =
                [self](const BibleAudioCatalogEntry &entry, const QString &bookId) {
                    if (!self || !self->_sources.library)
                        return;
                    // The library is held through a QPointer parameter of its own, so the removal
                    // does not depend on the screen living on. A failure is only logged.
                    startDetached([](QPointer<BibleAudioLibraryPort> library, QString t, QString b) -> QCoro::Task<> {
                        try {
                            if (library)
                                co_await library->uninstall(t, b);
                        } catch (...) {
                            qWarning().noquote() << QStringLiteral("[library] audio of ") + t + QLatin1Char('/') + b +
                                                        QStringLiteral(" not removed: ") +
                                                        describeException(std::current_exception());
                        }
                    }(self->_sources.library, entry.translation, bookId));
                },
        };
        _list = new BibleAudioCatalogList(*_catalog, std::move(inputs));
        column->addWidget(_list);
        column->addStretch(1);
        _body = scroll;
    }
    _bodyHost->layout()->addWidget(_body);
}

// The bulk download takes precedence over the reader's download of the same translation. The
// result is empty when neither runs, which differs from a fraction of 0 for a run that has just
// begun.
std::optional<double> BibleAudioCatalogScreen::_runFraction(const QString &translation) const
{
    if (_bulk && _bulk->isRunning(translation))
        return _bulk->progress(translation);
    if (_sources.reader)
        if (const auto running = _sources.reader->progressFor(translation))
            return running->fraction;
    return std::nullopt;
}

void BibleAudioCatalogScreen::_onStorageChanged()
{
    if (_list)
        _list->refresh();
}

QString BibleAudioCatalogScreen::messageText() const
{
    return _messageText;
}

bool BibleAudioCatalogScreen::noteShown() const
{
    // _list is tested first because a discarded body may still be a child awaiting deletion, and
    // its note would otherwise be found.
    return _list && findChild<QWidget *>(QStringLiteral("BibleAudioInternetNote"));
}

// Downloads one book after the gate has allowed it. The row shows progress from the entry in
// _progress, which is added before the wait and removed after it, whether the download succeeded
// or threw.
QCoro::Task<> BibleAudioCatalogScreen::download(BibleAudioCatalogEntry entry, QString bookId)
{
    QPointer<BibleAudioCatalogScreen> self(this);
    const bool allowed = co_await confirmBibleAudioDownload(self.get());
    if (!allowed || !self || !self->_sources.library)
        co_return;
    const QString key = audioBookKey(entry.translation, bookId);
    // Storing 0 before the download starts puts the row in its progress state at once, ahead of
    // the first callback.
    self->_progress.insert(key, 0.0);
    self->_onStorageChanged();
    std::function<void(double)> onProgress = [self, key](double fraction) {
        if (!self)
            return;
        self->_progress.insert(key, fraction);
        self->_onStorageChanged();
    };
    QPointer<BibleAudioLibraryPort> library = self->_sources.library;
    std::exception_ptr failure;
    int stored = 0;
    try {
        stored = co_await library->downloadAndInstallBook(entry, bookId, std::move(onProgress));
    } catch (...) {
        // The exception is kept instead of handled here, so that the clean-up below runs for both
        // outcomes and the wording can depend on the failure and the stored count together.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    self->_progress.remove(key);
    self->_onStorageChanged();
    if (const QString words = bibleAudioDownloadWords(failure, stored); !words.isEmpty())
        startDetached(showSnackBar(self.get(), words, std::chrono::seconds(4)));
}

// Acts as a switch: with a bulk or reader download of this translation running, it cancels that
// and returns. Otherwise it passes the gate, then asks for confirmation with the number of missing
// books, and only then starts the run.
QCoro::Task<> BibleAudioCatalogScreen::downloadAll(BibleAudioCatalogEntry entry)
{
    QPointer<BibleAudioCatalogScreen> self(this);
    const QString translation = entry.translation;
    if (!_bulk)
        co_return;
    if (_bulk->isRunning(translation)) {
        _bulk->cancel(translation);
        co_return;
    }
    if (_sources.reader && _sources.reader->progressFor(translation)) {
        _sources.reader->cancel(translation);
        co_return;
    }
    const QList<BibleBookMeta> books = booksFor(translation);
    const int missing = int(_bulk->missing(translation, books).size());
    if (missing == 0)
        co_return;
    const bool allowed = co_await confirmBibleAudioDownload(self.get());
    if (!allowed || !self)
        co_return;
    const bool confirmed = co_await confirmDownloadAllAudio(self.get(), entry, missing);
    if (!confirmed || !self || !self->_bulk)
        co_return;
    // Opening the recording makes its books visible, so the progress of each can be followed
    // during the run.
    self->_expanded.insert(translation);
    self->_onStorageChanged();
    QPointer<BibleAudioBulkDownload> bulk = self->_bulk;
    const BibleAudioBulkResult result = co_await bulk->run(books, entry);
    if (!self)
        co_return;
    // Clears the translation's leftover fractions. The colon ends the id, so clearing "abc" leaves
    // a key such as "abcd:gen" alone. erase() returns the next iterator, which is why the loop
    // header advances nothing.
    for (auto it = self->_progress.begin(); it != self->_progress.end();)
        it = it.key().startsWith(translation + QLatin1Char(':')) ? self->_progress.erase(it) : std::next(it);
    self->_onStorageChanged();
    // A run that handled no books and was not cancelled ends without a message.
    if (result.books > 0 || result.cancelled)
        startDetached(showSnackBar(self.get(), BibleAudioBulkDownload::outcomeMessage(result)));
}

} // namespace lectorio
