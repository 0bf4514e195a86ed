/*
 * Shows one document as running text or as section cards, with search, bookmarks, narration and
 * contents aids. _load fetches the text, and _rebuild then replaces the page:
 * confessionReaderDerive works out which sections are visible, and _buildDocument and its helpers
 * draw them. The floating aids belong to the screen rather than to the page, so they can survive a
 * rebuild and just receive new anchors. _anchors ties section ids to the widgets of the current
 * page and serves the aids, the first scroll to a chosen section and the scroll that follows the
 * narration.
 */
#include "features/confessions/presentation/screens/confession_reader_screen.h"

#include "features/listening/presentation/widgets/reader_rail_player.h"
#include "features/confessions/application/confession_highlight_store.h"
#include "features/confessions/application/confession_reader_store.h"
#include "features/confessions/application/confession_topics.h"
#include "features/confessions/application/confession_track_ids.h"
#include "features/confessions/presentation/widgets/confession_full_text_view.h"
#include "features/confessions/presentation/widgets/confession_narration_controls.h"
#include "services/library/confession_catalog_service.h"
#include "features/confessions/presentation/widgets/confession_offline_download_button.h"
#include "features/confessions/presentation/widgets/confession_reader_aids.h"
#include "features/confessions/presentation/widgets/confession_reader_controls.h"
#include "features/confessions/presentation/widgets/confession_reader_hero.h"
#include "features/confessions/presentation/widgets/confession_section_card.h"
#include "features/confessions/presentation/widgets/confessions_quiz_card.h"
#include "services/confessions/downloads/confession_audio_download_service.h"
#include "services/confessions/downloads/confession_offline_pack_service.h"
#include "services/downloads/binary_download_client.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/session/supabase_config.h"
#include "services/settings/reading_preferences_store.h"
#include "shared/navigation/page_leave.h"
#include "shared/navigation/router.h"
#include "services/confessions/confession_library_service.h"
#include "services/library/confession_storage_service.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/gestures/pinch_font_size_gesture.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/navigation/contents/letter_index_rail.h"
#include "shared/widgets/navigation/contents/letter_index_views.h"
#include "shared/widgets/navigation/contents/letter_quick_scroller.h"
#include "shared/widgets/navigation/contents/reader_scroll_motion.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/uri_encoding.h"

#include <QClipboard>
#include <QDateTime>
#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

