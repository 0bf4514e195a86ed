/*
 * Shows a recording's or video's transcript as tappable rows, marks the row and the words being
 * heard, and keeps that row in sight while the audio plays. The view turns the player's position
 * into a cursor, the body applies the cursor to its rows and to the "Jump to playing" pill, and
 * each row lays out and paints its own text. Taps travel the other way: from row to body to view,
 * which starts the recording or opens the video at that block's second. Pressing the scroll bar or
 * touching the list stops the following until the pill is tapped or a block is played. The cursor
 * holds an index into the current blocks, so it is advanced again whenever they are rebuilt.
 */
#include "features/journal/presentation/widgets/journal_transcript_view.h"

#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/hymns/playback/hymn_track.h"
#include "services/hymns/playback/recording_refusal.h"
#include "features/journal/application/journal_audio_service.h"
#include "features/journal/presentation/widgets/journal_audio_play_bar.h"
#include "features/journal/presentation/widgets/journal_reader_scroll.h"
#include "features/journal/presentation/widgets/journal_summary_read_view.h"
#include "features/journal/presentation/widgets/journal_youtube_link_bar.h"
#include "platform/motion_preference.h"
#include "shared/widgets/layout/hide_and_delete_later.h"
#include "shared/widgets/layout/show_now.h"
#include "shared/widgets/navigation/contents/reader_scroll_motion.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/equal_width_figures.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr int kRowPadding = 6;
// The space below each row belongs to the row, so the column holds no spacer widget per row.
constexpr int kRowGap = 10;
// Below this text width a row is taken as not yet placed: measuring and resizing then skip the
// costly line breaking.
constexpr double kNarrowestText = 40;
constexpr int kTimeColumn = 48;
constexpr int kTimeGap = 8;
constexpr double kBodyLineHeight = 1.58;
// The share of the viewport's free height that is left above a revealed row, so some of the
// preceding text stays visible.
constexpr double kRevealAlignment = 0.28;
constexpr std::chrono::milliseconds kRevealDuration{380};
constexpr int kPillTop = 6;

QFont transcriptTimeFont() { return kitFont(12, 700); }

// "0:42 · The love of God is…", or "¶ 3 · …" without times.
QString transcriptContentsLabel(const JournalTranscriptBlock &block, int index, bool timed)
{
    if (timed)
        return block.timestampLabel() + QStringLiteral(" \u00B7 ") + block.incipit();
    return QStringLiteral("\u00B6 %1 \u00B7 ").arg(index + 1) + block.incipit();
}

// The search starts at the parent, so a widget that is itself a scroll area is not its own answer.
// A null widget gives null.
QScrollArea *scrollAreaAround(QWidget *widget)
{
    for (QWidget *at = widget ? widget->parentWidget() : nullptr; at; at = at->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(at))
            return area;
    return nullptr;
}

} // namespace

// Scrolls so that the row sits a little above the middle. With a viewport of 600 and a row of 110
// including its gap of 10, 500 is free; a row at 1000 gives 1000 - 0.28 × 500 = 860. The clamp
// keeps rows near either end within the bar's range. For a row taller than the viewport the free
// room is negative, so the view lands slightly past the row's top.
void revealTranscriptBlock(QWidget *row)
{
    QScrollArea *area = scrollAreaAround(row);
    if (!row || !area || !area->widget())
        return;
    const int top = row->mapTo(area->widget(), QPoint(0, 0)).y();
    const int room = area->viewport()->height() - (row->height() - kRowGap);
    QScrollBar *bar = area->verticalScrollBar();
    const int target = std::clamp(int(std::lround(top - kRevealAlignment * room)), bar->minimum(), bar->maximum());
    animateReaderScroll(*area, target, motionDuration(kRevealDuration), QEasingCurve::OutCubic);
}

// Falls back to the general message when there is no player or it gave no reason, so it can be
// called after the player has gone.
QString journalPlaybackRefusal(const HymnAudioPlaybackStore *player)
{
    if (!player || player->startFailure().isEmpty())
        return kJournalCouldNotPlay;
    return recordingRefusalMessage(QStringLiteral("the recording"), refusalOfFailedStart(player->startFailure()));
}

