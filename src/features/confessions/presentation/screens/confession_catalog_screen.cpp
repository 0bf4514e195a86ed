/*
 * Shows the catalogue page and runs its installs, downloads and removals. The constructor lays out
 * a fixed header and scroll area, then starts the load; _loadCatalog stores rows or an error in
 * the members. _rebuild is the one place that turns those members into widgets, and it replaces
 * the whole page body. The card buttons start coroutines that mark an id busy, rebuild, await the
 * pack service, clear the mark and rebuild again. The screen may be destroyed during any of these
 * waits, so they check a QPointer before touching it afterwards.
 */
#include "features/confessions/presentation/screens/confession_catalog_screen.h"

#include "features/confessions/application/confession_catalog_proposals.h"
#include "services/confessions/downloads/confession_offline_pack_service.h"
#include "services/confessions/downloads/downloaded_confession_audio_store.h"
#include "features/confessions/presentation/widgets/confession_catalog_admin_card.h"
#include "shared/widgets/catalog/catalog_browse_header.h"
#include "shared/widgets/catalog/catalog_installs.h"
#include "shared/widgets/catalog/library_download_all_button.h"
#include "services/library/starter_kit/library_bulk_install_controller.h"
#include "shared/navigation/router.h"
#include "shared/state/connectivity_store.h"
#include "services/backend/backend_http.h"
#include "services/library/confession_catalog_service.h"
#include "services/session/supabase_config.h"
#include "services/library/confession_storage_service.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/show_now.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "utils/uri_encoding.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// A pill with one line of text. Its size is fixed at construction from the text, which never
// changes afterwards.
class CatalogSummaryChip final : public QWidget {
public:
    explicit CatalogSummaryChip(QString text) : _text(std::move(text))
    {
        // Must be the font paintEvent uses, or the width won't fit the text. The 24 leaves 12
        // pixels a side: a text 61.2 wide gives 62 + 24 = 86.
        const QFontMetricsF metrics(kitFont(12.5, 700));
        setFixedSize(int(std::ceil(metrics.horizontalAdvance(_text))) + 24, 28);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(QPen(AppColors::border(), 1));
        painter.setBrush(AppColors::surface());
        // Half a pixel in on each side puts the one-pixel outline inside the widget instead of
        // cutting it at the edge. A height of 28 leaves a box of 27 and a corner radius of 13.5,
        // which makes the ends half circles.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setPen(AppColors::text());
        painter.setFont(kitFont(12.5, 700));
        painter.drawText(box, Qt::AlignCenter, _text);
    }

private:
    QString _text;
};

