/*
 * Shows a chapter's verses in a scroll area that lays out rows near the viewport and estimates the
 * height of the rest. The constructor makes a row per verse, a resize sets the heights, and
 * scrolling builds more rows. A row's first build from scrolling or layout asks for its word
 * alignment, whose arrival rebuilds the row with tappable words. Rows and word boxes are kept in
 * content coordinates; painting and hit tests apply the scroll value. The audio cursor drives the
 * row tint and a follow scroll, which pauses after the reader scrolls by hand.
 */
#include "features/devotional/presentation/widgets/devotional_verse_list.h"

#include "features/listening/application/bible_audio_cursor_controller.h"
#include "features/lexicon_text/application/lexicon_underline_store.h"
#include "features/devotional/application/devotional_common_strongs.h"
#include "features/devotional/presentation/widgets/devotional_lexeme_sheet.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/word_study/word_study_service.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace lectorio {
namespace {

constexpr double kVerseRowPadX = 6;
constexpr double kVerseRowPadY = 4;
// The gap is included in a row's height, so the tint, the hit test and rowRect all subtract it
// again.
constexpr double kVerseRowGap = 6;
constexpr double kVerseRowRadius = 10;
constexpr double kVerseLineHeight = 1.5;
constexpr double kVerseListEndGap = 4;
// Rows are built this far beyond the viewport.
constexpr double kVerseBuildReach = 250;
// A press becomes a drag once the pointer is more than 6 pixels above or below where it went down;
// exactly 6 is still a tap.
constexpr double kVerseDragSlop = 6;

QFont verseWordFont(double size)
{
    return kitFont(size);
}

QFont verseNumberFont(double size)
{
    return kitFont(size - 4, 700);
}

QStringList verseWordPieces(const QString &cleaned)
{
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    return cleaned.split(whitespace, Qt::SkipEmptyParts);
}

// The display text of a verse: markers and footnotes gone, the superscription split off.
QString verseDisplayText(const QString &text)
{
    return WordStudyService::cleanDisplayText(text);
}

} // namespace

// Trims punctuation at both ends and leaves it inside the word: “God’s,” in its quotes gives start
// 1 and length 5. A piece of punctuation alone gives length 0, with start at its end; an empty
// piece gives 0 and 0.
std::pair<qsizetype, qsizetype> devotionalUnderlineSpan(const QString &piece)
{
    const auto inWord = [](QChar ch) { return ch.isLetterOrNumber(); };
    qsizetype start = 0;
    while (start < piece.size() && !inWord(piece.at(start)))
        ++start;
    qsizetype end = piece.size();
    while (end > start && !inWord(piece.at(end - 1)))
        --end;
    return {start, end - start};
}

// Splits a verse into its words and ties each to a Strong's entry where the map has a studiable
// one. Map keys are the normalised word, a bar and its zero-based occurrence. With an empty map
// the pieces carry text alone.
QList<DevotionalVersePiece> devotionalVersePieces(const QString &text, const QHash<QString, QString> &words, int verse)
{
    QList<DevotionalVersePiece> pieces;
    QHash<QString, int> counts;
    for (const QString &piece : verseWordPieces(text)) {
        DevotionalVersePiece shown{.text = piece};
        const QString normal = words.isEmpty() ? QString() : WordStudyService::normalizeWord(piece);
        if (!normal.isEmpty()) {
            // Counted before the lookup, so words without an entry still advance the number. If a
            // verse has "love" twice, the keys are "love|0" and "love|1".
            const int occurrence = counts[normal]++;
            const QString key = normal + u'|' + QString::number(occurrence);
            QString strong = words.value(key);
            // A repeat without an entry of its own borrows that of the first occurrence, while its
            // key and occurrence number stay its own.
            if (strong.isEmpty())
                strong = words.value(normal + QStringLiteral("|0"));
            if (isStudiableStrongs(strong))
                shown.word = DevotionalWordTap{
                    .verse = verse, .occurrence = occurrence, .word = piece, .key = key, .strong = strong};
        }
        pieces.push_back(std::move(shown));
    }
    return pieces;
}