// The parameters are taken by value because the coroutine can outlast its caller: the entry then
// lives in the coroutine's frame while playback starts, and the guarded pointers show whether the
// widget and the player still exist afterwards. A recording with a live player takes precedence,
// and the video link is tried only without that pair.
QCoro::Task<> playJournalTranscriptFrom(std::optional<JournalEntry> recorded, QPointer<QWidget> context, qint64 second,
                                        QPointer<HymnAudioPlaybackStore> player, std::optional<QString> videoLink)
{
    if (recorded && player) {
        QCoro::Task<bool> playing = playJournalRecording(*player, *recorded, std::chrono::seconds(second));
        const bool plays = co_await std::move(playing);
        // The widget may have been destroyed during the wait, so context is tested again before it
        // carries the message. The player may be gone as well; journalPlaybackRefusal accepts
        // null.
        if (!plays && context)
            startDetached(showSnackBar(context, journalPlaybackRefusal(player)));
        co_return;
    }
    if (videoLink && context)
        co_await openJournalYoutube(context, *videoLink, int(second));
}

JournalTranscriptRow::JournalTranscriptRow(JournalTranscriptBlock block, QFont body, bool timed,
                                           std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _block(std::move(block)), _body(std::move(body)), _timed(timed)
{
    setObjectName(QStringLiteral("JournalTranscriptRow"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Text and font are set once. Later only the mark's format and the line width change, and the
    // cache lets the shaped text be reused between paints.
    _layout.setText(_block.text);
    _layout.setFont(_body);
    _layout.setCacheEnabled(true);
}

// The range of text to mark, given only while the row is heard, the second is known and a segment
// covers it. Segment offsets are clamped to the text, so 15 to 30 in a text of 20 becomes 15 to
// 20, and a range left empty counts as no mark.
std::optional<std::pair<qsizetype, qsizetype>> JournalTranscriptRow::markedRange() const
{
    if (!_heard || !_second)
        return std::nullopt;
    const std::optional<JournalTranscriptSegment> segment = _block.segmentAt(*_second);
    if (!segment)
        return std::nullopt;
    const qsizetype length = _block.text.size();
    const qsizetype start = std::clamp<qsizetype>(segment->start, 0, length);
    const qsizetype end = std::clamp<qsizetype>(segment->end, start, length);
    if (end <= start)
        return std::nullopt;
    return std::pair{start, end};
}

// Called for each cursor change, so it leaves early when nothing differs. A row that is no longer
// heard drops its second, so two unheard states always compare equal.
void JournalTranscriptRow::setHeard(bool heard, std::optional<qint64> second)
{
    if (!heard)
        second.reset();
    if (heard == _heard && second == _second)
        return;
    // Taken before the fields change: markedRange reads them, and the comparison below needs both
    // the old and the new mark. Moving from one second to the next inside a segment leaves the
    // formats untouched.
    const auto marked = markedRange();
    _heard = heard;
    _second = second;
    if (markedRange() != marked)
        applyMarkFormat();
    // layOut skips a width it has already used, so the stored width is made impossible to force
    // new line breaks with the changed weight.
    _laidWidth = -1;
    // The marked line is semi-bold: it may wrap differently.
    updateGeometry();
    update();
}

// At width 400 a timed row has 400 - 12 - 56 = 332 for its text and an untimed one 388. The floor
// of 1 keeps the line width positive on a row without size.
double JournalTranscriptRow::textWidth(int width) const
{
    return std::max(1.0, double(width - 2 * kRowPadding - (_timed ? kTimeColumn + kTimeGap : 0)));
}

// Breaks the text into lines and records the total height. It is const because heightForWidth and
// paintEvent call it, and it repeats no work while the width stays the same. With a 16 pixel font
// each line takes 25.28, so three lines make 75.84.
void JournalTranscriptRow::layOut(double width) const
{
    if (width == _laidWidth)
        return;
    _laidWidth = width;
    const double step = fontPixelSize(_body) * kBodyLineHeight;
    _layout.beginLayout();
    double y = 0;
    for (QTextLine line = _layout.createLine(); line.isValid(); line = _layout.createLine()) {
        line.setLineWidth(width);
        // Centre each line's own height in the taller line box.
        line.setPosition(QPointF(0, y + (step - line.height()) / 2));
        y += step;
    }
    _layout.endLayout();
    _textHeight = y;
}

// Only a change of the marked line reshapes the text; a new width only breaks it again.
void JournalTranscriptRow::applyMarkFormat()
{
    QList<QTextLayout::FormatRange> formats;
    if (const auto range = markedRange()) {
        QTextLayout::FormatRange marked;
        marked.start = int(range->first);
        marked.length = int(range->second - range->first);
        marked.format.setBackground(withAlpha(AppColors::primary(), 0.22));
        marked.format.setFontWeight(600);
        formats.append(marked);
    }
    // An empty list is set as well, which removes the mark from a row that was heard before.
    _layout.setFormats(formats);
}

// Three lines of 25.28 give 75.84, rounded up to 76, plus 12 of padding and the gap of 10: 98.
// Rounding up keeps the last line from being cut.
int JournalTranscriptRow::heightForWidth(int width) const
{
    // A row not placed yet is asked at no width: one line stands in, nothing is broken.
    if (textWidth(width) < kNarrowestText)
        return sizeHint().height();
    layOut(textWidth(width));
    return int(std::ceil(_textHeight)) + 2 * kRowPadding + kRowGap;
}

// The layout asks heightForWidth at the real width; a hint needs no text laid out.
QSize JournalTranscriptRow::sizeHint() const
{
    // Narrow, so that a layout measuring its hint (at the hint's width) breaks no text: the column sets the width.
    return {100, int(std::ceil(fontPixelSize(_body) * kBodyLineHeight)) + 2 * kRowPadding + kRowGap};
}

// Breaking the lines here leaves paintEvent with a finished layout for the new width.
void JournalTranscriptRow::resizeEvent(QResizeEvent *)
{
    if (textWidth(width()) >= kNarrowestText)
        layOut(textWidth(width()));
}

void JournalTranscriptRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The gap under the row is left out of the face, so the backgrounds of neighbouring rows don't
    // touch. A tap on the gap still belongs to this row.
    const QRectF face = QRectF(rect()).adjusted(0, 0, 0, -kRowGap);
    // Being heard wins over being pressed, so a press on the playing row doesn't change its
    // background.
    if (_heard) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(AppColors::primary(), 0.10));
        painter.drawRoundedRect(face, 10, 10);
    } else if (isPressed()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(AppColors::primary(), 0.06));
        painter.drawRoundedRect(face, 10, 10);
    }
    double left = kRowPadding;
    if (_timed) {
        const QColor tone = _heard || isTappable() ? AppColors::primary() : AppColors::textMuted();
        // Centres the 16 high time line in the first line of text, whatever the reading size: a 16
        // pixel font gives 6 + (25.28 - 16) / 2 = 10.64.
        const double lineTop = kRowPadding + (fontPixelSize(_body) * kBodyLineHeight - 16) / 2;
        // The icon uses part of the time column and does not widen it. On a tappable row the time
        // runs from 22 to 54, on any other timed row from 6 to 54, and the text starts at 62 in
        // both, so the rows line up.
        double x = left;
        if (isTappable()) {
            paintIcon(painter, QRectF(x, lineTop, 14, 16), _heard ? QStringLiteral("graphic_eq") : QStringLiteral("play_arrow"),
                      std::nullopt, tone, 14);
            x += 16;
        }
        // Figures of equal width keep the column's times aligned from row to row.
        const QRectF time(x, lineTop, left + kTimeColumn - x, 16);
        painter.save();
        painter.setClipRect(time, Qt::IntersectClip);
        drawEqualWidthFigures(painter, time, _block.timestampLabel(), transcriptTimeFont(), tone);
        painter.restore();
        left += kTimeColumn + kTimeGap;
    }
    // Needed here too, since setHeard may have dropped the layout and resizeEvent skips narrow
    // widths. When the width is already laid out this costs only a comparison.
    layOut(textWidth(width()));
    painter.setPen(_heard ? AppColors::text() : AppColors::textSecondary());
    _layout.draw(&painter, QPointF(left, kRowPadding));
}