QWidget *catalogBanner(const QString &text)
{
    // The decoration is passed as a function, so the colours are read from AppColors when it is
    // called, not fixed here. The box has no parent yet; the caller's layout gives it one.
    auto *box = new DecoratedBox([] {
        QColor fill = AppColors::warning();
        fill.setAlphaF(0.12);
        QColor border = AppColors::warning();
        border.setAlphaF(0.5);
        return BoxDecoration{.color = fill, .borderColor = border, .radii = CornerRadii::all(12)};
    });
    box->setObjectName(QStringLiteral("ConfessionCatalogBanner"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(14, 12, 14, 12);
    column->addWidget(new KitText(text, {.font = kitFont(13.5, 600)}));
    return box;
}

QStringList liveMetaChips(const ConfessionCatalogEntry &entry)
{
    // The kind stands first without a check; tradition, period and source follow in that order and
    // drop out when absent or empty. A row with just a period gives two chips, kind and period.
    QStringList chips{entry.kind};
    for (const std::optional<QString> &value : {entry.tradition, entry.period, entry.source})
        if (value && !value->isEmpty())
            chips.push_back(*value);
    return chips;
}


} // namespace

// Builds the lasting frame, connects the two stores to _rebuild and starts the load. The router
// and bulk controller are taken by reference but held as QPointers, so the screen doesn't own
// them.
ConfessionCatalogScreen::ConfessionCatalogScreen(Router &router, LibraryBulkInstallController &bulk,
                                                 ConnectivityStore *connectivity, QWidget *parent)
    : QWidget(parent), _router(&router), _bulk(&bulk)
{
    setObjectName(QStringLiteral("ConfessionCatalogScreen"));
    auto *layout = flushColumn(this, 0);
    layout->addWidget(new CatalogBrowseHeader(QStringLiteral("Creed Catalog"), QString(), &router));
    auto *scroll = new QScrollArea;
    _scroll = scroll;
    scroll->setObjectName(QStringLiteral("ConfessionCatalogBody"));
    makePlainVerticalScroll(*scroll);
    auto *page = new QWidget;
    // The layout stays for the life of the screen; _rebuild swaps the single body widget inside
    // it.
    _host = new QVBoxLayout(page);
    _host->setContentsMargins(20, 8, 20, 32);
    scroll->setWidget(page);
    layout->addWidget(scroll, 1);

    connect(&ConfessionStorageService::instance(), &ConfessionStorageService::changed, this,
            &ConfessionCatalogScreen::_rebuild);
    DownloadedConfessionAudioStore &narration = DownloadedConfessionAudioStore::instance();
    connect(&narration, &DownloadedConfessionAudioStore::changed, this, &ConfessionCatalogScreen::_rebuild);
    // Started after the connection, so the changed signal of a first load reaches _rebuild. If the
    // records were loaded before, no signal comes, and the direct _rebuild below reads them.
    startDetached(narration.initialize());
    // _loading starts as true, so this first pass shows the ring until _loadCatalog ends.
    _rebuild();
    startDetached(_loadCatalog(this));
    whenBackOnline(*this, connectivity, [this] {
        // A returning connection reloads just a page that failed in a way worth retrying. A page
        // with rows, or one still loading, is left alone.
        if (!_loading && _error && _mayTryAgain)
            _tryAgain();
    });
}

void ConfessionCatalogScreen::_tryAgain()
{
    // After the press: the page built again replaces the button pressed.
    deferCall(this, [this] {
        _loading = true;
        // The success path of _loadCatalog doesn't clear the error, so it has to go here or the
        // old banner would stand above the fresh rows.
        _error.reset();
        _mayTryAgain = false;
        _rebuild();
        startDetached(_loadCatalog(QPointer<ConfessionCatalogScreen>(this)));
    });
}

// Static, with the screen as a QPointer, because the fetch can outlast the screen. Nothing before
// the check below touches a member.
QCoro::Task<> ConfessionCatalogScreen::_loadCatalog(QPointer<ConfessionCatalogScreen> self)
{
    std::optional<QList<ConfessionCatalogEntry>> rows;
    // Kept past the catch block so that a thrown error and the missing server take the same path
    // below.
    std::exception_ptr error;
    try {
        rows = co_await ConfessionCatalogService::instance().fetchCatalog();
    } catch (...) {
        error = std::current_exception();
    }
    // The screen may have been closed during the fetch; from here on there is no further wait, so
    // one check is enough.
    if (!self)
        co_return;
    // Without an account server the catalogue reads as empty; the page says why instead.
    if (!error && !SupabaseConfig::isConfigured())
        error = std::make_exception_ptr(BackendHttp::noServer());
    if (error) {
        // An empty list, not a missing one: the page below the banner is still built, with "0
        // live" and the proposals.
        self->_entries = QList<ConfessionCatalogEntry>();
        self->_error = ConfessionCatalogService::describeCatalogError(error);
        self->_schemaUnavailable = ConfessionCatalogService::isCatalogSchemaUnavailable(error);
        self->_mayTryAgain = catalogMayTryAgain(error);
    } else {
        // rows is set here, because without an error the fetch has returned a value.
        self->_entries = visibleCatalogEntries(*rows);
    }
    // Has to come before the rebuild, which otherwise shows the ring again and returns early.
    self->_loading = false;
    self->_rebuild();
}

QString ConfessionCatalogScreen::_formatSize(qint64 bytes) { return formatCatalogSize(bytes); }

// Searches the live cards alone, so a proposal's id gives null, as does any id while the page is
// loading. The pointer is good until the next rebuild.
ConfessionCatalogAdminCard *ConfessionCatalogScreen::card(const QString &id) const
{
    for (ConfessionCatalogAdminCard *card : _liveCards)
        if (card->inputs().id == id)
            return card;
    return nullptr;
}

// Also records the title in _headings, so that list follows the page from top to bottom.
void ConfessionCatalogScreen::_addHeading(QVBoxLayout *column, const QString &title, const QString &subtitle)
{
    _headings.push_back(title);
    column->addSpacing(18);
    column->addWidget(new KitText(title, {.font = kitFont(18, 800)}));
    column->addWidget(new KitText(subtitle, {.font = kitFont(13), .colour = &AppColors::textMuted}));
    column->addSpacing(10);
}

// Discards the page body and builds a new one from the members, the storage manifest and the
// narration store. It runs on store changes, busy marks and progress reports, so anything that
// must outlive a rebuild belongs in a member, not in a widget.
void ConfessionCatalogScreen::_rebuild()
{
    QScrollArea *scroll = _scroll;
    // Scroll offset and keyboard focus are read first, since both are lost with the old body.
    const int scrolled = scroll ? scroll->verticalScrollBar()->value() : 0;
    const int focus = focusPlaceWithin(_body);
    discardPage(_body);
    // The button and cards lived in the old body, so the pointers to them go at once. The text
    // lists are emptied too, because the code below appends to them.
    _body = nullptr;
    _downloadAll = nullptr;
    _liveCards.clear();
    _proposalCards.clear();
    _summary.clear();
    _headings.clear();
    _banner.clear();
    _body = new QWidget;
    auto *column = flushColumn(_body, 0);
    _host->addWidget(_body);
    // While loading, the summary, headings and card lists stay empty and the ring is the whole
    // page.
    if (_loading) {
        column->addSpacing(60);
        column->addWidget(new LoadingRing(nullptr, 28, 3), 0, Qt::AlignHCenter);
        showNowWithFocus(_body, focus);
        return;
    }
    const QList<ConfessionCatalogEntry> entries = _entries.value_or(QList<ConfessionCatalogEntry>());
    // Ids gathered once, so the count of missing documents and the card of each entry need just a
    // set lookup.
    QSet<QString> installed;
    for (const ConfessionManifestEntry &entry : ConfessionStorageService::instance().manifest())
        installed.insert(entry.id);
    const DownloadedConfessionAudioStore &narration = DownloadedConfessionAudioStore::instance();
    const QList<ConfessionCatalogProposal> proposals = visibleCatalogProposals(entries);
    const auto countStatus = [&proposals](ConfessionProposalStatus status) {
        return int(std::count_if(proposals.cbegin(), proposals.cend(),
                                 [status](const ConfessionCatalogProposal &p) { return p.status == status; }));
    };

    // An error doesn't end the build: the banner and perhaps a retry button go on top, and the
    // sections follow.
    if (_error) {
        _banner = _schemaUnavailable ? QStringLiteral("Remote catalog not provisioned in this environment.\nSwitch to the dev "
                                                      "Supabase project or run the confession catalog migration here.")
                                     : *_error;
        column->addWidget(catalogBanner(_banner));
        if (_mayTryAgain)
            column->addWidget(catalogTryAgainButton([this] { _tryAgain(); }), 0, Qt::AlignLeft);
        column->addSpacing(14);
    }
    // The counts overlap and needn't add up. A public-domain proposal whose proof texts are
    // pending counts as both queued and proof pending, and "installed" counts the whole manifest,
    // including documents no longer live.
    _summary = {QString::number(entries.size()) + QStringLiteral(" live"),
                // Only the public-domain track is queued; a restricted one waits on permission.
                QString::number(std::count_if(proposals.cbegin(), proposals.cend(),
                                              [](const ConfessionCatalogProposal &p) {
                                                  return p.track == ConfessionProposalTrack::publicDomain;
                                              }))
                    + QStringLiteral(" queued"),
                QString::number(countStatus(ConfessionProposalStatus::permissionRequired)) + QStringLiteral(" permission"),
                QString::number(countStatus(ConfessionProposalStatus::proofTextsPending)) + QStringLiteral(" proof pending"),
                QString::number(installed.size()) + QStringLiteral(" installed")};
    auto *chips = new QWidget;
    auto *wrap = new WrapLayout(8, 8, Qt::AlignLeft, chips);
    // as_const keeps the loop from detaching the shared string list.
    for (const QString &chip : std::as_const(_summary))
        wrap->addWidget(new CatalogSummaryChip(chip));
    column->addWidget(chips);

    _addHeading(column, QStringLiteral("Live Remote Documents"), QStringLiteral("Documents the account server offers now."));
    // Counted entry by entry, not as live minus installed: with 5 live and 4 installed, one of
    // them no longer live, 2 are missing, not 1.
    const int missing = int(std::count_if(entries.cbegin(), entries.cend(),
                                          [&installed](const ConfessionCatalogEntry &e) { return !installed.contains(e.id); }));
    // The QPointer is null once the controller is gone; the page is then built without the button,
    // and _downloadAll stays null.
    if (_bulk) {
        _downloadAll = new LibraryDownloadAllButton(*_bulk, LibraryCategory::confessions, missing, QStringLiteral("creeds"),
                                                    std::nullopt);
        _downloadAll->setContentsMargins(0, 0, 0, 12);
        column->addWidget(_downloadAll);
    }
    // The card callbacks hold these guarded pointers and their own copies of entry or id, because
    // the local list ends with this function while the cards live on.
    QPointer<ConfessionCatalogScreen> self(this);
    QPointer<Router> router = _router;
    if (entries.isEmpty())
        column->addWidget(new KitText(QStringLiteral("No remote confession documents are live yet."),
                                      {.font = kitFont(14), .colour = &AppColors::textMuted}));
    for (const ConfessionCatalogEntry &entry : entries) {
        QStringList counts{QString::number(entry.sectionCount) + QStringLiteral(" sections"),
                           QString::number(entry.proofTextCount) + QStringLiteral(" proof texts")};
        // Three cases: an unknown size adds no chip, a size below 1 says "no narration", and a
        // larger one is formatted.
        if (entry.audioSizeBytes)
            counts.push_back(*entry.audioSizeBytes < 1 ? QStringLiteral("no narration")
                                                       : _formatSize(*entry.audioSizeBytes) + QStringLiteral(" narration"));
        const QString id = entry.id;
        // Busy state and progress come from the members, so a rebuilt card takes up where the old
        // one stopped. A narration of unknown size still counts as available; a size of 0 does
        // not. Without a progress report the value is 0.0.
        auto *card = new ConfessionCatalogAdminCard(
            {.id = id,
             .eyebrow = entry.abbreviation,
             .title = entry.title,
             .statusLabel = QStringLiteral("Live"),
             .tone = ConfessionCatalogStatusTone::live,
             .summary = entry.description.value_or(QStringLiteral("Remote document available.")),
             .metaChips = liveMetaChips(entry),
             .countChips = counts,
             .installed = installed.contains(id),
             .busy = _busy.contains(id),
             .onInstall = [self, entry] { if (self) startDetached(self->_install(entry)); },
             .onRemove = [self, id] { if (self) startDetached(self->_remove(id)); },
             .onOpen = [router, id] { if (router) router->push(QStringLiteral("/confessions/") + encodeUriComponent(id)); },
             .narrationAvailable = entry.audioSizeBytes != std::optional<qint64>(0),
             .narrationDownloaded = narration.isDownloaded(id),
             .narrationBusy = _narrationBusy.contains(id),
             .narrationProgress = _narrationProgress.value(id, 0.0),
             .onDownloadNarration = [self, entry] { if (self) startDetached(self->_downloadAudio(entry)); },
             .onRemoveNarration = [self, id] { if (self) startDetached(self->_removeAudio(id)); }});
        card->setContentsMargins(0, 0, 0, 12);
        _liveCards.push_back(card);
        column->addWidget(card);
    }

    // Draws a proposal without any action callbacks. Every status other than proofTextsPending
    // reads "Permission required", so a new status would need its own case here.
    auto proposalCard = [this, column](const ConfessionCatalogProposal &proposal) {
        const bool pending = proposal.status == ConfessionProposalStatus::proofTextsPending;
        auto *card = new ConfessionCatalogAdminCard(
            {.id = proposal.id,
             .eyebrow = proposal.abbreviation,
             .title = proposal.title,
             .statusLabel = pending ? QStringLiteral("Proof texts pending") : QStringLiteral("Permission required"),
             .tone = pending ? ConfessionCatalogStatusTone::pending : ConfessionCatalogStatusTone::blocked,
             .summary = proposal.summary,
             .note = proposal.note,
             .metaChips = {proposal.track == ConfessionProposalTrack::restricted ? QStringLiteral("Restricted source")
                                                                                  : QStringLiteral("Public-domain track"),
                           proposal.kind, proposal.tradition, proposal.period, QStringLiteral("CRCNA")}});
        card->setContentsMargins(0, 0, 0, 12);
        _proposalCards.push_back(card);
        column->addWidget(card);
    };
    _addHeading(column, QStringLiteral("Public-Domain Ingestion Track"),
                QStringLiteral("Historical documents to source from redistributable text before downloads are enabled."));
    // The first pass draws the public cards and just notes whether restricted ones exist. Those
    // need their heading above them, so a second pass draws them, and the heading is left out when
    // there are none.
    bool anyPublic = false;
    bool anyRestricted = false;
    for (const ConfessionCatalogProposal &proposal : proposals) {
        if (proposal.track == ConfessionProposalTrack::publicDomain) {
            anyPublic = true;
            proposalCard(proposal);
        } else {
            anyRestricted = true;
        }
    }
    if (!anyPublic)
        column->addWidget(new KitText(QStringLiteral("No public-domain candidates are queued right now."),
                                      {.font = kitFont(14), .colour = &AppColors::textMuted}));
    if (anyRestricted) {
        _addHeading(column, QStringLiteral("Restricted or Permission-Bound"),
                    QStringLiteral("These documents are blocked on source permission or modern translation licensing."));
        for (const ConfessionCatalogProposal &proposal : proposals)
            if (proposal.track == ConfessionProposalTrack::restricted)
                proposalCard(proposal);
    }
    showNowWithFocus(_body, focus);
    // Comes last, when the column is full, so that a rebuild in the middle of reading, such as one
    // for a progress report, keeps the reader's place.
    refitRestoringOffset(*scroll, scrolled);
}

void ConfessionCatalogScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The page follows the viewport's width, so it has to be fitted again whenever the screen
    // changes size.
    fitPageToViewportWidth(*_scroll);
}