DevotionalVerseList::DevotionalVerseList(DevotionalScriptureServices services, DevotionalVerseListOptions options,
                                         QWidget *parent)
    : QAbstractScrollArea(parent), _services(std::move(services)), _options(std::move(options)),
      _tint(new AnimationController(std::chrono::milliseconds(120), this)),
      _glide(new AnimationController(std::chrono::milliseconds(420), this))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The reading-progress bar shows where the reader is; the list scrolls by wheel and drag.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    // Without tracking, moves arrive only while a button is down, and the hover cursor would not
    // change.
    viewport()->setMouseTracking(true);
    verticalScrollBar()->setSingleStep(24);
    _hold.setSingleShot(true);
    _hold.setInterval(kHoldMs);
    connect(&_hold, &QTimer::timeout, this, [this] {
        // The press may have turned into a drag or ended since the timer started.
        if (!_pressWord || _dragging)
            return;
        // Set before the word opens, so the release that follows is not taken for a tap as well.
        _held = true;
        _openWord(*_pressWord);
    });
    connect(_tint, &AnimationController::valueChanged, viewport(), qOverload<>(&QWidget::update));
    connect(_glide, &AnimationController::valueChanged, this, [this](double t) {
        verticalScrollBar()->setValue(int(std::lround(_glideFrom + (_glideTo - _glideFrom) * t)));
    });
    connect(verticalScrollBar(), &QScrollBar::sliderPressed, this, &DevotionalVerseList::_noteUserScroll);
    if (_services.listening.underlines)
        connect(_services.listening.underlines, &LexiconUnderlineStore::changed, this, [this] {
            _relayoutAll();
        });
    if (BibleAudioCursorController *cursor = _services.listening.cursor)
        connect(cursor, &BibleAudioCursorController::changed, this, [this] {
            const std::optional<int> sounding = _soundingVerse();
            // The tint restarts only when the verse changes. The verse that was lit becomes the
            // one fading out, so tintFrom must be copied before tintTo is overwritten.
            if (sounding != _tintTo) {
                _tintFrom = _tintTo;
                _tintTo = sounding;
                _tint->setValue(0);
                _tint->animateTo(1, std::chrono::milliseconds(120), QEasingCurve::OutCubic);
            }
            // Runs on every cursor change, even within the same verse, so a verse passed over
            // during the follow pause gets another chance once the pause ends.
            _followActiveVerse(sounding);
        });
    // A verse already sounding when the list opens is tinted in full at once, without a fade.
    _tintTo = _soundingVerse();
    _tint->setValue(1);
    _rows.reserve(_options.verses.size());
    // Rows stand in the same order as options.verses, and other methods use one index for both.
    // Verse numbers must be unique, as the index holds one row per number.
    for (const BibleVerseData &verse : _options.verses) {
        _rowIndex.insert(verse.number, _rows.size());
        _rows.push_back(Row{.verse = verse.number});
    }
}

DevotionalVerseList::~DevotionalVerseList() = default;

// Pinned underlines also change the gestures: a plain tap then opens a word, while without them it
// takes a long press.
bool DevotionalVerseList::_underlinesOn() const
{
    return _services.listening.underlines && _services.listening.underlines->pinned();
}

// The cursor's verse number alone is not enough: it counts here only if book, chapter and
// translation match this list too.
std::optional<int> DevotionalVerseList::_soundingVerse() const
{
    const BibleAudioCursorController *cursor = _services.listening.cursor;
    if (!cursor)
        return std::nullopt;
    const std::optional<int> verse = cursor->activeVerse();
    if (!verse || !cursor->isActiveVerse(_options.bookId, _options.chapter, _options.translationId, *verse))
        return std::nullopt;
    return verse;
}

// The floor of 40 keeps the width positive before the viewport has a real size; _estimatedHeight
// divides by it.
double DevotionalVerseList::_rowWidth() const
{
    return std::max(40.0, double(viewport()->width()) - 2 * kVerseRowPadX);
}