namespace lectorio {
namespace {

constexpr int kReaderSide = 20;
// The back control floats at the top left; the text keeps to its right, so nothing scrolls beneath it.
constexpr int kBackInset = 8;
constexpr int kBackSide = 44;
// Works out to 8 + 44 + 8 = 60 pixels.
constexpr int kReaderLeft = kBackInset + kBackSide + 8;
constexpr int kReaderMaxWidth = 760;
// Added to the right margin on the desktop layout, making it 20 + 264 = 284 pixels, so the text
// keeps clear of the contents rail.
constexpr int kDesktopRailRoom = 264;

QWidget *centredReaderLine(const QString &text)
{
    return new KitText(text, {.font = kitFont(15), .colour = &AppColors::textMuted, .alignment = Qt::AlignHCenter});
}

} // namespace

// The initialisers read _route and not the parameter, which has been moved from by then, so _route
// must be declared before the members that use it. A section in the route opens the card view with
// that section selected; without one the full text is shown. The modern wording starts switched on
// for a single document id.
ConfessionReaderScreen::ConfessionReaderScreen(ConfessionReaderRoute route, ConfessionReaderDeps deps, QWidget *parent)
    : QWidget(parent), _route(std::move(route)), _deps(std::move(deps)), _scroll(new QScrollArea(this)),
      _searchField(new QLineEdit), _scrollMotion(new AnimationController(std::chrono::milliseconds(400), this)),
      _selectedId(_route.section), _viewMode(_route.section ? ConfessionViewMode::sections : ConfessionViewMode::fullText),
      _modern(_route.documentId == QLatin1String("scots-confession"))
{
    setObjectName(QStringLiteral("ConfessionReaderScreen"));
    fillBackground(*this, AppColors::scaffold());
    _scroll->setObjectName(QStringLiteral("ConfessionReaderBody"));
    if (_deps.reading) {
        // A pinch over the text sets the reading size, as in the Bible and the letters.
        flushColumn(this)->addWidget(new PinchFontSizeGesture(_scroll, *_deps.reading, 12, 36));
        makePlainVerticalScroll(*_scroll);
        // The size last drawn is kept, so that other changes to the reading preferences do not
        // rebuild the page.
        _shownFontSize = _deps.reading->fontSize();
        connect(_deps.reading, &ReadingPreferencesStore::changed, this, [this] {
            if (!_deps.reading || _deps.reading->fontSize() == _shownFontSize)
                return;
            _shownFontSize = _deps.reading->fontSize();
            _rebuild();
        });
    } else {
        fillWithPlainVerticalScroll(*this, *_scroll);
    }
    auto *page = new QWidget;
    _host = flushColumn(page);
    _scroll->setWidget(page);
    // Wheel and drag events arrive at the viewport, not at the scroll area itself, so eventFilter
    // has to be installed there.
    _scroll->viewport()->installEventFilter(this);
    // The one field is used again in each build, which keeps its text. It stays hidden until
    // _addControls puts it into a page.
    _searchField->setParent(this);
    _searchField->hide();

    // Moves the bar in a straight line between the two stored ends; the easing is already in t.
    // From 100 to 500, a t of 0.25 gives 200.
    connect(_scrollMotion, &AnimationController::valueChanged, this, [this](double t) {
        _scroll->verticalScrollBar()->setValue(int(std::lround(_scrollFrom + (_scrollTo_ - _scrollFrom) * t)));
    });

    // The destructor makes the same call, so narration ends whether the page is left or the widget
    // is destroyed.
    whenPageLeaves(this, [this] { _endNarrationOnLeave(); });
    QPointer<ConfessionReaderScreen> self(this);
    // On a disc of its own: the page scrolls under it, and its chips must not show through the arrow.
    _back = new PaintedIconButton(QSize(kBackSide, kBackSide), {.icon = QStringLiteral("arrow_back"), .iconSize = 24,
                                                  .iconColour = AppColors::text(),
                                                  .fill = AppColors::surface(),
                                                  .outline = AppColors::border(),
                                                  .shadow = QColor(0, 0, 0, 40)},
                                  [self] {
                                      if (!self || !self->_deps.router)
                                          return;
                                      if (self->_deps.router->canPop())
                                          self->_deps.router->pop();
                                      else
                                          self->_deps.router->go(QStringLiteral("/confessions"));
                                  },
                                  this);
    _back->setObjectName(QStringLiteral("ConfessionReaderBack"));
    _back->setTip(QStringLiteral("Back"));

    if (_route.q && !_route.q->trimmed().isEmpty()) {
        // The term the reader came with is marked in the section cards until the timer fires or a
        // search is typed, whichever comes first.
        _arrivalTerm = _route.q->trimmed();
        _arrivalTimer = new QTimer(this);
        _arrivalTimer->setSingleShot(true);
        _arrivalTimer->setInterval(kArrivalMs);
        connect(_arrivalTimer, &QTimer::timeout, this, &ConfessionReaderScreen::_clearArrivalHighlight);
        _arrivalTimer->start();
    }
    startDetached(ConfessionHighlightStore::instance().initialize());
    // Bookmark states are read while the page is built, so a change in the store needs a new build
    // to show.
    if (_deps.reader)
        connect(_deps.reader, &ConfessionReaderStore::changed, this, &ConfessionReaderScreen::_rebuild);
    if (_deps.player) {
        // The key is taken before connecting, so a first signal that changes neither track nor
        // queue position is not mistaken for news.
        _lastPlayerKey = _playerKey();
        connect(_deps.player, &HymnAudioPlaybackStore::changed, this, &ConfessionReaderScreen::_onPlayerChanged);
    }
    // A text downloaded or removed while the document is open (from its own
    // offline button, say) is what the page then shows.
    connect(&ConfessionStorageService::instance(), &ConfessionStorageService::changed, this, [self] {
        // The installed state is compared with the one last shown, so changes to other documents,
        // or repeated signals for this one, do not cause a reload.
        if (!self || !self->_document
            || ConfessionStorageService::instance().getEntry(self->_route.documentId).has_value() == self->_shownInstalled)
            return;
        // Invalidated before the reload starts, so that _load asks for the text anew.
        ConfessionLibraryService::instance().invalidateDocument(self->_route.documentId);
        startDetached(_load(self));
    });
    // Puts up the loading ring; _load replaces it once the document has come or failed.
    _rebuild();
    startDetached(_load(self));
    startDetached(_loadSiblings(self));
    // Recording waits for the next turn of the event loop, when the constructor has finished.
    if (_route.section)
        QTimer::singleShot(0, this, [self] {
            if (self)
                startDetached(_recordRecent(self, *self->_route.section));
        });
}

ConfessionReaderScreen::~ConfessionReaderScreen()
{
    // The aids follow the player: they go before the player is stopped.
    delete _listen;
    // The contents rail holds the rail player.
    if (_contentsRail)
        delete _contentsRail;
    else
        delete _rail;
    // Stopping can make the player emit changed. Still connected, that would run _onPlayerChanged
    // and a rebuild over the aids just deleted above.
    if (_deps.player)
        disconnect(_deps.player, nullptr, this, nullptr);
    _endNarrationOnLeave();
}

void ConfessionReaderScreen::_endNarrationOnLeave()
{
    // Leaving the reader ends any confession narration; other recordings play on.
    if (_deps.player && _deps.player->currentTrack() &&
        _deps.player->currentTrack()->kind == QLatin1String("confession"))
        startDetached(_deps.player->stopAndClear());
}

// Runs when the screen opens and again when the text is installed or removed. The pointer must be
// valid on the call, as it is used before the first wait. An exception leaves the result empty,
// which becomes _failed below.
QCoro::Task<> ConfessionReaderScreen::_load(QPointer<ConfessionReaderScreen> self)
{
    // Copied, because the message in the handler may be written after the screen is gone.
    const QString id = self->_route.documentId;
    std::optional<ConfessionDocument> loaded;
    try {
        QCoro::Task<ConfessionDocument> loading = self->_deps.loadDocument
                                                      ? self->_deps.loadDocument(id)
                                                      : ConfessionLibraryService::instance().loadDocument(id);
        loaded = co_await std::move(loading);
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[Confessions] %1 not loaded: %2")
                                    .arg(id, describeException(std::current_exception()));
    }
    if (!self)
        co_return;
    self->_document = std::move(loaded);
    self->_failed = !self->_document;
    // Noted together with the text it describes, so the storage handler can tell whether the page
    // is out of date.
    self->_shownInstalled = ConfessionStorageService::instance().getEntry(id).has_value();
    // What the server holds of its narration is learnt once the document's sections are known.
    if (self->_document)
        startDetached(_learnNarrationOffer(self));
    // A screen with neither parent nor visibility puts its build off; showEvent makes it up when
    // the flag is set.
    if (!self->parentWidget() && !self->isVisible()) {
        self->_buildWhenShown = true;
        co_return;
    }
    self->_rebuild();
}

// Works by exclusion: nothing in here switches the offer on, it is only withdrawn when the catalog
// or the server clearly says there is no recording.
QCoro::Task<> ConfessionReaderScreen::_learnNarrationOffer(QPointer<ConfessionReaderScreen> self)
{
    const QString id = self->_route.documentId;
    // Audio already on the device needs no answer from a server.
    if (ConfessionOfflinePackService::isAudioDownloaded(id))
        co_return;
    // Without an account server no narration can be had: none is offered (the load's own
    // build, which follows, shows the page without it).
    if (!SupabaseConfig::isConfigured()) {
        self->_narrationOffered = false;
        co_return;
    }
    std::optional<ConfessionCatalogEntry> entry;
    try {
        QCoro::Task<std::optional<ConfessionCatalogEntry>> fetching = ConfessionCatalogService::instance().fetchEntry(id);
        entry = co_await std::move(fetching);
    } catch (...) {
        // Not known: the narration stays offered, and a tap says whether it could be had.
        co_return;
    }
    // A missing size counts as narration; only a size of 0 says there is none.
    if (!self)
        co_return;
    // Comparing optionals keeps an unknown size apart from a size of 0: an empty value is not
    // equal to 0, so it goes on to the probe.
    if (entry && entry->audioSizeBytes == std::optional<qint64>(0)) {
        self->_narrationOffered = false;
        self->_rebuild();
        co_return;
    }
    co_await _probeNarration(self);
}

// The server's answer for the first section's recording: one it says it lacks (404) is not
// offered; one not reached stays offered, and a tap says why it did not come.
QCoro::Task<> ConfessionReaderScreen::_probeNarration(QPointer<ConfessionReaderScreen> self)
{
    // The pointer is used untested here because the caller has just checked it and nothing has
    // waited since.
    if (!self->_document)
        co_return;
    const QList<ConfessionSection> sections = self->_document->sections();
    if (sections.isEmpty())
        co_return;
    int status = 0;
    try {
        QCoro::Task<int> asking = BinaryDownloadClient::headStatus(
            ConfessionAudioDownloadService::publicAddress(self->_route.documentId, sections.front().id, false));
        status = co_await std::move(asking);
    } catch (...) {
        co_return;
    }
    // 410 means gone and counts like 404. Other answers, such as 200 or 500, leave the narration
    // offered.
    if (!self || (status != 404 && status != 410))
        co_return;
    self->_narrationOffered = false;
    self->_rebuild();
}

// Runs beside _load and may finish before or after it. If the page has no place for related
// documents yet, the list waits in _siblings until _addRelated fills it in.
QCoro::Task<> ConfessionReaderScreen::_loadSiblings(QPointer<ConfessionReaderScreen> self)
{
    std::optional<QList<ConfessionDocument>> all;
    try {
        QCoro::Task<QList<ConfessionDocument>> loading = self->_deps.loadCatalog
                                                             ? self->_deps.loadCatalog()
                                                             : ConfessionLibraryService::instance().loadCatalog();
        all = co_await std::move(loading);
    } catch (...) {
        // No related documents then; nothing to tell.
    }
    if (!self || !all)
        co_return;
    self->_siblings = std::move(*all);
    // Only the related documents change: the text stays as built.
    self->_fillRelatedDocuments();
}

// The section id is taken by value, since the section it came from may vanish with a rebuild while
// the store is writing.
QCoro::Task<> ConfessionReaderScreen::_recordRecent(QPointer<ConfessionReaderScreen> self, QString sectionId)
{
    if (!self || !self->_deps.reader)
        co_return;
    QPointer<ConfessionReaderStore> reader = self->_deps.reader;
    QCoro::Task<> recording = reader->recordRecent(self->_route.documentId, sectionId);
    co_await std::move(recording);
}

// Milliseconds since the epoch, from the supplied clock if there is one. The follow pause is
// measured with it.
qint64 ConfessionReaderScreen::_now() const
{
    return _deps.now ? _deps.now() : QDateTime::currentMSecsSinceEpoch();
}

bool ConfessionReaderScreen::_desktop() const { return useDesktopShell(ShellMetrics::of(this)); }

// Joins track id and queue position, for instance "t7|3". With no track the id part is empty, so
// "|0" stands for an idle player or none.
QString ConfessionReaderScreen::_playerKey() const
{
    if (!_deps.player || !_deps.player->currentTrack())
        return QStringLiteral("|") + QString::number(_deps.player ? _deps.player->queueIndex() : 0);
    return _deps.player->currentTrack()->id + QLatin1Char('|') + QString::number(_deps.player->queueIndex());
}

// Signals that leave track and queue position alone cost no rebuild. The build comes before the
// follow, because it renews the anchors that the scroll looks up.
void ConfessionReaderScreen::_onPlayerChanged()
{
    const QString key = _playerKey();
    if (key == _lastPlayerKey)
        return;
    _lastPlayerKey = key;
    _rebuild();
    _followNarratedSection();
}

// Both tests are needed: the kind tells a confession from other recordings, and the id tells
// whether it belongs to this document.
bool ConfessionReaderScreen::_isDocAudioTrack() const
{
    if (!_deps.player || !_deps.player->currentTrack())
        return false;
    const HymnTrack &track = *_deps.player->currentTrack();
    return track.kind == QLatin1String("confession") && isConfessionTrack(track.id, _route.documentId);
}

// The queue position is used as an index into sections(), so the queue must hold the sections in
// document order: position 4 is the fifth section. A position outside the list gives no section.
std::optional<QString> ConfessionReaderScreen::activeAudioSectionId() const
{
    if (!_document || !_isDocAudioTrack())
        return std::nullopt;
    const QList<ConfessionSection> sections = _document->sections();
    const int index = _deps.player->queueIndex();
    if (index < 0 || index >= sections.size())
        return std::nullopt;
    return sections[index].id;
}

// Two motions can move the bar, the screen's own and the one shared by the contents aids, and
// either counts.
bool ConfessionReaderScreen::isScrolling() const
{
    return _scrollMotion->isAnimating() || readerScrollAnimating(*_scroll);
}

// Ends a search and moves to the chapter of the chosen section. The section is read again after
// _rebuild, so it must not be an object that goes away with the old page's data; the cards pass a
// copy of their own.
void ConfessionReaderScreen::_selectSection(const ConfessionSection &section)
{
    _searchField->clear();
    _selectedId = section.id;
    _chapterFilter = section.chapter;
    _query.clear();
    _rebuild();
    startDetached(_recordRecent(QPointer<ConfessionReaderScreen>(this), section.id));
}

// Seeks only when this document's narration is already loaded, so tapping a section does not start
// one. The index in sections() doubles as the queue position, as in activeAudioSectionId.
void ConfessionReaderScreen::_seekAudioToSection(const ConfessionSection &section)
{
    if (!_document || !_isDocAudioTrack())
        return;
    const QList<ConfessionSection> sections = _document->sections();
    for (int i = 0; i < sections.size(); ++i)
        if (sections[i].id == section.id) {
            startDetached(_deps.player->seekToQueueIndex(i));
            return;
        }
}

// The section is taken by value, because toggling can lead to a rebuild before the message is put
// together.
QCoro::Task<> ConfessionReaderScreen::_toggleBookmarkThenSay(QPointer<ConfessionReaderScreen> self,
                                                            ConfessionSection section)
{
    if (!self || !self->_deps.reader)
        co_return;
    QPointer<ConfessionReaderStore> reader = self->_deps.reader;
    const QString documentId = self->_route.documentId;
    const QString title = self->_document ? self->_document->meta.title : QString();
    // Read before the toggle, since the message has to say what changed: a section that was
    // bookmarked is now removed.
    const bool was = reader->isBookmarked(documentId, section.id);
    QCoro::Task<> toggling = reader->toggleBookmark(documentId, section.id);
    co_await std::move(toggling);
    if (!self)
        co_return;
    // A blank label falls back to the document's title, so the message always starts from the best
    // name at hand, as in "Q. 1 saved".
    const QString label = section.label.trimmed().isEmpty() ? title : section.label.trimmed();
    const QString message = label + (was ? QStringLiteral(" removed from Saved") : QStringLiteral(" saved"));
    startDetached(showSnackBar(self.data(), message, std::chrono::milliseconds(2000)));
}

void ConfessionReaderScreen::_toggleSectionBookmark(const ConfessionSection &section)
{
    startDetached(_toggleBookmarkThenSay(QPointer<ConfessionReaderScreen>(this), section));
}

void ConfessionReaderScreen::_copySection(const ConfessionSection &section)
{
    if (!_document)
        return;
    QGuiApplication::clipboard()->setText(confessionSectionCopyText(*_document, section));
    startDetached(showSnackBar(QPointer<QWidget>(this), QStringLiteral("Section copied"), std::chrono::milliseconds(2000)));
}

void ConfessionReaderScreen::_openCompare(const ConfessionDocument &other)
{
    // Both ids are encoded, so that a character such as & in one of them cannot split the query.
    if (_deps.router)
        _deps.router->push(QStringLiteral("/confessions/compare?a=") + encodeUriComponent(_route.documentId) +
                           QStringLiteral("&b=") + encodeUriComponent(other.meta.id));
}

void ConfessionReaderScreen::_openRelated(const ConfessionDocument &other)
{
    if (_deps.router)
        _deps.router->push(QStringLiteral("/confessions/") + encodeUriComponent(other.meta.id));
}

// Stores a deadline rather than a flag, so each further scroll pushes it back and no timer is
// needed to end the pause.
void ConfessionReaderScreen::_noteUserSectionScroll() { _followPauseUntil = _now() + kFollowPauseMs; }

// Called by the timer and by setQuery. It may be running inside the timer's own timeout signal, so
// the timer is deleted later and not on the spot.
void ConfessionReaderScreen::_clearArrivalHighlight()
{
    if (_arrivalTimer) {
        _arrivalTimer->stop();
        _arrivalTimer->deleteLater();
        _arrivalTimer = nullptr;
    }
    // The rebuild is tied to a term being there, so later calls from setQuery do not add a
    // needless build.
    if (_arrivalTerm) {
        _arrivalTerm.reset();
        _rebuild();
    }
}

void ConfessionReaderScreen::setViewMode(ConfessionViewMode mode)
{
    _viewMode = mode;
    _rebuild();
}

void ConfessionReaderScreen::setModern(bool modern)
{
    // Choosing the wording already shown must not go on, as that would start a running narration
    // again.
    if (_modern == modern)
        return;
    _modern = modern;
    _rebuild();
    // A running narration of this document starts again in the other wording.
    if (_document && _isDocAudioTrack())
        QTimer::singleShot(0, this, [self = QPointer<ConfessionReaderScreen>(this)] {
            // The document is checked again at this later moment, because a reload that failed in
            // between would have emptied it.
            if (self && self->_document)
                startDetached(startConfessionNarration(self.data(), *self->_document, self->_modern, self->_deps.player));
        });
}

// The division picker passes a chapter number, or 0 from its second callback to lift the
// restriction.
void ConfessionReaderScreen::setChapterFilter(int chapter)
{
    _chapterFilter = chapter;
    _rebuild();
}

// The arrival highlight goes first, so that the typed term takes over the marking.
void ConfessionReaderScreen::setQuery(const QString &text)
{
    _clearArrivalHighlight();
    _query = text;
    _rebuild();
}

bool ConfessionReaderScreen::eventFilter(QObject *watched, QEvent *event)
{
    // A drag of the list itself (not of a nested scroller) pauses the narration follow.
    if (watched == _scroll->viewport() && (event->type() == QEvent::Wheel ||
                                           (event->type() == QEvent::MouseMove &&
                                            (static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton))))
        _noteUserSectionScroll();
    // The event is only observed: it goes on to the base class, so the list still scrolls. Mouse
    // moves without the left button do not count as a drag.
    return QWidget::eventFilter(watched, event);
}

void ConfessionReaderScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitPageToViewportWidth(*_scroll);
    _placeBackButton();
    _placeAids();
    // Only a switch between the desktop and the narrow layout needs a new page. While a build is
    // still waiting for showEvent, that build will pick the right layout anyway.
    if (_document && !_buildWhenShown && _desktop() != _desktopLayout)
        _rebuild();
}

void ConfessionReaderScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Reading and clearing the flag in one step means that later shows do not build again.
    if (std::exchange(_buildWhenShown, false))
        _rebuild();
}

void ConfessionReaderScreen::_placeBackButton()
{
    _back->move(kBackInset, kBackInset);
    _back->raise();
}

// Replaces the page and keeps the reader's place: the search field's focus and the scroll position
// are noted and restored around the new content. The aids are renewed only after the page, because
// their anchors look up its widgets.
void ConfessionReaderScreen::_rebuild()
{
    ++_rebuilds;
    // The field moves into the rebuilt page: typing goes on in it.
    const bool typing = _searchField->hasFocus();
    // Many calls come from a control inside this page, so it has to outlast the handler that is
    // running.
    discardWidgetLater(_content);
    // Anchors and the full-text pointer refer to widgets of the old page, so they are emptied
    // before the new one fills them.
    _anchors.clear();
    _fullText = nullptr;
    _emptyLine.clear();
    if (!_document) {
        auto *state = new QWidget;
        auto *column = new QVBoxLayout(state);
        column->setContentsMargins(24, 120, 24, 24);
        if (_failed)
            column->addWidget(centredReaderLine(QStringLiteral("Unable to load this document.")));
        else
            column->addWidget(new LoadingRing, 0, Qt::AlignHCenter);
        column->addStretch(1);
        _content = state;
    } else {
        _content = _buildDocument(*_document);
    }
    _host->addWidget(_content);
    // Shown now, not on the next turn of the event loop: the scroll to a
    // section and the fit below measure it.
    _content->show();
    // A page without chapters does not take in the search field, so focus is given back only when
    // the field can be seen.
    if (typing && _searchField->isVisible())
        _searchField->setFocus(Qt::OtherFocusReason);
    // Fitting can change the range of the bar and with it the value, so the position is noted
    // before and set again afterwards.
    const int scrolled = _scroll->verticalScrollBar()->value();
    fitPageToViewportWidth(*_scroll);
    _scroll->verticalScrollBar()->setValue(scrolled);
    // Wrapped texts know their heights only once laid out: fit again then.
    QTimer::singleShot(0, this, [self = QPointer<ConfessionReaderScreen>(this), scrolled] {
        // An animated scroll that has begun meanwhile must win; putting the old position back
        // would make it jump.
        if (!self || self->isScrolling())
            return;
        fitPageToViewportWidth(*self->_scroll);
        self->_scroll->verticalScrollBar()->setValue(scrolled);
    });
    _rebuildAids();
    // Comes after the aids, because raising the button now puts it above those that were just
    // raised.
    _placeBackButton();
}