// Takes the entry by value: the coroutine goes on after the caller's copy is gone. The text alone
// is installed; the narration has its own path.
QCoro::Task<> ConfessionCatalogScreen::_install(ConfessionCatalogEntry entry)
{
    QPointer<ConfessionCatalogScreen> self(this);
    // Copied before the entry is moved into the service, as the id is still needed to clear the
    // busy mark.
    const QString id = entry.id;
    _busy.insert(id);
    _rebuild();
    // Held as text until the screen is known to be alive, since the snack bar needs it.
    std::optional<QString> failure;
    try {
        QCoro::Task<> installing = ConfessionOfflinePackService::instance().downloadTextOnly(std::move(entry));
        co_await std::move(installing);
    } catch (...) {
        failure = describeException(std::current_exception());
    }
    if (!self)
        co_return;
    self->_busy.remove(id);
    // The card leaves its busy state first, after success and failure alike; the message comes
    // afterwards.
    self->_rebuild();
    if (failure)
        startDetached(showSnackBar(self.get(), QStringLiteral("Install failed: ") + *failure));
}

QCoro::Task<> ConfessionCatalogScreen::_remove(QString id)
{
    QPointer<ConfessionCatalogScreen> self(this);
    _busy.insert(id);
    _rebuild();
    try {
        co_await ConfessionOfflinePackService::instance().removeText(id);
    } catch (...) {
        // A failed removal goes to the log and not to the page; the rebuild below shows whatever
        // the manifest then holds.
        qWarning().noquote() << QStringLiteral("[ConfessionCatalog] %1 not removed: %2")
                                    .arg(id, describeException(std::current_exception()));
    }
    if (!self)
        co_return;
    self->_busy.remove(id);
    self->_rebuild();
}