TranscriptFollowPill::TranscriptFollowPill(std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent)
{
    setObjectName(QStringLiteral("TranscriptFollowPill"));
    setAccessibleName(QStringLiteral("Jump to playing"));
    resize(sizeHint());
}

QSize TranscriptFollowPill::sizeHint() const
{
    // The width is the text plus the icon of 15, the gap of 6, inner padding of 14 on each side
    // and 10 outside on each side. The height is a pill of 34 with 16 around it. The outer part is
    // room for the shadow and must match the margins that paintEvent takes off.
    return {int(std::ceil(kitTextAdvance(QStringLiteral("Jump to playing"), kitFont(13, 600)))) + 15 + 6 + 28 + 20, 34 + 16};
}

void TranscriptFollowPill::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // More room is left below than above because the shadow is shifted 3 downwards and would
    // otherwise be cut off at the widget's edge.
    const QRectF pill = QRectF(rect()).adjusted(10, 4, -10, -12);
    paintBoxShadows(painter, pill, CornerRadii::all(pill.height() / 2), {BoxShadow{QColor(0, 0, 0, 56), {0, 3}, 10, 0}});
    painter.setBrush(isPressed() ? lerpColor(AppColors::surface(), AppColors::primary(), 0.08) : AppColors::surface());
    painter.setPen(QPen(AppColors::primary(), 1));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    const QRectF icon(pill.left() + 14, pill.center().y() - 7.5, 15, 15);
    paintIcon(painter, icon, QStringLiteral("graphic_eq"), std::nullopt, AppColors::primary(), 15);
    painter.setFont(kitFont(13, 600));
    painter.setPen(AppColors::primary());
    painter.drawText(QRectF(icon.right() + 6, pill.top(), pill.right() - icon.right() - 6, pill.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QStringLiteral("Jump to playing"));
}