// Needs a loaded document. The anchors find their widget by section id at the moment of use, so
// they lead to the current page's widget and not to one remembered from an earlier build.
QList<LetterAnchorRef> ConfessionReaderScreen::_contentsAnchors()
{
    QPointer<ConfessionReaderScreen> self(this);
    return buildConfessionAnchors(
        *_document, _view.visibleSections, _modern,
        [self](const QString &sectionId) { return self ? self->_anchors.value(sectionId) : nullptr; },
        [self](const ConfessionSection &section) {
            if (self)
                self->_seekAudioToSection(section);
        });
}

void ConfessionReaderScreen::_rebuildAids()
{
    // Without a player the contents aids are left out as well, not just the listening controls.
    const bool shown = _document && !_document->chapters.isEmpty() && _deps.player;
    QStringList visibleIds;
    for (const ConfessionSection &section : _view.visibleSections)
        visibleIds.append(section.id);
    // The key holds what the aids were built from. A narrow layout with modern wording, cards,
    // narration offered and sections s1 and s2 gives "0|1|0|1|s1,s2". Anything new that the aids
    // come to depend on has to be added here, or they will go stale. Hidden aids have an empty
    // key.
    const QString key = shown ? QStringLiteral("%1|%2|%3|%4|")
                                            .arg(_desktopLayout)
                                            .arg(_modern)
                                            .arg(_viewMode == ConfessionViewMode::fullText)
                                            .arg(_narrationOffered) +
                                    visibleIds.join(QLatin1Char(','))
                              : QString();
    if (key == _aidsKey) {
        // The same entries over the views just rebuilt: the aids stay (a drag goes on).
        if (shown) {
            // Same entries but new widgets: handing over fresh anchors keeps an aid alive under
            // the user's finger.
            const QList<LetterAnchorRef> anchors = _contentsAnchors();
            if (_contentsRail)
                _contentsRail->setAnchors(anchors);
            if (_quick)
                _quick->setAnchors(anchors);
            if (_contents)
                _contents->setAnchors(anchors);
        }
        _placeAids();
        return;
    }
    _aidsKey = key;
    // The contents rail holds the rail player.
    for (QWidget *aid : std::initializer_list<QWidget *>{_quick, _contents, _listen, _contentsRail ? static_cast<QWidget *>(_contentsRail) : _rail, _toTop})
        delete aid;
    // The pointers are cleared straight after the deletion, since _placeAids and the destructor go
    // by them and not all aids are made again below.
    _contentsRail = nullptr;
    _quick = nullptr;
    _contents = nullptr;
    _listen = nullptr;
    _rail = nullptr;
    _toTop = nullptr;
    if (!shown)
        return;
    if (_desktopLayout) {
        if (_narrationOffered)
            _rail = confessionRailPlayer(*_document, _modern, *_deps.player);
        // The rail player may be null here, when no narration is offered; the contents rail is
        // built either way.
        _contentsRail = new LetterIndexRail(*_scroll, _contentsAnchors(), _rail, this);
        _contentsRail->show();
    } else {
        const QList<LetterAnchorRef> anchors = _contentsAnchors();
        if (!anchors.isEmpty()) {
            _quick = new LetterQuickScroller(*_scroll, anchors, this);
            // Dragging the quick scroller counts as scrolling by hand and so holds off the
            // narration follow.
            connect(_quick, &LetterQuickScroller::userScrolled, this, &ConfessionReaderScreen::_noteUserSectionScroll);
            _quick->show();
        }
        // A contents list with a single entry leads nowhere new, so the button needs at least two.
        if (anchors.size() >= 2) {
            _contents = new LetterIndexFab(*_scroll, anchors, this);
            _contents->show();
        }
        if (_narrationOffered) {
            _listen = new ConfessionListenButton(*_document, _modern, *_deps.player, this);
            _listen->show();
        }
        _toTop = new LetterBackToTopFab(*_scroll, this);
        _toTop->show();
    }
    _placeAids();
}