// Guesses the wrapped height from the average character width, with 4 characters added for the
// verse number and spacing. For 120 characters of 8 pixels on a width of 348 that is 992 / 348, so
// 3 lines; at text size 18 the row gets 3 × 27 + 8 + 6 = 95.
double DevotionalVerseList::_estimatedHeight(const BibleVerseData &verse) const
{
    const QFontMetricsF metrics(verseWordFont(_options.textSize));
    const double advance = metrics.averageCharWidth() * (verseDisplayText(verse.text).size() + 4);
    const double lines = std::max(1.0, std::ceil(advance / _rowWidth()));
    return lines * _options.textSize * kVerseLineHeight + 2 * kVerseRowPadY + kVerseRowGap;
}

// Read from the last row alone, so it is right only after _restack has updated the tops.
double DevotionalVerseList::contentHeight() const
{
    return _rows.isEmpty() ? 0 : _rows.back().top + _rows.back().height + kVerseListEndGap;
}

// Recomputes the tops from the heights and moves the laid-out boxes along, which saves measuring
// the words again. It must follow any change of a row's height, before the range is updated or
// rows are looked up by position.
void DevotionalVerseList::_restack()
{
    double top = 0;
    for (Row &row : _rows) {
        const double shift = top - row.top;
        row.top = top;
        if (shift != 0) {
            row.number.translate(0, shift);
            for (Piece &piece : row.pieces)
                piece.box.translate(0, shift);
        }
        top += row.height;
    }
}

// Content 1000.2 high in a viewport of 600 gives a maximum of 401. Lowering the maximum can move
// the scroll value, and that comes back through scrollContentsBy, so the tops have to be current
// before this call.
void DevotionalVerseList::_updateRange()
{
    const int maximum = std::max(0, int(std::ceil(contentHeight())) - viewport()->height());
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, maximum);
}

// Rows built earlier are measured again even when out of view; the others get a fresh estimate.
// Rebuilding uses the old tops, which _restack then corrects together with the boxes.
void DevotionalVerseList::_relayoutAll()
{
    _layoutWidth = viewport()->width();
    for (qsizetype i = 0; i < _rows.size(); ++i) {
        Row &row = _rows[i];
        if (row.built)
            _buildRow(row);
        else
            row.height = _estimatedHeight(_options.verses.at(i));
    }
    _restack();
    _updateRange();
    _buildRowsInReach();
    viewport()->update();
}

void DevotionalVerseList::_buildRowsInReach()
{
    const double top = verticalScrollBar()->value() - kVerseBuildReach;
    const double bottom = verticalScrollBar()->value() + viewport()->height() + kVerseBuildReach;
    // A row above the viewport that grows or shrinks keeps the text in view where it was.
    double shiftAbove = 0;
    bool changed = false;
    for (Row &row : _rows) {
        // Rows are sorted by top, so nothing further down can be in reach. During the loop the
        // tops still come from the old heights; they are restacked once at the end.
        if (row.top > bottom)
            break;
        if (row.built || row.top + row.height < top)
            continue;
        const double before = row.height;
        // Judged before the build, from the old height: only rows that end at or above the
        // viewport's top edge may shift the scroll value.
        const bool above = row.top + row.height <= verticalScrollBar()->value();
        _buildRow(row);
        _ensureAlignment(row.verse);
        if (above)
            shiftAbove += row.height - before;
        changed = changed || row.height != before;
    }
    if (!changed)
        return;
    _restack();
    _updateRange();
    if (shiftAbove != 0) {
        // If rows above grow from 95 to 122 pixels, the value goes up by 27 and the visible text
        // stays put. With signals on, this correction would re-enter this method through
        // scrollContentsBy.
        const QSignalBlocker quiet(verticalScrollBar());
        verticalScrollBar()->setValue(verticalScrollBar()->value() + int(std::lround(shiftAbove)));
    }
}

