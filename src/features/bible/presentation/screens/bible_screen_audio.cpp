/*
 * Ties the Bible reader to audio. BibleScreenAudioHost answers the audio follow's questions from
 * the screen's model, window and scroll view, while the BibleScreen methods build the follow and
 * choose the port it talks to. That choice is made at installation and again when the hooks are
 * replaced. _installAudioFollow has to run before setHooks, _audioPort, _onChapterShown and
 * topVisibleVerse, because they use _audioFollow or _audioHost without a check. Listening is
 * separate: one coordinator is created on first use and then only moved from passage to passage.
 */
#include "features/bible/presentation/screens/bible_screen_audio.h"

#include "features/listening/application/bible_audio_cursor_controller.h"
#include "features/listening/application/bible_listen_store.h"
#include "features/listening/application/bible_listen_coordinator.h"
#include "features/reader_core/application/reader_audio/reader_audio_player_adapter.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "shared/app/app_services.h"
#include "shared/navigation/page_leave.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "utils/async.h"

#include <QDateTime>
#include <QEasingCurve>

namespace lectorio {

std::optional<QString> BibleScreenAudioHost::bookId() const
{
    return _screen._model->book();
}

std::optional<int> BibleScreenAudioHost::chapter() const
{
    return _screen._model->chapter();
}

QString BibleScreenAudioHost::loadedTranslation() const
{
    // Until the model reports a loaded translation, the screen's own _translationId stands in, so
    // callers get a string in either case.
    return _screen._model->loadedTranslation().value_or(_screen._translationId);
}

bool BibleScreenAudioHost::isChapterOnScreen(int chapter) const
{
    // An empty model chapter equals no number, so the check then rests on the segments alone.
    if (chapter == _screen._model->chapter())
        return true;
    // Continuous reading can join chapters on both sides. With 3 in the model, 2 prepended and 4
    // appended, 2 to 4 give true and 5 gives false.
    for (const QList<ContinuousSegment> *segments : {&_screen._window.appended(), &_screen._window.prepended()})
        for (const ContinuousSegment &segment : *segments)
            if (segment.chapter == chapter)
                return true;
    return false;
}

ReaderStudySurfaces BibleScreenAudioHost::_surfaces() const
{
    // The hook is asked at each call, so the answer is current; without a hook the default
    // surfaces are returned.
    return _screen._hooks.studySurfaces ? _screen._hooks.studySurfaces() : ReaderStudySurfaces{};
}

bool BibleScreenAudioHost::sourcesSurfaceOpen() const
{
    // Sources may be open in either of two places, the hook's surfaces or the desktop inspector,
    // and one is enough.
    return _surfaces().sourcesOpen || _screen.inspectorScope() == DesktopInspectorScope::sources;
}

bool BibleScreenAudioHost::wordStudySurfaceOpen() const { return _screen.isWordStudySurfaceOpen(); }

bool BibleScreenAudioHost::wordsSelected() const { return _surfaces().wordsSelected; }

bool BibleScreenAudioHost::textAttached() const
{
    // A visible scroll view can still have no height before its layout, and positions in it would
    // then mean nothing.
    return _screen._scroll->isVisible() && _screen._scroll->viewportHeight() > 0;
}

std::optional<double> BibleScreenAudioHost::builtVerseTop(int chapter, int verse) const
{
    const ReaderScrollView &scroll = *_screen._scroll;
    const std::optional<int> row = scroll.rowOfVerse(chapter, verse);
    // A verse can have a row whose widget is not built. It yields nothing here, which keeps
    // measured tops apart from those of estimatedVerseTop.
    if (!row || !scroll.rowWidget(*row))
        return std::nullopt;
    return scroll.verseTop(chapter, verse);
}

std::optional<double> BibleScreenAudioHost::estimatedVerseTop(int chapter, int verse) const
{
    return _screen._estimatedVerseOffset(chapter, verse);
}

double BibleScreenAudioHost::offset() const { return _screen._scroll->offset(); }

double BibleScreenAudioHost::minOffset() const { return _screen._scroll->minOffset(); }

double BibleScreenAudioHost::maxOffset() const { return _screen._scroll->maxOffset(); }

double BibleScreenAudioHost::viewportHeight() const { return _screen._scroll->viewportHeight(); }

void BibleScreenAudioHost::jumpTo(double offset) { _screen._scroll->jumpTo(offset); }

void BibleScreenAudioHost::scrollTo(double offset, int durationMs)
{
    _screen._scroll->animateTo(offset, durationMs, QEasingCurve(QEasingCurve::OutCubic));
}

void BibleScreenAudioHost::afterFrame(std::function<void()> step) { _screen._afterFrame(std::move(step)); }

QList<RevealableVerse> BibleScreenAudioHost::revealableVerses(int chapter) const
{
    QList<RevealableVerse> rows;
    // Rows without a widget are left out: if tops come back for verses 4, 5 and 6 and 6 has no
    // widget, only 4 and 5 are returned.
    for (const MountedVerseTop &top : _screen._mountedVerseTops(chapter))
        if (const std::optional<int> row = _screen._scroll->rowOfVerse(chapter, top.verse);
            row && _screen._scroll->rowWidget(*row))
            rows.append({top.verse, top.top});
    return rows;
}

void BibleScreen::_installAudioFollow()
{
    // The follow is constructed with a reference to the host, so the host must exist first.
    _audioHost = std::make_unique<BibleScreenAudioHost>(*this);
    _audioFollow = new ReaderAudioFollow(*_audioHost, [] { return QDateTime::currentMSecsSinceEpoch(); }, this);
    _audioAdapter = new ReaderAudioPlayerAdapter(_services.hymnAudioPlaybackStore(),
                                                 _services.featureStore<BibleAudioCursorController>(),
                                                 _services.featureStore<BibleListenStore>(), this);
    // Only scrolls begun by the user are noted; movements made by code must not pass for the
    // reader's own.
    connect(_scroll, &ReaderScrollView::scrollStarted, _audioFollow, [this](bool byUser) {
        if (byUser)
            _audioFollow->noteUserVerseScroll();
    });
    connect(_audioFollow, &ReaderAudioFollow::soundingVerseChanged, this, [this] {
        _model->marksChanged();
        _updateState({});
    });
    _connectAudioHooks();
}

void BibleScreen::setHooks(BibleScreenHooks hooks)
{
    // Replacing the struct also drops the defaults filled into the old one, so both connect steps
    // must follow.
    _hooks = std::move(hooks);
    _connectAudioHooks();
    _connectWordLayerHooks();
}

void BibleScreen::_connectAudioHooks()
{
    // A port supplied by the hooks wins over the built-in adapter. The follow receives a raw
    // pointer, so it has to be set anew whenever _hooks changes.
    ReaderAudioPort *port = _hooks.audio ? _hooks.audio.get() : _audioAdapter;
    _audioFollow->setPort(port);
    // Hooks a test or another surface set stay theirs.
    QPointer<BibleScreen> self = this;
    if (!_hooks.seekAudioToVerse)
        _hooks.seekAudioToVerse = [self](const BibleVerseTarget &verse) {
            return self
                   && self->_audioFollow->seekAudioToVerse(verse.bookId, verse.chapter, verse.translationId,
                                                           verse.verse);
        };
    // The port is looked up when the hook is called, so a later setPort takes effect without a new
    // closure. With the screen gone or no port set, the answer is false.
    if (!_hooks.isActiveVerse)
        _hooks.isActiveVerse = [self](const BibleVerseTarget &verse) {
            ReaderAudioPort *audio = self ? self->_audioFollow->port() : nullptr;
            return audio && audio->isActiveVerse(verse.bookId, verse.chapter, verse.translationId, verse.verse);
        };
}

ReaderAudioPort *BibleScreen::_audioPort() const { return _audioFollow->port(); }

void BibleScreen::_onChapterShown(const QString &bookId, int chapter)
{
    _audioFollow->resetForChapter();
    // A pending seek aimed at the chapter now shown survives; one meant for another passage is
    // dropped.
    _audioFollow->dropPendingAudioSeekUnlessFor(bookId, chapter);
}

std::optional<int> BibleScreen::topVisibleVerse(int chapter) const
{
    if (!_audioHost->textAttached())
        return std::nullopt;
    // The qualifier is needed: inside the class, the member of the same name hides the free
    // function.
    return lectorio::topVisibleVerse(_audioHost->revealableVerses(chapter), _scroll->offset());
}

void BibleScreen::_followListening(const QString &translationId, const QString &bookId, int chapter)
{
    // Later calls only move the passage and return, so the signal and the leave callback below are
    // connected once.
    if (_listenCoordinator) {
        _listenCoordinator->setPassage(translationId, bookId, chapter);
        return;
    }
    QPointer<BibleScreen> self = this;
    _listenCoordinator = new BibleListenCoordinator(
        _model->text(), _services.featureStore<BibleListenStore>(), _services.hymnAudioPlaybackStore(), translationId,
        bookId, chapter,
        [self](int next) {
            if (self)
                self->advanceListenChapter(next);
        },
        this);
    connect(_listenCoordinator, &BibleListenCoordinator::cannotPlay, this,
            [this](const QString &message) { startDetached(showSnackBar(this, message)); });
    // The callback holds a guarded pointer because the coordinator, a child of the screen, may be
    // gone when it runs.
    whenPageLeaves(this, [coordinator = QPointer(_listenCoordinator)] {
        if (coordinator)
            coordinator->leave();
    });
}

} // namespace lectorio