// Builds a row for each block in order, so a row's index equals its block's index; the cursor, the
// tap action and _rows all depend on that.
JournalTranscriptBody::JournalTranscriptBody(const QList<JournalTranscriptBlock> &blocks, QFont body, Actions actions,
                                             QWidget *parent)
    : QWidget(parent), _actions(std::move(actions))
{
    setObjectName(QStringLiteral("JournalTranscriptBody"));
    // One block with a start time is enough to give all rows the time column, which keeps their
    // text aligned when some blocks have none.
    const bool timed = std::any_of(blocks.begin(), blocks.end(), [](const auto &block) { return block.startSec.has_value(); });
    QList<LetterAnchorRef> anchors;
    QList<QWidget *> children;
    for (int i = 0; i < blocks.size(); ++i) {
        // A block without a start time, or a body without a play action, gets an empty function
        // and so no tap. Otherwise the row passes on its index, not the time.
        std::function<void()> tap;
        if (_actions.play && blocks[i].startSec)
            tap = [this, i] { _actions.play(i); };
        auto *row = new JournalTranscriptRow(blocks[i], body, timed, std::move(tap));
        _rows.append(row);
        anchors.append({.target = row, .label = transcriptContentsLabel(blocks[i], i, timed), .emphasizeLead = true});
        children.append(row);
    }
    _reader = new JournalReaderScroll(anchors, children, QMargins(20, 8, 20, 84), this);
    auto *column = flushColumn(this);
    column->addWidget(_reader);
    // The filter watches the bar and the viewport because these receive the presses and touches,
    // not the body. The viewport must accept touch events explicitly, or Qt delivers touches to it
    // only as mouse events.
    _reader->scrollArea()->verticalScrollBar()->installEventFilter(this);
    _reader->scrollArea()->viewport()->installEventFilter(this);
    _reader->scrollArea()->viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    // The pill is a direct child of the body outside its layout, so it floats over the list and
    // does not scroll with it.
    _pill = new TranscriptFollowPill([this] {
        if (_actions.resume)
            _actions.resume();
    }, this);
    _pill->hide();
}

bool JournalTranscriptBody::eventFilter(QObject *watched, QEvent *event)
{
    // Only the user's own hand stops following: pressing the scroll bar or a
    // touch on the list. The wheel and our own scrolls never do.
    const QEvent::Type type = event->type();
    const bool bar = watched == _reader->scrollArea()->verticalScrollBar() && type == QEvent::MouseButtonPress;
    const bool touch = watched == _reader->scrollArea()->viewport()
                       && (type == QEvent::TouchBegin || type == QEvent::TouchUpdate);
    // A single touch can call this many times, once for each update, so the action has to tolerate
    // repeats.
    if ((bar || touch) && _actions.dragged)
        _actions.dragged();
    // The event is only observed. Returning true would keep the scroll bar and the list from
    // handling it.
    return false;
}