// Measures the verse number and each word and places them in content coordinates from row.top. It
// changes the row's own height but not the rows below, so the caller has to restack when the
// height differs.
void DevotionalVerseList::_buildRow(Row &row)
{
    const BibleVerseData &verse = _options.verses.at(_rowIndex.value(row.verse));
    const QFont wordFont = verseWordFont(_options.textSize);
    const QFontMetricsF words(wordFont);
    const QFontMetricsF numbers(verseNumberFont(_options.textSize));
    const double lineStep = _options.textSize * kVerseLineHeight;
    const double left = kVerseRowPadX;
    // The padding comes off twice, once in _rowWidth and once here: a viewport of 360 gives a row
    // width of 348 and text from 6 to 342.
    const double right = left + _rowWidth() - 2 * kVerseRowPadX;
    const double top = row.top + kVerseRowPadY;
    const double space = words.horizontalAdvance(u' ');
    double x = left;
    double y = top;
    const QString number = QString::number(verse.number) + u' ';
    row.number = QRectF(x, y, numbers.horizontalAdvance(number), lineStep);
    x += row.number.width();

    row.pieces.clear();
    const QList<DevotionalVersePiece> pieces =
        devotionalVersePieces(verseDisplayText(verse.text), _alignment.value(row.verse), row.verse);
    for (const DevotionalVersePiece &piece : pieces) {
        const double width = words.horizontalAdvance(piece.text);
        // A word wraps when it would cross the right edge, unless it already stands at the start
        // of a line. A word wider than the line thus stays there and overruns instead of leaving
        // an empty line. Wrapped lines start under the verse number.
        if (x > left && x + width > right) {
            x = left;
            y += lineStep;
        }
        row.pieces.push_back(Piece{.text = piece.text, .box = QRectF(x, y, width, lineStep), .word = piece.word});
        x += width + space;
    }
    // Three lines at a step of 27 give 81, plus 8 of padding and 6 of gap. A verse without words
    // still takes one line for its number.
    row.height = (y + lineStep - top) + 2 * kVerseRowPadY + kVerseRowGap;
    row.built = true;
}

void DevotionalVerseList::_ensureAlignment(int verse)
{
    if (_requested.contains(verse))
        return;
    // Marked before the request starts, so each verse is asked for once in the life of the list,
    // however often its row is rebuilt and whether or not the answer arrives.
    _requested.insert(verse);
    startDetached(_align(QPointer<DevotionalVerseList>(this), verse));
}

// Takes a guarded pointer because the widget may be deleted while the alignment is awaited. Book,
// chapter and translation are copied into the coroutine first, so the pending call does not depend
// on the widget's options.
QCoro::Task<> DevotionalVerseList::_align(QPointer<DevotionalVerseList> self, int verse)
{
    if (!self)
        co_return;
    const QString book = self->_options.bookId;
    const int chapter = self->_options.chapter;
    const QString translation = self->_options.translationId;
    try {
        const VerseAlignmentMap map =
            co_await WordStudyService::instance().alignVerseTokens(book, chapter, translation, verse);
        // The pointer is tested again after the wait; an answer for a deleted list is dropped.
        if (self)
            self->_setStrongs(verse, map);
    } catch (const std::exception &) {
        // The verse stays plain and is not asked for again.
    }
}

void DevotionalVerseList::_setStrongs(int verse, const QHash<QString, QString> &map)
{
    // Stored before the row is looked at: a row not yet built picks the map up in its first
    // _buildRow.
    _alignment.insert(verse, map);
    const auto index = _rowIndex.constFind(verse);
    if (index == _rowIndex.cend())
        return;
    Row &row = _rows[*index];
    if (!row.built)
        return;
    const double before = row.height;
    _buildRow(row);
    if (row.height != before) {
        _restack();
        _updateRange();
    }
    viewport()->update();
}

// Empty for an unknown verse, for a row not yet built and for one whose alignment has not arrived.
QList<DevotionalWordTap> DevotionalVerseList::wordsOf(int verse) const
{
    QList<DevotionalWordTap> words;
    const auto index = _rowIndex.constFind(verse);
    if (index == _rowIndex.cend())
        return words;
    for (const Piece &piece : _rows.at(*index).pieces)
        if (piece.word)
            words.push_back(*piece.word);
    return words;
}

