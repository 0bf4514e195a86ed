// Keeping the reading spot across a translation switch: the spot is taken
// from the old text before it goes, the new text is veiled while it lays
// out, and passes after layout bring the same verse and proportion back.

#include "features/bible/presentation/screens/bible_screen.h"

#include "features/reader_core/application/bible_location_store.h"
#include "shared/app/app_services.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "services/settings/reading_preferences_store.h"
#include "shared/navigation/router.h"

#include <QGraphicsOpacityEffect>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

// A switch of translation passes through four steps that share the state in _switchHold.
// _anchorAcrossTranslationSwitch takes the spot while the old text still has its layout and
// decides which chapter to open. _restoreSpotOnceMounted then starts a numbered run of passes, one
// per frame, and each pass measures the new text again, because rows can still change height after
// a jump. The run ends when the offset settles or this many passes are used up, and
// _finishSpotRestore drops the spot and asks for the rebuild that shows the text.
constexpr int kSpotRestorePasses = 8;
// Closer than this, another jump towards an estimate would not help.
constexpr double kSpotEstimateSlack = 8.0;

// Leaves one entry for the key, at the place of its first one, so the other parameters keep their
// order. With chapter=3, book=gen, chapter=5 and the value 4, the result is chapter=4, book=gen. A
// key that is absent goes to the end.
void setQueryValue(QueryItems &query, const QString &key, const QString &value)
{
    bool set = false;
    for (auto it = query.begin(); it != query.end();) {
        if (it->first != key) {
            ++it;
        } else if (!set) {
            it->second = value;
            set = true;
            ++it;
        } else {
            // erase hands back the entry after the removed one, so this branch must not step the
            // iterator again or it would skip an entry.
            it = query.erase(it);
        }
    }
    if (!set)
        query.append({key, value});
}

void removeQueryKey(QueryItems &query, const QString &key)
{
    query.removeIf([&key](const QPair<QString, QString> &item) { return item.first == key; });
}

} // namespace

bool BibleScreen::veiled() const { return _switchHold.veiled(); }

// Decides the chapter and verse the new text opens at, and must run while the model still holds
// the old translation, since the spot is measured from the old rows. It returns the route's own
// chapter and verse unless a held spot or an earlier move points to another chapter.
BibleRouteAnchor BibleScreen::_anchorAcrossTranslationSwitch(const QString &bookId, int chapter,
                                                            const QueryItems &query, std::optional<int> verse,
                                                            const QString &translationId)
{
    // A route that names no book asks for no particular place, so further down it counts as the
    // same route and cannot discard the spot.
    const bool hasBook = std::any_of(query.cbegin(), query.cend(),
                                     [](const auto &item) { return item.first == QStringLiteral("book"); });
    int resultChapter = chapter;
    // Between the move and the rewritten route the reader can be rebuilt with the old chapter
    // number still in the route. That number is translated to the chapter being read, and the
    // verse is dropped because it was counted in the old chapter. A route that names another place
    // ends the translation.
    if (const auto &moved = _switchHold.movedAnchor) {
        if (hasBook && moved->bookId == bookId && chapter == moved->fromChapter) {
            resultChapter = moved->toChapter;
            verse.reset();
        } else {
            _switchHold.movedAnchor.reset();
        }
    }
    // Gives "gen|3|16" with a verse and "gen|3|" without one. The form has to match _routeKey, or
    // an unchanged route would look like a new one and lose its spot.
    const QString key = bookId + QLatin1Char('|') + QString::number(resultChapter) + QLatin1Char('|')
                        + (verse ? QString::number(*verse) : QString());
    const bool sameRoute = !hasBook || _routeKey == key;
    if (sameRoute && _model->loadedTranslation() && *_model->loadedTranslation() != translationId) {
        // A newer switch keeps the spot the first one took, but veils and restores again.
        if (!_switchHold.spot)
            _switchHold.spot = _captureReadingSpot();
        // Clearing this lets _restoreSpotOnceMounted start a new run, whose higher generation
        // number ends the passes of the run before it.
        _switchHold.restoreScheduled = false;
        _switchHold.revealed = false;
    } else if (!sameRoute) {
        // The reader went somewhere else on purpose, so the spot of the old place must not pull
        // the text back.
        _switchHold.spot.reset();
    }
    if (_switchHold.spot && _switchHold.spot->bookId != bookId)
        _switchHold.spot.reset();
    // In continuous reading the chapter on screen can differ from the one in the route. If the
    // route says 3 and the spot was taken in 5, chapter 5 is opened and the route is rewritten to
    // match.
    if (_switchHold.spot && _switchHold.spot->chapter != resultChapter) {
        if (hasBook) {
            _switchHold.movedAnchor = TranslationSwitchHold::MovedAnchor{bookId, chapter, _switchHold.spot->chapter};
            _rewriteRouteToMovedAnchor();
        }
        return {_switchHold.spot->chapter, std::nullopt};
    }
    return {resultChapter, verse};
}