// Works on the narration marks, not on _busy, so the card's text and narration show their progress
// independently.
QCoro::Task<> ConfessionCatalogScreen::_downloadAudio(ConfessionCatalogEntry entry)
{
    QPointer<ConfessionCatalogScreen> self(this);
    const QString id = entry.id;
    _narrationBusy.insert(id);
    _rebuild();
    // The service holds this callback during the download, so it checks the screen itself. Each
    // report stores the fraction and rebuilds the whole page.
    ConfessionOfflinePackService::Progress onProgress = [self, id](double fraction) {
        if (!self)
            return;
        self->_narrationProgress.insert(id, fraction);
        self->_rebuild();
    };
    QCoro::Task<bool> downloading = ConfessionOfflinePackService::instance().downloadAudioOnly(id, onProgress, entry);
    const bool done = co_await std::move(downloading);
    if (!self)
        co_return;
    self->_narrationBusy.remove(id);
    // Dropped with the busy mark, so a later download of the same document starts from 0.0, not
    // from the last fraction.
    self->_narrationProgress.remove(id);
    self->_rebuild();
    // Failure arrives here as false and carries no reason, hence the fixed text.
    if (!done)
        startDetached(showSnackBar(self.get(), QStringLiteral("The narration couldn't be downloaded."),
                                   std::chrono::milliseconds(4000)));
}

QCoro::Task<> ConfessionCatalogScreen::_removeAudio(QString id)
{
    QPointer<ConfessionCatalogScreen> self(this);
    // The same mark as for a download, so the card shows its narration as busy either way.
    _narrationBusy.insert(id);
    _rebuild();
    co_await ConfessionOfflinePackService::instance().removeAudio(id);
    if (!self)
        co_return;
    self->_narrationBusy.remove(id);
    self->_rebuild();
}

} // namespace lectorio
