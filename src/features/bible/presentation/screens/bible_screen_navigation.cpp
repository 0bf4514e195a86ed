// The reader's movement between chapters: the control bar's steps across
// book boundaries, and scrolling the continuous window to a verse in it.

#include "features/bible/presentation/screens/bible_screen.h"
#include "features/reader_core/application/reader_audio/reader_audio_port.h"

#include "features/reader_core/application/continuous_reading/chapter_step.h"
#include "features/reader_core/application/continuous_reading/verse_offset_estimate.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "shared/navigation/router.h"
#include "services/bible/bible_json_service.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace lectorio {
namespace {

// Attempts at a verse whose row the window does not hold yet.
constexpr int kWindowScrollAttempts = 6;
// Where a verse scrolled to stands in the viewport.
constexpr double kWindowScrollAlignment = 0.3;
// Closer than this, another jump would not bring the verse nearer.
constexpr double kWindowScrollSlack = 8.0;

} // namespace

void BibleScreen::_buildChapterNavigation(const QString &translationId)
{
    ReaderControlBarInputs inputs{.translationId = translationId, .bookId = _model->book().value_or(QString())};
    // Without a loaded book and chapter the bar still gets the translation, but the step and
    // listen actions stay empty, so none from an earlier build is left in place.
    if (!_model->book() || !_model->chapter()) {
        _barInputs = std::move(inputs);
        _updateControlBar();
        return;
    }
    // Steps count from the chapter on show, which continuous reading can move away from the loaded
    // one: with 3 loaded and 5 on show, both steps are worked out from 5.
    const int shown = shownChapter();
    std::optional<ChapterStep> previous;
    std::optional<ChapterStep> next;
    try {
        const BibleIndex &index = _model->text().getBibleIndex(translationId);
        previous = ChapterStep::from(index, *_model->book(), shown, false);
        next = ChapterStep::from(index, *_model->book(), shown, true);
    } catch (const std::exception &) {
        // No index: no steps.
    }
    QPointer<BibleScreen> self = this;
    // The step and the action name are captured by value, because the optionals they come from end
    // with this method while the bar keeps the calls.
    const auto stepAction = [self](const ChapterStep &step, const QString &action) {
        return [self, step, action] {
            if (!self)
                return;
            if (self->_hooks.telemetryAction)
                self->_hooks.telemetryAction(action);
            self->_goToChapter(step.bookId, step.chapter);
        };
    };
    if (previous) {
        inputs.previous = stepAction(*previous, QStringLiteral("chapter_prev"));
        inputs.previousCrossesBook = previous->crossesBook;
        if (previous->crossesBook)
            inputs.previousLabel = previous->label();
    }
    if (next) {
        inputs.next = stepAction(*next, QStringLiteral("chapter_next"));
        inputs.nextCrossesBook = next->crossesBook;
        if (next->crossesBook)
            inputs.nextLabel = next->label();
    }
    // Offered only while the window reports a chapter of its own on show. The book and chapter are
    // fixed now, so the call goes to what was shown when the bar was built.
    if (_window.displayChapter) {
        const QString book = *_model->book();
        inputs.listenHere = [self, book, shown] {
            if (!self)
                return;
            // Going there rebuilds the bar's inputs and with them this call: keep what is needed on the stack.
            const QPointer<BibleScreen> screen = self;
            const QString bookId = book;
            const int chapter = shown;
            screen->_goToChapter(bookId, chapter);
            // The move may also take the screen away, so the guard is asked again before the audio
            // port is. Listening starts after the move has been requested, not before.
            if (ReaderAudioPort *audio = screen ? screen->_audioPort() : nullptr)
                audio->setListening(true);
        };
    }
    _barInputs = std::move(inputs);
    _updateControlBar();
}

void BibleScreen::_goToChapter(const QString &bookId, int chapter)
{
    // With nothing loaded the optionals compare unequal to the arguments, so the move goes through
    // the route below.
    if (bookId == _model->book() && chapter == _model->chapter()) {
        // Only continuous reading shows another chapter than the loaded one.
        _scrollWindowToVerse(chapter, 1, 0);
        return;
    }
    // Raised before the router is called, so that code run during the navigation already finds it
    // set.
    _snapTopPending = true;
    const QueryItems query{{QStringLiteral("book"), bookId},
                           {QStringLiteral("chapter"), QString::number(chapter)},
                           {QStringLiteral("translation"), _translationId}};
    _router.go(QStringLiteral("/bible?") + encodeQuery(query));
}

// Jumps exactly when the verse's row is held, and otherwise jumps to an estimate, waits a frame
// for rows to be laid out there and calls itself again. Callers pass attempt 0. Attempts 0 to 5
// may jump to an estimate; attempt 6 can still land exactly but no longer guesses. Only the exact
// jumps settle the scroll.
void BibleScreen::_scrollWindowToVerse(int chapter, int verse, int attempt)
{
    if (!isVisible() || _scroll->viewportHeight() <= 0)
        return;
    // The loaded chapter starts at offset 0, with earlier chapters at negative offsets, so its
    // first verse needs neither a row lookup nor an estimate.
    if (chapter == _model->chapter() && verse <= 1) {
        _scroll->jumpTo(0);
        _settleWindowScroll();
        return;
    }
    if (_scroll->verseTop(chapter, verse)) {
        _scroll->jumpToVerse(chapter, verse);
        _settleWindowScroll();
        return;
    }
    if (attempt >= kWindowScrollAttempts)
        return;
    const std::optional<double> estimate = _estimatedVerseOffset(chapter, verse);
    if (!estimate)
        return;
    // An estimate of 5000 in a viewport 800 high gives 5000 - 240 = 4760, which leaves the verse
    // 240 below the top edge. The clamp keeps the target inside the content as it is laid out now.
    const double target = std::clamp(*estimate - kWindowScrollAlignment * _scroll->viewportHeight(),
                                     _scroll->minOffset(), _scroll->maxOffset());
    if (std::abs(target - _scroll->offset()) < kWindowScrollSlack)
        return;
    _scroll->jumpTo(target);
    QPointer<BibleScreen> self = this;
    // The estimate has to be made afresh after the frame: rows mounted around the new offset can
    // supply the verse itself or closer anchors.
    _afterFrame([self, chapter, verse, attempt] {
        if (self)
            self->_scrollWindowToVerse(chapter, verse, attempt + 1);
    });
}

// Waits a frame so that the chapter on show and the saved location are read from the layout at the
// new offset. The chapter is brought up to date before the location is saved.
void BibleScreen::_settleWindowScroll()
{
    QPointer<BibleScreen> self = this;
    _afterFrame([self] {
        if (!self)
            return;
        self->_updateContinuousDisplayChapter();
        self->_saveScrollLocation();
    });
}

std::optional<double> BibleScreen::_estimatedVerseOffset(int chapter, int verse) const
{
    // Verses of the same chapter that are already mounted give the nearest measure, so they are
    // tried first. The fallback places the verse by the chapter's span within the window, which
    // needs a loaded chapter to start from.
    QList<std::pair<int, double>> anchors;
    for (const MountedVerseTop &top : _mountedVerseTops(chapter))
        anchors.append({top.verse, top.top});
    if (const auto offset = offsetFromMountedAnchors(anchors, verse))
        return offset;
    if (!_model->chapter())
        return std::nullopt;
    return offsetFromChapterSpan(_window.spans(*_model->chapter(), _chapterVerseCount), chapter, verse,
                                 _scroll->maxOffset());
}

} // namespace lectorio