std::optional<QRectF> DevotionalVerseList::pieceRect(int verse, const QString &text, int nth) const
{
    const auto index = _rowIndex.constFind(verse);
    if (index == _rowIndex.cend())
        return std::nullopt;
    // The counter goes down only on a matching text, so nth counts equal pieces from 0: for "the"
    // and 1 the second "the" is returned. Matching is exact, so "the," is a different piece.
    for (const Piece &piece : _rows.at(*index).pieces)
        if (piece.text == text && nth-- == 0)
            return piece.box.translated(0, -verticalScrollBar()->value());
    return std::nullopt;
}

// In viewport coordinates and without the gap below. For a row not yet built it rests on the
// estimated height.
std::optional<QRectF> DevotionalVerseList::rowRect(int verse) const
{
    const auto index = _rowIndex.constFind(verse);
    if (index == _rowIndex.cend())
        return std::nullopt;
    const Row &row = _rows.at(*index);
    return QRectF(0, row.top - verticalScrollBar()->value(), viewport()->width(), row.height - kVerseRowGap);
}

bool DevotionalVerseList::isBuilt(int verse) const
{
    const auto index = _rowIndex.constFind(verse);
    return index != _rowIndex.cend() && _rows.at(*index).built;
}

// The result points into the row's pieces, which _buildRow clears, so it must not be kept past the
// current event.
const DevotionalVerseList::Piece *DevotionalVerseList::_wordAt(QPointF content) const
{
    const std::optional<int> verse = _verseAt(content);
    if (!verse)
        return nullptr;
    for (const Piece &piece : _rows.at(_rowIndex.value(*verse)).pieces)
        if (piece.word && piece.box.contains(content))
            return &piece;
    return nullptr;
}

// A row of height 95 at top 0 answers from 0 up to but not including 89; the 6 pixels after that
// belong to no verse.
std::optional<int> DevotionalVerseList::_verseAt(QPointF content) const
{
    for (const Row &row : _rows)
        if (content.y() >= row.top && content.y() < row.top + row.height - kVerseRowGap)
            return row.verse;
    return std::nullopt;
}

void DevotionalVerseList::_openWord(const DevotionalWordTap &word)
{
    Q_EMIT wordOpened(word);
    startDetached(showDevotionalLexemeSheet(QPointer<QWidget>(this), _services,
                                            {.bookId = _options.bookId,
                                             .chapter = _options.chapter,
                                             .occurrence = word.occurrence,
                                             .translationId = _options.translationId,
                                             .verse = word.verse,
                                             .word = word.word}));
}

// Returns true only when a seek was started. Without a player, a Bible track or a known position
// for the verse it returns false, and the tap is left to the host.
bool DevotionalVerseList::_seekAudioToVerse(int verse)
{
    HymnAudioPlaybackStore *player = _services.listening.player;
    const BibleAudioCursorController *cursor = _services.listening.cursor;
    if (!player || !cursor || !player->currentTrack() || player->currentTrack()->kind != QLatin1String("bible"))
        return false;
    const std::optional<BibleAudioCursorController::Duration> start =
        cursor->positionForVerse(_options.bookId, _options.chapter, _options.translationId, verse);
    if (!start)
        return false;
    startDetached(player->seek(*start));
    return true;
}

// A tap goes to one taker: a word while underlines are shown, then the audio if it can seek to the
// verse, then the host's callback.
void DevotionalVerseList::_tapAt(QPointF content)
{
    if (_underlinesOn())
        if (const Piece *piece = _wordAt(content)) {
            _openWord(*piece->word);
            return;
        }
    const std::optional<int> verse = _verseAt(content);
    if (!verse || _seekAudioToVerse(*verse))
        return;
    if (_options.onVerseTap)
        _options.onVerseTap(*verse);
}

// Each scroll by hand renews the pause for following the audio. Stopping the glide keeps a running
// animation from pulling against the reader.
void DevotionalVerseList::_noteUserScroll()
{
    _followPauseEnd = _services.nowMs() + kFollowPauseMs;
    _glide->stop();
}

