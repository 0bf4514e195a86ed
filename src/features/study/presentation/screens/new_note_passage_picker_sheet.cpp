/*
 * Leads the user from book to chapter to verses and closes with a stored value, a newly saved one
 * or none. A step change first updates the state, then buildBody swaps the body widget and
 * buildPrimaryAction relabels the button, so both calls must follow it. The book index and
 * chapters not yet read load in detached coroutines, which check that the sheet still exists
 * before they touch it again. While a save runs, the busy flag blocks going back, tapping verses
 * and saving again, but not the close button.
 */
#include "features/study/presentation/screens/new_note_passage_picker_sheet.h"

#include "features/study/presentation/screens/new_note_passage_picker_grids.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/sheets/modal_overlay.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

constexpr int kPrimaryInset = 16;
constexpr int kLeadingSpace = 32;
const QString kSaveFailed = QStringLiteral("Couldn't save this study.");

QString stepTitle(PassagePickerStep step)
{
    switch (step) {
    case PassagePickerStep::book:
        return QStringLiteral("Pick a book");
    case PassagePickerStep::chapter:
        return QStringLiteral("Pick a chapter");
    case PassagePickerStep::verses:
        break;
    }
    return QStringLiteral("Pick verses");
}

QWidget *centred(QWidget *child)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(16, 0, 16, 88);
    layout->addWidget(child, 1, Qt::AlignCenter);
    return box;
}

} // namespace

// The button paints itself and animates its own busy ring. The timer is only set up here; present
// starts and stops it.
NewNotePickerPrimaryButton::NewNotePickerPrimaryButton(std::function<void()> onPress, QWidget *parent)
    : TapSurface(std::move(onPress), parent), _spinner(new QTimer(this))
{
    setFixedHeight(kHeight);
    _spinner->setInterval(16);
    connect(_spinner, &QTimer::timeout, this, [this] {
        // Each tick adds 0.03 of a turn, so at 16 ms a full turn takes about 34 ticks, a little
        // over half a second. fmod keeps the value below 1.
        _spin = std::fmod(_spin + 0.03, 1.0);
        update();
    });
}

// Sets the whole look in one call, so tapping, semantics and the spinner cannot drift apart. A
// busy button is not tappable even when enabled. The label still goes to the semantics then,
// although only the ring is painted.
void NewNotePickerPrimaryButton::present(QString label, bool filled, bool enabled, bool busy)
{
    _label = std::move(label);
    _filled = filled;
    _enabled = enabled;
    _busy = busy;
    setTappable(enabled && !busy);
    setSemantics(this, _label, enabled && !busy);
    if (busy)
        _spinner->start();
    else
        _spinner->stop();
    update();
}

void NewNotePickerPrimaryButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The inset of half a pixel centres the 1 pixel border on whole pixels, so it is drawn sharp
    // and not cut off at the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = roundedPath(box, CornerRadii::all(14));
    painter.fillPath(shape, _filled ? AppColors::primary() : AppColors::surface());
    if (!_filled) {
        painter.setPen(QPen(AppColors::border(), 1));
        painter.drawPath(shape);
    }
    if (isPressed())
        painter.fillPath(shape, withAlpha(AppColors::text(), 0.08));
    const QColor ink = _filled ? AppColors::background() : AppColors::textMuted();
    if (_busy) {
        const QRectF ring(width() / 2.0 - 10, height() / 2.0 - 10, 20, 20);
        painter.setPen(QPen(ink, 2.4, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise. The negative start
        // makes the ring turn clockwise: a _spin of 0.25 gives -1440, or -90 degrees. The span of
        // 270 leaves a quarter open.
        painter.drawArc(ring, int(-_spin * 360 * 16), 270 * 16);
        return;
    }
    const QFont font = kitFont(15, 700);
    painter.setFont(font);
    painter.setPen(ink);
    const QRectF text = box.adjusted(16, 0, -16, 0);
    // A long label is shortened with an ellipsis to fit. A button 300 wide leaves 267 for the
    // text: 299 after the half-pixel insets, less 16 on each side.
    painter.drawText(text, Qt::AlignCenter, QFontMetricsF(font).elidedText(_label, Qt::ElideRight, text.width()));
}

PassagePickerSheet::PassagePickerSheet(PassagePickerConfig config, BibleJsonService &text, Close close, QWidget *parent)
    : QWidget(parent), _config(std::move(config)), _text(text), _close(std::move(close))
{
    setObjectName(QStringLiteral("PassagePickerSheet"));
    _column = flushColumn(this, 8);
    buildHeader();
    // The button must exist before buildBody, which raises it. It is a child of the sheet but not
    // in the column layout, so it floats over the body and placePrimary sets its position.
    _primary = new NewNotePickerPrimaryButton([this] { onPrimary(); }, this);
    // The index state is settled before the first buildBody, so a translation already loaded shows
    // its books without a loading ring.
    if (_text.isBibleLoaded(_config.translationId))
        _index = IndexState::ready;
    else
        startDetached(ensureBibleLoaded(this, _config.translationId));
    buildBody();
    buildPrimaryAction();
}

void PassagePickerSheet::buildHeader()
{
    _header = new QWidget;
    auto *row = paddedRow(_header, QMargins(12, 0, 12, 4), 8);
    auto *spacer = new QWidget;
    // buildBody finds the spacer by this name and uses the result unchecked, so both strings must
    // stay the same.
    spacer->setObjectName(QStringLiteral("PassagePickerLeadingSpace"));
    spacer->setFixedSize(kLeadingSpace, kLeadingSpace);
    _back = new RoundIconButton(QStringLiteral("arrow_back"), 22, 40, QStringLiteral("Back"), true, [this] { onBack(); });
    row->addWidget(spacer, 0, Qt::AlignVCenter);
    row->addWidget(_back, 0, Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    _title = new KitText(stepTitle(_step), {.font = kitFont(18, 700), .wrap = false, .alignment = Qt::AlignCenter});
    _crumb = new KitText(QString(), {.font = kitFont(13, 600), .colour = &AppColors::primary, .wrap = false,
                                     .alignment = Qt::AlignCenter});
    titles->addWidget(_title);
    titles->addWidget(_crumb);
    row->addLayout(titles, 1);
    _closeButton = new RoundIconButton(QStringLiteral("close"), 22, 40, QStringLiteral("Close"), true, [this] {
        if (_close)
            _close(std::nullopt);
    });
    row->addWidget(_closeButton, 0, Qt::AlignVCenter);
    _column->addWidget(_header);
}

QString PassagePickerSheet::title() const { return _title->text(); }
QString PassagePickerSheet::crumb() const { return _crumb->text(); }

QString PassagePickerSheet::label() const
{
    return formatPassageRangeLabel(_bookName, _chapter, _selection.first, _selection.last);
}

// Recreates the body for the current step and refreshes the header. The old body's own state is
// lost, so changes within a step, such as a verse tap, avoid this call.
void PassagePickerSheet::buildBody()
{
    const bool atBook = _step == PassagePickerStep::book;
    _back->setVisible(!atBook);
    // Exactly one of the spacer and the back button is visible, so the title row has something on
    // its left at each step.
    _header->findChild<QWidget *>(QStringLiteral("PassagePickerLeadingSpace"))->setVisible(atBook);
    _title->setText(stepTitle(_step));
    const QString crumb = passagePickerCrumb(_bookName, _chapter, _selection.first, _selection.last);
    _crumb->setText(crumb);
    _crumb->setVisible(!crumb.isEmpty());

    QWidget *body = nullptr;
    switch (_step) {
    case PassagePickerStep::book:
        if (_index == IndexState::loading)
            body = centred(new LoadingRing);
        else if (_index == IndexState::failed)
            body = centred(new KitText(QStringLiteral("Could not load the books of this translation."),
                                       {.font = kitFont(14), .colour = &AppColors::textMuted,
                                        .alignment = Qt::AlignCenter}));
        else
            body = new NewNotePickerBookList(
                _text.getBibleIndex(_config.translationId).books,
                [this](const QString &id, const QString &name, int count) { onPickBook(id, name, count); });
        break;
    case PassagePickerStep::chapter:
        // A missing chapter count gives an empty grid. _chapter is still set when the user comes
        // back from the verses, so the chapter left is marked.
        body = new NewNotePickerChapterGrid(_chapterCount.value_or(0), _chapter, [this](int chapter) {
            onPickChapter(chapter);
        });
        break;
    case PassagePickerStep::verses:
        body = new NewNotePickerVerseStep(_verses, _selection, [this](int verse) { onTapVerse(verse); },
                                          _config.topics);
        break;
    }
    // This can run from a tap on a chip inside the old body, so that widget must not be destroyed
    // on the spot. _body changes only after the swap, since the helper needs the old pointer.
    replaceLayoutWidget(*_column, _body, body, 1);
    _body = body;
    // A newly added sibling is stacked on top, so the button has to be raised again after each
    // swap.
    _primary->raise();
}

// Needs a book, a chapter and a first verse; without them, or without a resolver, nothing counts
// as stored. A selection with no last verse is a single verse: first 16 alone is looked up as 16
// to 16.
std::optional<QString> PassagePickerSheet::existingValue() const
{
    if (!_config.resolveExisting || !_bookId || !_chapter || !_selection.first)
        return std::nullopt;
    return _config.resolveExisting(*_bookId, *_chapter, *_selection.first, _selection.last.value_or(*_selection.first));
}

// Derives label and state from the step, the selection and the store lookup. It has to run after a
// change to any of these or to _busy, or the button would show an outdated action.
void PassagePickerSheet::buildPrimaryAction()
{
    // Return picks the verses chosen; on the way there it does not cancel.
    markDefaultAction(_primary, _step == PassagePickerStep::verses);
    if (_step != PassagePickerStep::verses) {
        _primary->present(QStringLiteral("Cancel"), true, true, false);
        return;
    }
    if (_selection.isEmpty()) {
        _primary->present(_config.primaryLabel, false, false, false);
        return;
    }
    if (existingValue())
        _primary->present(QStringLiteral("Edit \u00B7 ") + label() + QStringLiteral(" (Already stored)"), true, true, _busy);
    else
        _primary->present(_config.primaryLabel + QStringLiteral(" \u00B7 ") + label(), true, true, _busy);
}

// Tests the same cases in the same order as buildPrimaryAction, so a tap does what the label says.
// The stored value is looked up again here, so the decision rests on the store as it is at the
// tap.
void PassagePickerSheet::onPrimary()
{
    if (_busy)
        return;
    if (_step != PassagePickerStep::verses) {
        if (_close)
            _close(std::nullopt);
        return;
    }
    if (_selection.isEmpty())
        return;
    if (const std::optional<QString> stored = existingValue()) {
        if (_close)
            _close(QVariant(*stored));
        return;
    }
    startDetached(save(this));
}

// Static with a weak pointer, because the coroutine can outlive the sheet. A missing save callback
// or an incomplete pick ends it silently, before the busy state is set.
QCoro::Task<> PassagePickerSheet::save(QPointer<PassagePickerSheet> self)
{
    if (!self || !self->_config.save || !self->_bookId || !self->_chapter || !self->_selection.first)
        co_return;
    // Set before the first wait, so a second tap on the button returns early and cannot start
    // another save.
    self->_busy = true;
    self->buildPrimaryAction();
    // The pick is a local kept in the coroutine's frame, so it stays valid through the wait even
    // if the sheet is destroyed.
    const PassagePick pick{.bookId = *self->_bookId,
                           .bookName = self->_bookName.value_or(QString()),
                           .chapter = *self->_chapter,
                           .firstVerse = *self->_selection.first,
                           .lastVerse = self->_selection.last.value_or(*self->_selection.first)};
    QVariant result;
    bool failed = false;
    try {
        result = co_await self->_config.save(pick);
    } catch (const std::exception &error) {
        qWarning().noquote() << "[PassagePicker] save failed:" << error.what();
        // Only noted here; the sheet may be gone by now, and self must be checked before its state
        // is reset.
        failed = true;
    }
    // The close button still works during a save, so the sheet can vanish meanwhile. The result is
    // then dropped, but nothing already saved is undone.
    if (!self)
        co_return;
    if (failed) {
        // The sheet stays, so the pick is not lost; the user may try again.
        self->_busy = false;
        self->buildPrimaryAction();
        startDetached(showSnackBar(self.data(), kSaveFailed));
        co_return;
    }
    // A null variant from the callback becomes an empty result. _busy stays set, so the button
    // cannot start a second save while the sheet is closing.
    if (self->_close)
        self->_close(result.isNull() ? std::nullopt : std::optional<QVariant>(result));
}

void PassagePickerSheet::onPickBook(const QString &id, const QString &name, int chapterCount)
{
    _bookId = id;
    _bookName = name;
    _chapterCount = chapterCount;
    _step = PassagePickerStep::chapter;
    buildBody();
    buildPrimaryAction();
}

void PassagePickerSheet::onPickChapter(int chapter)
{
    _chapter = chapter;
    // Verse numbers belong to one chapter, so the old selection and verses are cleared before the
    // new chapter is shown.
    _selection = {};
    _step = PassagePickerStep::verses;
    _verses = {};
    // Marks loads still running as outdated. If one chapter loads under generation 5, going back
    // makes it 6 and the next pick 7, so the late answer carrying 5 is ignored.
    const quint64 generation = ++_chapterGeneration;
    // Chapters already read come back at once and show without a spinner.
    if (auto ready = _text.getChapterVersesSync(*_bookId, chapter, _config.translationId))
        _verses = {.state = ChapterVersesLoad::State::loaded, .verses = *ready};
    else
        startDetached(loadChapter(this, generation, *_bookId, chapter, _config.translationId));
    buildBody();
    buildPrimaryAction();
}

// Updates the crumb, the verse step and the button in place instead of calling buildBody, so the
// verse step survives each tap.
void PassagePickerSheet::onTapVerse(int verse)
{
    if (_busy)
        return;
    _selection = tapVerse(_selection, verse);
    const QString crumb = passagePickerCrumb(_bookName, _chapter, _selection.first, _selection.last);
    _crumb->setText(crumb);
    _crumb->setVisible(!crumb.isEmpty());
    if (auto *step = qobject_cast<NewNotePickerVerseStep *>(_body))
        step->setSelection(_selection);
    buildPrimaryAction();
}

// Undoes one step. Leaving the verses clears only the selection and keeps the chapter for the grid
// to mark; leaving the chapters clears the chapter and its count.
void PassagePickerSheet::onBack()
{
    if (_busy)
        return;
    if (_step == PassagePickerStep::verses) {
        _selection = {};
        // Without this, a chapter still loading could pass for current after the user has gone
        // back.
        ++_chapterGeneration;
        _step = PassagePickerStep::chapter;
    } else if (_step == PassagePickerStep::chapter) {
        _chapter.reset();
        _chapterCount.reset();
        _step = PassagePickerStep::book;
    }
    buildBody();
    buildPrimaryAction();
}

// The caller must pass a live sheet, as self is used before the first wait. The service is bound
// to a local reference there, so it can be asked after the wait without going through the sheet.
QCoro::Task<> PassagePickerSheet::ensureBibleLoaded(QPointer<PassagePickerSheet> self, QString translationId)
{
    BibleJsonService &text = self->_text;
    bool loaded = false;
    try {
        co_await text.loadBibleData(translationId);
        // Asked again after the load, because a load that ends without an exception does not by
        // itself prove that the translation is there.
        loaded = text.isBibleLoaded(translationId);
    } catch (const std::exception &error) {
        qWarning().noquote() << "[PassagePicker] book list failed:" << error.what();
    }
    if (!self)
        co_return;
    self->_index = loaded ? IndexState::ready : IndexState::failed;
    // Only the book step shows the index, so no other step is rebuilt for it.
    if (self->_step == PassagePickerStep::book)
        self->buildBody();
}

QCoro::Task<> PassagePickerSheet::loadChapter(QPointer<PassagePickerSheet> self, quint64 generation, QString bookId,
                                              int chapter, QString translationId)
{
    BibleJsonService &text = self->_text;
    // Starts as failed and turns to loaded only when verses arrive, so an exception and an empty
    // chapter both show as a failure.
    ChapterVersesLoad load{.state = ChapterVersesLoad::State::failed};
    try {
        load.verses = co_await text.getChapterVerses(bookId, chapter, translationId);
        if (!load.verses.isEmpty())
            load.state = ChapterVersesLoad::State::loaded;
    } catch (const std::exception &error) {
        qWarning().noquote() << "[PassagePicker] chapter failed:" << error.what();
    }
    // The answer counts only if the sheet exists, no newer pick or step back has raised the
    // generation, and the verses are still on screen.
    if (!self || self->_chapterGeneration != generation || self->_step != PassagePickerStep::verses)
        co_return;
    self->_verses = load;
    self->buildBody();
    self->buildPrimaryAction();
}

void PassagePickerSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placePrimary();
}

// No layout manages the button, so each resize must place it again. It keeps 16 from the left,
// right and bottom edges: a sheet 400 wide gives a button 368 wide.
void PassagePickerSheet::placePrimary()
{
    _primary->setGeometry(kPrimaryInset, height() - kPrimaryInset - NewNotePickerPrimaryButton::kHeight,
                          width() - 2 * kPrimaryInset, NewNotePickerPrimaryButton::kHeight);
    _primary->raise();
}

} // namespace lectorio