// The aids are children of the screen and in no layout, so they are placed by hand after each
// rebuild and resize.
void ConfessionReaderScreen::_placeAids()
{
    constexpr int kAidBottom = 16;
    if (_contentsRail)
        _contentsRail->placeIn(size());
    // The scroller covers the whole screen. It is raised first, so the buttons raised below end up
    // above it.
    if (_quick) {
        _quick->setGeometry(rect());
        _quick->raise();
    }
    if (_contents) {
        // In a screen 700 high, a button 48 high lands at 700 - 48 - 16 = 636.
        _contents->move(10, height() - _contents->height() - kAidBottom);
        _contents->raise();
    }
    if (_listen) {
        // The size is settled first, because the position is worked out from the height.
        _listen->adjustSize();
        // Stands to the right of the contents button, or takes its place at 10 when there is none.
        _listen->move(_contents ? 138 : 10, height() - _listen->height() - kAidBottom);
        _listen->raise();
    }
    // In a screen 400 wide, a widget 60 wide goes to 400 - 14 - 60 + 8 = 334. Its right edge is
    // then at 394, and the disc inside ends at 386, which is 14 from the border.
    if (_toTop) {
        // The button's widget keeps 8 px around its disc for the shadow.
        _toTop->move(width() - 14 - _toTop->width() + 8, height() - kAidBottom - _toTop->height() + 8);
        _toTop->raise();
    }
}