// Measures the verses of one chapter that have a place in the current layout, sorted by verse
// number. The result is empty when the chapter is not loaded or the column has no width yet, and
// verses without a measured top are left out.
QList<MountedVerseTop> BibleScreen::_mountedVerseTops(int chapter) const
{
    const QList<BibleVerseData> *verses = nullptr;
    if (chapter == _model->chapter())
        verses = &_model->verses();
    // The chapter may be the model's own or one that continuous reading added before or after it,
    // so all three places are searched.
    for (const QList<ContinuousSegment> *segments : {&_window.appended(), &_window.prepended()})
        for (const ContinuousSegment &segment : *segments)
            if (segment.chapter == chapter)
                verses = &segment.verses;
    QList<MountedVerseTop> tops;
    if (!verses || _scroll->columnWidth() <= 0)
        return tops;
    for (qsizetype i = 0; i < verses->size(); ++i) {
        const int verse = verses->at(i).number;
        const std::optional<double> top = _scroll->verseTop(chapter, verse);
        const std::optional<int> row = _scroll->rowOfVerse(chapter, verse);
        if (!top || !row)
            continue;
        // A prose verse ends where the next one in its row begins.
        double bottom = _scroll->rowTop(*row) + _scroll->rowHeight(*row);
        // In a row from 100 to 190 with verses at 100 and 140, the first is 40 high and the
        // second, the last of the row, is 50. If the next verse has no top yet, the end of the row
        // stands in for it.
        if (i + 1 < verses->size() && _scroll->rowOfVerse(chapter, verses->at(i + 1).number) == row)
            bottom = _scroll->verseTop(chapter, verses->at(i + 1).number).value_or(bottom);
        tops.append({bottom - *top, *top, verse});
    }
    std::sort(tops.begin(), tops.end(), [](const auto &a, const auto &b) { return a.verse < b.verse; });
    return tops;
}

// Needs a visible and laid out text, and gives nothing otherwise, in which case the switch goes on
// without a spot.
std::optional<ReadingSpot> BibleScreen::_captureReadingSpot() const
{
    if (!_model->book() || !_model->chapter() || !_scroll->isVisible() || _scroll->viewportHeight() <= 0)
        return std::nullopt;
    const int chapter = _window.displayChapter.value_or(*_model->chapter());
    // The model's chapter starts at offset 0 and an added one just below its divider row. Without
    // a divider the start stays unknown and is passed on as such.
    std::optional<double> chapterStart;
    if (chapter == *_model->chapter())
        chapterStart = 0.0;
    else if (const std::optional<int> divider = _dividerRowOf(chapter))
        chapterStart = _scroll->rowTop(*divider) + _scroll->rowHeight(*divider);
    return captureReadingSpot(*_model->book(), chapter, chapter == *_model->chapter(), _mountedVerseTops(chapter),
                              _scroll->offset(), chapterStart);
}

// Puts the chapter being read into the address. The change waits for the next frame, so the anchor
// and the route are both checked again there: either may have changed in between.
void BibleScreen::_rewriteRouteToMovedAnchor()
{
    QPointer<BibleScreen> self = this;
    _afterFrame([self] {
        if (!self || !self->_switchHold.movedAnchor)
            return;
        const RouteState *state = self->_routeState();
        if (!state)
            return;
        const TranslationSwitchHold::MovedAnchor moved = *self->_switchHold.movedAnchor;
        QueryItems query = state->query;
        // A route without a chapter counts as chapter 1, so it still matches a move that began
        // there.
        if (state->queryValue(QStringLiteral("book")) != moved.bookId
            || state->queryInt(QStringLiteral("chapter")).value_or(1) != moved.fromChapter)
            return;
        setQueryValue(query, QStringLiteral("chapter"), QString::number(moved.toChapter));
        // These described the chapter left behind, and keeping them would aim at a verse or open a
        // panel in the wrong place.
        for (const QString &key : {QStringLiteral("verse"), QStringLiteral("drawer"), QStringLiteral("tab")})
            removeQueryKey(query, key);
        self->_router.go(state->matchedLocation + QLatin1Char('?') + encodeQuery(query));
    });
}