void DevotionalVerseList::_followActiveVerse(std::optional<int> verse)
{
    // The last followed verse is remembered, so further changes within it do not scroll again.
    if (!verse || verse == _followed)
        return;
    const BibleAudioCursorController *cursor = _services.listening.cursor;
    if (!cursor || !cursor->isActiveVerse(_options.bookId, _options.chapter, _options.translationId, *verse))
        return;
    if (_services.nowMs() < _followPauseEnd)
        return;
    // Set after the pause check, so a verse refused during the pause is not marked as followed.
    _followed = verse;
    deferCall(this, [this, target = *verse] { _scrollVerseIntoView(target, 0); });
}

// Glides to a verse whose row is built, since its position is then measured. For other rows it
// jumps to a proportional guess, lets the scroll build the rows there and tries again, with two
// jumps at most.
void DevotionalVerseList::_scrollVerseIntoView(int verse, int attempt)
{
    // The call is deferred, so the audio may have moved on to another verse; the older request
    // then gives way.
    if (_followed != verse)
        return;
    const auto index = _rowIndex.constFind(verse);
    if (index == _rowIndex.cend())
        return;
    QScrollBar *bar = verticalScrollBar();
    const Row &row = _rows.at(*index);
    if (row.built) {
        const double target = std::clamp(row.top - kFollowAlignment * viewport()->height(), double(bar->minimum()),
                                          double(bar->maximum()));
        // Both ends are set before the controller is reset, because its value changes move the
        // scroll bar between them.
        _glideFrom = bar->value();
        _glideTo = target;
        _glide->setValue(0);
        _glide->animateTo(1, std::chrono::milliseconds(attempt == 0 ? 420 : 200), QEasingCurve::OutCubic);
        return;
    }
    if (attempt >= 2)
        return;
    const double extent = bar->maximum() - bar->minimum();
    // Row 50 of 100 over an extent of 4000 is guessed at 2000, less the share of the viewport that
    // should stay above the verse.
    const double estimate = std::clamp(bar->minimum() + double(*index) / double(_rows.size()) * extent -
                                           kFollowAlignment * viewport()->height(),
                                       double(bar->minimum()), double(bar->maximum()));
    // A jump this short would bring hardly any new rows into reach, so there is no point in trying
    // again.
    if (std::abs(estimate - bar->value()) < 8)
        return;
    ++_estimatedJumps;
    // A glide still running would overwrite the jump with its next step.
    _glide->stop();
    bar->setValue(int(std::lround(estimate)));
    deferCall(this, [this, verse, attempt] { _scrollVerseIntoView(verse, attempt + 1); });
}

void DevotionalVerseList::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Line breaks depend on the width alone. A change of height only alters the range and may
    // uncover rows that are not built yet.
    if (viewport()->width() != _layoutWidth)
        _relayoutAll();
    else {
        _updateRange();
        _buildRowsInReach();
    }
}

// Rows are built before the repaint, because paintEvent skips those that are not.
void DevotionalVerseList::scrollContentsBy(int, int)
{
    _buildRowsInReach();
    viewport()->update();
}

void DevotionalVerseList::wheelEvent(QWheelEvent *event)
{
    _noteUserScroll();
    QAbstractScrollArea::wheelEvent(event);
}

void DevotionalVerseList::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    _pressAt = event->position();
    // The drag is measured from the scroll value at the press, not from the previous move, so
    // rounding does not add up.
    _pressValue = verticalScrollBar()->value();
    _held = false;
    _dragging = false;
    const QPointF content = event->position() + QPointF(0, _pressValue);
    const Piece *piece = _wordAt(content);
    // The word is copied, not pointed to: the hold timer reads it later, and an alignment arriving
    // meanwhile may rebuild the row.
    _pressWord = piece ? piece->word : std::nullopt;
    if (_pressWord && !_underlinesOn())
        _hold.start();
}