// Works out _view and _summary first, because the helpers called below read them instead of
// deriving their own. The order of those calls is the order on the page.
QWidget *ConfessionReaderScreen::_buildDocument(const ConfessionDocument &document)
{
    // Remembered as the layout this page was built for; resizeEvent compares against it.
    _desktopLayout = _desktop();
    const QString query = _query.trimmed();
    _view = confessionReaderDerive(_selectedId, document, query, _chapterFilter);
    // Without a current chapter an empty one stands in, so the summary gets empty texts instead of
    // a missing value.
    const ConfessionChapter chapter = _view.currentChapter.value_or(ConfessionChapter{});
    _summary = confessionReaderSummary(int(document.chapters.size()), chapter.label, chapter.title,
                                       int(_view.visibleSections.size()), query, _view.continuous,
                                       _viewMode == ConfessionViewMode::sections, confessionEntryLabel(document));

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ConfessionReaderPage"));
    auto *outer = new QHBoxLayout(page);
    outer->setContentsMargins(kReaderLeft, 52, kReaderSide + (_desktopLayout ? kDesktopRailRoom : 0), 40);
    auto *columnHost = new QWidget;
    columnHost->setMaximumWidth(kReaderMaxWidth);
    auto *column = flushColumn(columnHost, 0);
    // Once the column has reached its 760 pixels, the room left over goes to the two empty
    // stretches and centres it: with 1000 available, 120 stay on each side.
    outer->addStretch(0);
    outer->addWidget(columnHost, 1);
    outer->addStretch(0);

    _addControls(column, document);
    _addResults(column, document);
    column->addSpacing(28);
    column->addWidget(new ConfessionSourceAttribution(document, _modern));
    column->addSpacing(28);
    _addRelated(column);
    column->addStretch(1);

    // Asked for at most until the first such scroll has happened, and not during a search or when
    // the section is filtered out. It waits a turn, because the page is not yet in the screen's
    // layout while this method runs.
    if (!_autoScrolled && _selectedId && query.isEmpty() &&
        std::any_of(_view.visibleSections.cbegin(), _view.visibleSections.cend(),
                    [this](const ConfessionSection &s) { return s.id == *_selectedId; }))
        QTimer::singleShot(0, this, [self = QPointer<ConfessionReaderScreen>(this)] {
            if (self)
                self->_autoScrollToActive();
        });
    return page;
}

void ConfessionReaderScreen::_addControls(QVBoxLayout *column, const ConfessionDocument &document)
{
    column->addWidget(new ConfessionReaderHero(document));
    column->addWidget(new ConfessionBacklinks(document.meta.id, _deps.router));
    // Whatever follows, the summary of a header-only document too, keeps clear of the backlinks.
    column->addSpacing(16);
    if (document.chapters.isEmpty()) {
        // A header-only document: no search, toggles, anchors or listen controls.
        return;
    }
    QPointer<ConfessionReaderScreen> self(this);
    column->addWidget(new ConfessionReaderQuizCard(document, [self] {
        if (self && self->_deps.router)
            self->_deps.router->push(QStringLiteral("/confessions/quiz?doc=") + encodeUriComponent(self->_route.documentId));
    }, _deps.review));
    column->addSpacing(16);
    // Undoes the hide from the constructor; the field is handed to the new page just below.
    _searchField->show();
    column->addWidget(new ConfessionReaderSearchField(_searchField, confessionSearchHint(document),
                                                      [self](const QString &text) {
                                                          if (self)
                                                              self->setQuery(text);
                                                      }));
    // Dividing makes sense with at least two chapters, and a search takes the place of the chapter
    // choice.
    if (_query.trimmed().isEmpty() && document.chapters.size() > 1) {
        column->addSpacing(12);
        column->addWidget(new ConfessionReaderDivisionPicker(
            document.chapters, _view.currentChapter ? _view.currentChapter->number : 0, _view.continuous,
            [self](const ConfessionChapter &chapter) {
                if (self)
                    self->setChapterFilter(chapter.number);
            },
            [self] {
                if (self)
                    self->setChapterFilter(0);
            }));
    }
    column->addSpacing(18);
}