// Called once the new text is in place. Repeated calls during a run do nothing, because
// restoreScheduled stays set until another switch clears it.
void BibleScreen::_restoreSpotOnceMounted(const QString &bookId, int chapter, bool landingPending)
{
    if (!_switchHold.spot || _switchHold.restoreScheduled)
        return;
    const ReadingSpot spot = *_switchHold.spot;
    if (spot.bookId != bookId || spot.chapter != chapter || landingPending) {
        // A landing on a target verse wins over the reading spot.
        _switchHold.spot.reset();
        return;
    }
    _switchHold.restoreScheduled = true;
    // Passes already queued cannot be taken back, but they carry the old number and stop when they
    // see the new one.
    const quint64 generation = ++_switchHold.generation;
    QPointer<BibleScreen> self = this;
    _afterFrame([self, spot, generation] {
        if (self)
            self->_restoreReadingSpot(spot, generation, 0);
    });
}

// One pass of the run: measure, jump if needed, then queue the next pass or finish. A pass that
// finds the text hidden or without size still counts, so the run is bounded in any case.
void BibleScreen::_restoreReadingSpot(ReadingSpot spot, quint64 generation, int attempt)
{
    if (_switchHold.spot != spot || _switchHold.generation != generation)
        return;
    if (attempt >= kSpotRestorePasses) {
        _finishSpotRestore();
        return;
    }
    if (_scroll->isVisible() && _scroll->viewportHeight() > 0 && _scroll->columnWidth() > 0) {
        const double offset = _scroll->offset();
        const std::optional<double> value = restoredSpotOffset(spot, _mountedVerseTops(spot.chapter));
        if (!value) {
            // The spot could not be placed from the measured verses. Jumping near it lets rows
            // there be laid out, so a later pass can place it exactly; without an estimate the
            // pass just waits for another frame.
            if (const auto estimate = _estimatedVerseOffset(spot.chapter, spot.verse)) {
                const double target = std::clamp(*estimate, _scroll->minOffset(), _scroll->maxOffset());
                if (std::abs(target - offset) < kSpotEstimateSlack) {
                    _finishSpotRestore();
                    return;
                }
                _scroll->jumpTo(target);
            }
        } else {
            // The spot lies below the present end of the text, but chapters still being loaded
            // will extend it. With a wanted offset of 1200 and a maximum of 900, the pass jumps to
            // 900, does not reveal the text and tries again.
            const bool moreComing = *value > _scroll->maxOffset() + 0.5 &&
                                    _services.readingPreferencesStore().continuousScroll() &&
                                    _window.moreChaptersComing(*_model->chapter());
            const double target = std::clamp(*value, _scroll->minOffset(), _scroll->maxOffset());
            // The target is rounded before the comparison, so an offset of 340 satisfies a target
            // of 340.4 and the passes do not keep chasing a fraction.
            if (std::abs(std::round(target) - offset) >= 0.5) {
                _scroll->jumpTo(target);
                // The text may be shown after this jump, while further passes go on correcting
                // small shifts. The flag keeps the rebuild to one per run.
                if (!moreComing && !_switchHold.revealed) {
                    _switchHold.revealed = true;
                    _updateState({});
                }
            } else if (!moreComing) {
                _finishSpotRestore();
                return;
            }
        }
    }
    QPointer<BibleScreen> self = this;
    _afterFrame([self, spot, generation, attempt] {
        if (self)
            self->_restoreReadingSpot(spot, generation, attempt + 1);
    });
}

void BibleScreen::_finishSpotRestore()
{
    // Read before the spot is dropped, since the hold's answer may change with it and the rebuild
    // below would then be missed.
    const bool wasVeiled = _switchHold.veiled();
    _switchHold.spot.reset();
    if (_scroll->isVisible()) {
        // The chapter on display is settled from the restored offset first, and then the location
        // is saved.
        _updateContinuousDisplayChapter();
        _saveScrollLocation();
    }
    if (wasVeiled)
        _updateState({});
}

void BibleScreen::_veilUntilSpotRestored()
{
    // Transparent, not hidden: the rows keep their places for assistive technology.
    if (!_veil) {
        if (!_switchHold.veiled())
            return;
        // Made on the first switch that needs it and kept afterwards. The scroll view owns the
        // effect once it is set, and later switches just turn it on and off.
        _veil = new QGraphicsOpacityEffect(_scroll);
        _veil->setOpacity(0.0);
        _scroll->setGraphicsEffect(_veil);
    }
    _veil->setEnabled(_switchHold.veiled());
}

} // namespace lectorio