void DevotionalVerseList::mouseMoveEvent(QMouseEvent *event)
{
    // No press is active, so the move is a hover and just picks the cursor shape.
    if (!_pressAt) {
        const QPointF content = event->position() + QPointF(0, verticalScrollBar()->value());
        viewport()->setCursor(_wordAt(content) ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return;
    }
    const double dy = event->position().y() - _pressAt->y();
    // Once started, a drag stays one until the next press, even if the pointer returns to where it
    // began. Starting it also cancels the long press.
    if (!_dragging && std::abs(dy) > kVerseDragSlop) {
        _dragging = true;
        _hold.stop();
        _noteUserScroll();
    }
    // Content follows the pointer: pressed at value 300 and moved up 40 pixels, dy is -40 and the
    // value becomes 340. The scroll bar limits it to its range.
    if (_dragging)
        verticalScrollBar()->setValue(int(std::lround(_pressValue - dy)));
}

void DevotionalVerseList::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !_pressAt)
        return QAbstractScrollArea::mouseReleaseEvent(event);
    _hold.stop();
    // Decided before the press state is cleared, and the state is cleared before the tap is
    // handled, so whatever the tap sets off finds no press in progress.
    const bool tap = !_held && !_dragging;
    _pressAt.reset();
    _pressWord.reset();
    if (tap)
        _tapAt(event->position() + QPointF(0, verticalScrollBar()->value()));
}

void DevotionalVerseList::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    const double offset = verticalScrollBar()->value();
    // From here on, drawing uses the same content coordinates as the rows and boxes.
    painter.translate(0, -offset);
    const double top = offset;
    const double bottom = offset + viewport()->height();
    const bool underlines = _underlinesOn();
    const QFont wordFont = verseWordFont(_options.textSize);
    const QFont numberFont = verseNumberFont(_options.textSize);
    const QFontMetricsF metrics(wordFont);
    QColor tint = AppColors::primary();
    for (const Row &row : _rows) {
        if (row.top > bottom)
            break;
        if (!row.built || row.top + row.height < top)
            continue;
        double tintShare = 0;
        // The two rows cross-fade on one controller: at 0.25 the new verse has an opacity of 0.03
        // and the former one 0.09, out of a full 0.12.
        if (_tintTo == row.verse)
            tintShare = _tint->value();
        else if (_tintFrom == row.verse)
            tintShare = 1 - _tint->value();
        if (tintShare > 0) {
            tint.setAlphaF(0.12 * tintShare);
            QPainterPath path;
            path.addRoundedRect(QRectF(0, row.top, viewport()->width(), row.height - kVerseRowGap), kVerseRowRadius,
                                kVerseRowRadius);
            painter.fillPath(path, tint);
        }
        // Centres the glyphs in the line: with a step of 27, an ascent of 17 and a descent of 4
        // the baseline lies 20 down, leaving 3 above and below. The smaller verse number uses the
        // word font's value and so sits on the same baseline.
        const double baselineShift = (row.number.height() + metrics.ascent() - metrics.descent()) / 2;
        painter.setFont(numberFont);
        painter.setPen(AppColors::primary());
        painter.drawText(QPointF(row.number.left(), row.number.top() + baselineShift), QString::number(row.verse));
        painter.setFont(wordFont);
        for (const Piece &piece : row.pieces) {
            const QPointF baseline(piece.box.left(), piece.box.top() + baselineShift);
            // Set again for each word, because an underline leaves its own pen behind.
            painter.setPen(AppColors::text());
            painter.drawText(baseline, piece.text);
            if (piece.word && underlines) {
                const auto [start, length] = devotionalUnderlineSpan(piece.text);
                // The line starts after the leading punctuation, whose width is measured with the
                // same font metrics that placed the word.
                const double from = piece.box.left() + metrics.horizontalAdvance(piece.text.left(start));
                const double to = from + metrics.horizontalAdvance(piece.text.mid(start, length));
                const double y = baseline.y() + metrics.underlinePos() + 1;
                painter.setPen(QPen(AppColors::textMuted(), 1.5));
                painter.drawLine(QPointF(from, y), QPointF(to, y));
            }
        }
    }
}

} // namespace lectorio