// Draws the summary row and then one of four endings: a line for a document without text, a line
// for no match, the running text or the cards. The last two also fill _anchors.
void ConfessionReaderScreen::_addResults(QVBoxLayout *column, const ConfessionDocument &document)
{
    QPointer<ConfessionReaderScreen> self(this);
    const QString query = _query.trimmed();
    // A search switches the toggles off and with them the running text, so matches appear as
    // cards, which can mark the term, whatever view mode is set.
    const bool toggles = query.isEmpty() && !_view.visibleSections.isEmpty();
    if (toggles) {
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(new ConfessionViewToggle(_viewMode,
                                                [self](ConfessionViewMode mode) {
                                                    if (self)
                                                        self->setViewMode(mode);
                                                }),
                       0, Qt::AlignLeft);
        row->addStretch(1);
        if (document.hasModernText())
            row->addWidget(new ConfessionModernToggle(_modern,
                                                      [self](bool modern) {
                                                          if (self)
                                                              self->setModern(modern);
                                                      }),
                           0, Qt::AlignRight);
        column->addLayout(row);
        column->addSpacing(12);
    }

    auto *summaryRow = new QHBoxLayout;
    summaryRow->setSpacing(4);
    summaryRow->addWidget(new ConfessionReaderSectionSummary(_summary.kicker, _summary.title), 1, Qt::AlignBottom);
    // Downloading needs the connectivity dependency, so without it both buttons are left out.
    if (_deps.connectivity) {
        summaryRow->addWidget(new ConfessionOfflineDownloadButton(document, ConfessionDownloadPart::text, 24, false,
                                                                  *_deps.connectivity),
                              0, Qt::AlignBottom);
        if (_narrationOffered)
            summaryRow->addWidget(new ConfessionOfflineDownloadButton(document, ConfessionDownloadPart::audio, 24,
                                                                      false, *_deps.connectivity),
                                  0, Qt::AlignBottom);
    }
    const bool documentSaved = _deps.reader && _deps.reader->isDocumentBookmarked(document.meta.id);
    auto *bookmark = new PaintedIconButton(
        QSize(40, 40),
        {.icon = documentSaved ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border"), .iconSize = 24,
         .iconColour = documentSaved ? AppColors::primary() : AppColors::textSecondary()},
        [self] {
            // The icon is not changed here; its state is read when the page is built, so it
            // follows with the next build.
            if (self && self->_deps.reader)
                startDetached(self->_deps.reader->toggleDocumentBookmark(self->_route.documentId));
        });
    bookmark->setObjectName(QStringLiteral("ConfessionDocumentBookmark"));
    bookmark->setTip(QStringLiteral("Bookmark"));
    summaryRow->addWidget(bookmark, 0, Qt::AlignBottom);
    column->addLayout(summaryRow);
    column->addSpacing(14);

    if (document.chapters.isEmpty()) {
        _emptyLine = QStringLiteral("The text of this document is not in the library yet.");
        column->addWidget(new KitText(_emptyLine, {.font = kitFont(15), .colour = &AppColors::textMuted}));
        return;
    }
    if (_view.visibleSections.isEmpty()) {
        _emptyLine = QStringLiteral("No matching ") + confessionEntryLabel(document) + QStringLiteral(" found.");
        column->addWidget(new KitText(_emptyLine, {.font = kitFont(15), .colour = &AppColors::textMuted}));
        return;
    }
    const std::optional<QString> narrated = activeAudioSectionId();
    // A stored size outside the range is drawn at its limit, so 40 shows as 36. Without
    // preferences the size is 17.
    const double fontSize = _deps.reading ? std::clamp(_deps.reading->fontSize(), 12.0, 36.0) : 17.0;
    const QString documentId = document.meta.id;
    if (toggles && _viewMode == ConfessionViewMode::fullText) {
        _fullText = new ConfessionFullTextView({
            .document = document,
            .sections = _view.visibleSections,
            .modern = _modern,
            .narratedSectionId = narrated,
            .fontSize = fontSize,
            .onHeading = [self](const ConfessionSection &s) { if (self) self->_seekAudioToSection(s); },
            .onCopy = [self](const ConfessionSection &s) { if (self) self->_copySection(s); },
            .onSave = [self](const ConfessionSection &s) { if (self) self->_toggleSectionBookmark(s); },
            .isBookmarked = [self, documentId](const ConfessionSection &s) {
                return self && self->_deps.reader && self->_deps.reader->isBookmarked(documentId, s.id);
            },
        });
        column->addWidget(_fullText);
        // In the running text the anchors are the view's own blocks; in the card view they are the
        // cards. The scrolling code does not need to know which.
        _anchors = _fullText->blocks();
        return;
    }
    // Chapter names are put on the cards when sections of different chapters can stand in one
    // list, which is the case in a search and in the continuous view.
    const bool chapterHeads = document.chapters.size() > 1 && (!query.isEmpty() || _view.continuous);
    // A typed search outranks the term the reader arrived with.
    const QString markTerm = !query.isEmpty() ? query : _arrivalTerm.value_or(QString());
    auto *cards = new QVBoxLayout;
    cards->setSpacing(14);
    for (const ConfessionSection &section : _view.visibleSections) {
        ConfessionSectionCardOptions options{
            .modern = _modern,
            .selected = _selectedId && *_selectedId == section.id,
            .highlighted = ConfessionHighlightStore::instance().isHighlighted(documentId, section.id),
            .narrationActive = narrated && *narrated == section.id,
            .markTerm = markTerm,
            .bookmarked = _deps.reader && _deps.reader->isBookmarked(documentId, section.id),
            .hideTitle = section.title == _summary.title,
            .bodySize = fontSize,
            .onTap = [self, section] {
                if (!self)
                    return;
                // Selecting rebuilds the page and discards the tapped card, so the callback works
                // on its own copy of the section. The seek follows and does nothing unless this
                // document is being narrated.
                self->_selectSection(section);
                self->_seekAudioToSection(section);
            },
            .onCopy = [self, section] { if (self) self->_copySection(section); },
            .onSave = [self, section] { if (self) self->_toggleSectionBookmark(section); },
        };
        if (chapterHeads) {
            // Begins with the first chapter, so a section whose number matches no chapter still
            // gets a heading. The list cannot be empty here, as chapterHeads asks for more than
            // one.
            const ConfessionChapter *chapter = &document.chapters.first();
            for (const ConfessionChapter &candidate : document.chapters)
                if (candidate.number == section.chapter) {
                    chapter = &candidate;
                    break;
                }
            options.chapterLabel = chapter->label;
            options.chapterTitle = chapter->title;
        }
        auto *card =
            new ConfessionSectionCard(section, std::move(options), {_deps.translations, _deps.router, _deps.text});
        cards->addWidget(card);
        _anchors.insert(section.id, card);
    }
    column->addLayout(cards);
}