// Moves the mark from the last shown row to the cursor's row. Going from block 3 to 4 clears row 3
// and marks row 4; staying on 4 with a new second only updates row 4. Indexes are checked against
// the rows, and a cursor without a block leaves no row marked.
void JournalTranscriptBody::showCursor(const TranscriptCursor &cursor)
{
    if (_shownBlock && *_shownBlock < _rows.size() && _shownBlock != cursor.block)
        _rows[*_shownBlock]->setHeard(false, std::nullopt);
    if (cursor.block && *cursor.block < _rows.size())
        _rows[*cursor.block]->setHeard(true, cursor.second);
    _shownBlock = cursor.block;
    // The pill appears only when there is a playing block to jump to and the list is not following
    // it.
    _pill->setVisible(cursor.block.has_value() && !cursor.following);
    // isVisible is also false while a parent is hidden, so resizeEvent places the pill too,
    // whether it is shown or not.
    if (_pill->isVisible()) {
        placePill();
        _pill->raise();
    }
}

void JournalTranscriptBody::resizeEvent(QResizeEvent *) { placePill(); }

void JournalTranscriptBody::placePill()
{
    const QSize size = _pill->sizeHint();
    // The 4 taken off is the pill's transparent top margin, so the widget sits at y 2 and the
    // visible shape at kPillTop, 6.
    _pill->setGeometry((width() - size.width()) / 2, kPillTop - 4, size.width(), size.height());
}