void ConfessionReaderScreen::_addRelated(QVBoxLayout *column)
{
    // The former holder belonged to the discarded page. Cleared before the early return, it cannot
    // be filled by a catalog that arrives later.
    _relatedDocuments = nullptr;
    if (!_query.trimmed().isEmpty() || !_view.focusSection || !_document)
        return;
    column->addWidget(new ConfessionRelatedTopics(ConfessionTopics::forSection(*_view.focusSection)));
    column->addSpacing(20);
    _relatedDocuments = new QWidget;
    _relatedDocuments->setObjectName(QStringLiteral("ConfessionReaderRelatedDocuments"));
    auto *holder = new QVBoxLayout(_relatedDocuments);
    holder->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_relatedDocuments);
    // Filled at once with the siblings known so far, possibly none; _loadSiblings fills it again
    // when they come.
    _fillRelatedDocuments();
}

void ConfessionReaderScreen::_fillRelatedDocuments()
{
    if (!_relatedDocuments || !_document)
        return;
    QLayout *holder = _relatedDocuments->layout();
    // takeAt hands the layout item over but not its widget, so the two are disposed of separately.
    while (QLayoutItem *item = holder->takeAt(0)) {
        if (QWidget *shown = item->widget())
            discardWidgetLater(shown);
        delete item;
    }
    QPointer<ConfessionReaderScreen> self(this);
    holder->addWidget(new ConfessionRelatedConfessions(
        confessionRelatedDocuments(_siblings, *_document),
        [self](const ConfessionDocument &d) { if (self) self->_openRelated(d); },
        [self](const ConfessionDocument &d) { if (self) self->_openCompare(d); }));
    // The new list may have a different height, and the page has to be fitted for the bar's range
    // to match.
    fitPageToViewportWidth(*_scroll);
}

// Scrolls so that the anchor's top comes to rest a set share of the viewport below its upper edge.
// A missing anchor is ignored, which lets callers pass the result of a lookup directly.
void ConfessionReaderScreen::_scrollTo(QWidget *anchor, int durationMs, const QEasingCurve &curve)
{
    QWidget *page = _scroll->widget();
    if (!anchor || !page)
        return;
    // The fit comes first, since both the anchor's position and the bar's maximum depend on it.
    fitPageToViewportWidth(*_scroll);
    const int top = anchor->mapTo(page, QPoint(0, 0)).y();
    // With a top of 1000, a viewport 600 high and an alignment of 0.1, the target is 940. The
    // clamp keeps sections near either end within the bar's range.
    const int target = std::clamp(top - int(std::lround(_scroll->viewport()->height() * kScrollAlignment)), 0,
                                  _scroll->verticalScrollBar()->maximum());
    // Another motion still running would pull the same bar towards its own goal.
    stopReaderScroll(*_scroll);
    _scrollFrom = _scroll->verticalScrollBar()->value();
    _scrollTo_ = target;
    // Both ends are stored before this reset, so a change signal at 0 leaves the bar where it is.
    _scrollMotion->setValue(0);
    _scrollMotion->animateTo(1, std::chrono::milliseconds(durationMs), curve);
}

void ConfessionReaderScreen::_autoScrollToActive(bool retry)
{
    // The scroll to the section asked for happens once; afterwards rebuilds leave the reader's
    // position alone.
    if (_autoScrolled || !_selectedId)
        return;
    QWidget *anchor = _anchors.value(*_selectedId);
    if (anchor) {
        // Set only when an anchor was found, so a try that came too early does not use up the one
        // scroll.
        _autoScrolled = true;
        _scrollTo(anchor, 400, QEasingCurve::InOutCubic);
        return;
    }
    // Tries once more on the next turn and passes false, so a section that never gets an anchor
    // cannot keep the loop busy.
    if (retry)
        QTimer::singleShot(0, this, [self = QPointer<ConfessionReaderScreen>(this)] {
            if (self)
                self->_autoScrollToActive(false);
        });
}

void ConfessionReaderScreen::_followNarratedSection()
{
    if (!_document || !isVisible())
        return;
    const std::optional<QString> active = activeAudioSectionId();
    // A section is followed once, so a rebuild or a repeated signal does not drag the reader back
    // to it.
    if (!active || active == _lastFollowedId)
        return;
    // Returns before the section is noted as followed, so one that came up during the pause still
    // counts as new later.
    if (_now() < _followPauseUntil)
        return;
    _lastFollowedId = active;
    // Waits until the page just rebuilt has been laid out, and looks up the widget by id only
    // then, since another rebuild in between would have replaced it.
    QTimer::singleShot(0, this, [self = QPointer<ConfessionReaderScreen>(this), id = *active] {
        if (self && self->isVisible())
            self->_scrollTo(self->_anchors.value(id), 480, QEasingCurve::OutCubic);
    });
}

} // namespace lectorio