JournalTranscriptView::JournalTranscriptView(JournalEntry entry, QPointer<HymnAudioPlaybackStore> player,
                                             QPointer<ReadingPreferencesStore> reading, QWidget *parent)
    : QWidget(parent), _entry(std::move(entry)), _reading(std::move(reading))
{
    setObjectName(QStringLiteral("JournalTranscriptView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // An entry without a recording keeps a null player and follows no signal, so position() has no
    // value for it.
    if (hasRecording() && player) {
        _player = player;
        connect(_player, &HymnAudioPlaybackStore::changed, this, &JournalTranscriptView::follow);
    }
    build();
}

// Any kind but a video counts as recorded once its source is more than spaces. videoLink accepts
// only the video kind, so at most one of the two holds for an entry.
bool JournalTranscriptView::hasRecording() const
{
    return _entry.kind != JournalEntryKind::youtube && !_entry.sourceUrl.value_or(QString()).trimmed().isEmpty();
}

std::optional<QString> JournalTranscriptView::videoLink() const
{
    const QString link = _entry.sourceUrl.value_or(QString()).trimmed();
    if (_entry.kind != JournalEntryKind::youtube || link.isEmpty())
        return std::nullopt;
    return link;
}

// The entry is stored every time, but the widgets are rebuilt only when the transcript, its
// timings or the source differ. Other changes keep the rows and the scroll position.
void JournalTranscriptView::setEntry(const JournalEntry &entry)
{
    const bool same = entry.transcript == _entry.transcript && entry.timedTranscript == _entry.timedTranscript
                      && entry.sourceUrl == _entry.sourceUrl;
    _entry = entry;
    if (!same)
        build();
}

// Discards the shown content and builds the play bar and the rows anew. The pointers to the old
// bar and body are cleared first, because the branches below set them only when they apply:
// without blocks _body stays null, and the code that uses it tests for that.
void JournalTranscriptView::build()
{
    const int focus = focusPlaceWithin(_content);
    hideAndDeleteLater(_content);
    _content = new QWidget;
    auto *column = flushColumn(_content, 0);
    _playBar = nullptr;
    _body = nullptr;
    _blocks = buildJournalTranscriptBlocks(_entry.transcript, _entry.timedTranscript);
    if (hasRecording() && _player) {
        _playBar = new JournalAudioPlayBar(_entry, *_player);
        auto *barRow = new QVBoxLayout;
        barRow->setContentsMargins(16, 4, 16, 4);
        barRow->addWidget(_playBar);
        column->addLayout(barRow);
    }
    if (_blocks.isEmpty()) {
        auto *empty = new KitText(kJournalNoTranscript,
                                  {.font = kitFont(15), .colour = &AppColors::textSecondary, .alignment = Qt::AlignCenter});
        empty->setObjectName(QStringLiteral("journal-transcript-empty"));
        column->addWidget(empty, 1);
    } else {
        QPointer<JournalTranscriptView> self(this);
        JournalTranscriptBody::Actions actions;
        // Without a recording or a video link there is nothing to play, so the action stays unset
        // and the rows take no taps even when they have times.
        if (hasRecording() || videoLink())
            actions.play = [self](int block) {
                if (self)
                    self->playFrom(block);
            };
        actions.resume = [self] {
            if (self)
                self->resumeFollowing();
        };
        actions.dragged = [self] {
            // Only the first press or touch changes the state and updates the rows. The repeats
            // that follow find following already off.
            if (self && self->_cursor.following) {
                self->_cursor.following = false;
                self->showCursor();
            }
        };
        QFont body = journalReadingFont(_reading.data(), 1.0);
        _body = new JournalTranscriptBody(_blocks, body, std::move(actions));
        column->addWidget(_body, 1);
    }
    layout()->addWidget(_content);
    showNowWithFocus(_content, focus);
    // The new rows start unmarked and the old index may mean another block, so the cursor is
    // advanced over the new blocks before the body shows it. Nothing is scrolled here.
    _cursor.advance(_blocks, position());
    if (_body)
        _body->showCursor(_cursor);
}

// The second being played, or none when the player is gone or holds another entry's track, so this
// transcript doesn't follow someone else's audio. The division drops the fraction: a count of
// 42900 gives 42.
std::optional<qint64> JournalTranscriptView::position() const
{
    if (!hasRecording() || !_player)
        return std::nullopt;
    const std::optional<HymnTrack> &track = _player->currentTrack();
    if (!track || track->id != journalTrackId(_entry.id))
        return std::nullopt;
    return qint64(_player->position().count() / 1000);
}

// Runs on every change the player reports. The rows are updated when the cursor's shown state or
// block changes, but the list scrolls only for a new block, so it stays still while the marked
// words advance within one.
void JournalTranscriptView::follow()
{
    const TranscriptMove move = _cursor.advance(_blocks, position());
    if (move.shownChanged || move.blockChanged)
        showCursor();
    if (move.blockChanged)
        followActiveBlock();
}

void JournalTranscriptView::showCursor()
{
    ++_rebuilds;
    if (_body)
        _body->showCursor(_cursor);
}

void JournalTranscriptView::followActiveBlock()
{
    // The index is checked against the rows because the cursor and the body are replaced at
    // different moments during a build.
    if (!_cursor.following || !_cursor.block || !_body || *_cursor.block >= _body->rows().size())
        return;
    // A rebuild can discard the row before the timer fires, so the row is guarded separately from
    // the view.
    QPointer<JournalTranscriptRow> row(_body->rows()[*_cursor.block]);
    QPointer<JournalTranscriptView> self(this);
    // After the frame that shows the highlight; skipped if following stopped meanwhile.
    QTimer::singleShot(0, this, [self, row] {
        if (self && row && self->_cursor.following)
            revealTranscriptBlock(row);
    });
}

// Following has to be switched on first: showCursor then hides the pill, and followActiveBlock
// returns at once without it.
void JournalTranscriptView::resumeFollowing()
{
    _cursor.following = true;
    showCursor();
    followActiveBlock();
}

// Ignores an index outside the blocks and a block without a start time. Playing from a block also
// turns following back on, so the list moves with the audio again after the user had scrolled
// away.
void JournalTranscriptView::playFrom(int block)
{
    if (block < 0 || block >= _blocks.size() || !_blocks[block].startSec)
        return;
    if (!_cursor.following) {
        _cursor.following = true;
        showCursor();
    }
    // The entry is passed only when it has a recording; otherwise the empty value sends the task
    // on to the video link. The task is detached, so nothing here waits for playback to start, and
    // failures are reported by the task itself.
    const std::optional<JournalEntry> recorded = hasRecording() ? std::optional<JournalEntry>(_entry) : std::nullopt;
    startDetached(playJournalTranscriptFrom(recorded, this, *_blocks[block].startSec, _player, videoLink()));
}

} // namespace lectorio
