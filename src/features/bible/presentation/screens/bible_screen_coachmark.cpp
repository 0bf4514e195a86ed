/*
 * Lays a coachmark over the window with its hole around verse 1, and keeps that hole in place
 * until the reader interacts. A tick on a fitting chapter queues a measurement, which either jumps
 * the text and retries or creates the overlay. From then on ticks, scrolls and resizes measure
 * again, and Escape, a tap through the hole or a reported interaction ends it. _eligible, _pending
 * and _entry together ensure that one measurement is queued at a time and one overlay exists at
 * most.
 */
#include "features/bible/presentation/screens/bible_screen_coachmark.h"

#include "features/reader_core/application/bible_coachmark_flag.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "features/bible/presentation/widgets/coachmark/bible_word_verse_coachmark.h"
#include "features/bible/presentation/widgets/coachmark/coachmark_geometry.h"
#include "features/bible/presentation/widgets/prose_chapter_view.h"
#include "features/bible/presentation/widgets/verse_flow_view.h"
#include "shared/widgets/shell/app_root_overlay.h"
#include "theme/app_colors.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

namespace lectorio {
namespace {

// Stands in for the verses section's top, in host coordinates, while that section is not laid out.
constexpr double kCoachCeilingWithoutSection = 56.0;

// Keys that move the focus to a control or use the focused one.
bool coveredControlKey(int key)
{
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Space || key == Qt::Key_Return
        || key == Qt::Key_Enter;
}

// Height is not tested here; ceiling() checks it separately.
bool coachAnchorLaidOut(const QWidget *widget) { return widget && widget->isVisible() && widget->width() > 0; }

// Press and release at a point of the reader, as a tap there would give.
void tapReaderAt(QWidget *target, QPointF local, QPointF global)
{
    QPointer<QWidget> alive(target);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    // Handling the press may delete the target, so the release is sent only if it still exists.
    if (!alive)
        return;
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

} // namespace

ReaderCoachmark::ReaderCoachmark(BibleScreen &screen, std::function<bool()> interactionStarted)
    : QObject(&screen), _screen(screen), _interactionStarted(std::move(interactionStarted)),
      _eligible(!BibleCoachmarkFlag::isSeen())
{
    screen.installEventFilter(this);
    connect(screen.scrollView(), &ReaderScrollView::offsetChanged, this, [this] {
        if (isShown())
            _afterFrame([this] { _remeasure(); });
    });
}

// The overlay is created as a child of the host layer, not of this object, so it must be deleted
// here. If the window removed it first, the guarded pointer is null and the delete does nothing.
ReaderCoachmark::~ReaderCoachmark() { delete _entry; }

QWidget *ReaderCoachmark::host() const
{
    QWidget *window = _screen.window();
    if (auto *overlay = window->findChild<AppRootOverlay *>())
        return overlay->topLayer();
    return window;
}

// A zero timer runs the step on a later turn of the event loop, and not at all if this object is
// destroyed before then.
void ReaderCoachmark::_afterFrame(std::function<void()> step) { QTimer::singleShot(0, this, std::move(step)); }

void ReaderCoachmark::tick(const Shown &shown)
{
    if (!isShown()) {
        const bool genesisOne = shown.bookId == QStringLiteral("genesis") && shown.chapter == 1;
        // _pending stops several ticks before the measurement from queuing it more than once. A
        // chapter opened at a target verse does not start the coachmark.
        if (genesisOne && !shown.targetVerse && shown.versesReady && _eligible && !_pending) {
            _pending = true;
            _afterFrame([this] { _measureAndShow(); });
        }
        return;
    }
    // Dismissal comes first; once the overlay is gone, _remeasure returns at once.
    _afterFrame([this] {
        _dismissIfInteracted();
        _remeasure();
    });
}

void ReaderCoachmark::_measureAndShow()
{
    // Cleared before the checks, so that a later tick can start again if the screen happens to be
    // hidden now. The conditions are tested anew because they may have changed since the step was
    // queued.
    _pending = false;
    if (!_screen.isVisible() || isShown() || !_eligible)
        return;
    QWidget *layer = host();
    const QSizeF screen = layer->size();
    const double top = ceiling();
    // After a jump the old geometry no longer holds, so the hole is measured on the next try, and
    // the jump uses up one attempt.
    if (_scrollAnchorIntoView(screen, top)) {
        _retry();
        return;
    }
    const std::optional<QRectF> hole = holeRect();
    if (!hole) {
        _retry();
        return;
    }
    _entry = new BibleWordVerseCoachmark(*hole, AppColors::primary(), layer);
    connect(_entry, &BibleWordVerseCoachmark::holeTapped, this, &ReaderCoachmark::_tapThrough);
    _eligible = false;
    _entry->show();
    _entry->raise();
    // Escape (and Close, which sends it) ends it wherever the focus is.
    qApp->installEventFilter(this);
}

void ReaderCoachmark::_retry()
{
    // The count is never reset, so all tries of this object share it. Giving up clears _eligible
    // but does not mark the coachmark as seen.
    if (_attempts++ >= kRetries) {
        _eligible = false;
        return;
    }
    _pending = true;
    _afterFrame([this] { _measureAndShow(); });
}

std::optional<ReaderCoachmark::Anchor> ReaderCoachmark::_anchor(int verse) const
{
    const ReaderScrollView *scroll = _screen.scrollView();
    const std::optional<int> row = scroll->rowOfVerse(1, verse);
    QWidget *widget = row ? scroll->rowWidget(*row) : nullptr;
    if (!coachAnchorLaidOut(widget))
        return std::nullopt;
    // A row that is not prose belongs to the verse as a whole, so no item index is given. In
    // prose, the verse is found by its anchor item within one of the runs.
    auto *prose = qobject_cast<ProseChapterView *>(widget);
    if (!prose)
        return Anchor{widget, std::nullopt};
    for (int run = 0; run < prose->runCount(); ++run) {
        VerseFlowView *flow = prose->run(run);
        const QList<VerseFlowItem> &items = flow->items();
        for (qsizetype i = 0; i < items.size(); ++i)
            if (items.at(i).kind == VerseFlowItemKind::anchor && items.at(i).verse == verse)
                return coachAnchorLaidOut(flow) ? std::optional(Anchor{flow, int(i)}) : std::nullopt;
    }
    return std::nullopt;
}

QRectF ReaderCoachmark::_inHost(const QWidget *widget) const
{
    const QWidget *layer = host();
    // Going through global coordinates works although the widget and the host layer need not be
    // ancestors of each other.
    return QRectF(layer->mapFromGlobal(widget->mapToGlobal(QPoint(0, 0))), QSizeF(widget->size()));
}

double ReaderCoachmark::ceiling() const
{
    const QWidget *section = _screen.versesSection();
    if (!coachAnchorLaidOut(section) || section->height() <= 0)
        return kCoachCeilingWithoutSection;
    return _inHost(section).top();
}

std::optional<QRectF> ReaderCoachmark::holeRect() const
{
    const std::optional<Anchor> first = _anchor(1);
    if (!first)
        return std::nullopt;
    const QSizeF screen = host()->size();
    const QRectF box = _inHost(first->box);
    if (!first->item)
        return tileCoachmarkHole(box, screen, ceiling());
    // Item indexes compare only within one flow. With verse 1 at item 0 and verse 2 at item 14 of
    // the same flow, end is 14; if verse 2 starts in another flow, end stays empty.
    std::optional<int> end;
    if (const std::optional<Anchor> second = _anchor(2); second && second->box == first->box)
        end = second->item;
    const auto *flow = static_cast<const VerseFlowView *>(first->box);
    QList<QRectF> drawn = flow->flowGeometry().items;
    // The run is measured before the numeral joins the list, so the indexes refer to flow items
    // alone.
    const std::optional<QRectF> run = verseRunRect(drawn, *first->item, end);
    if (!run)
        return std::nullopt;
    if (const std::optional<QRectF> &numeral = flow->flowGeometry().numeral)
        drawn.append(*numeral);
    return proseCoachmarkHole(box, wholeLinesOf(drawn, *run), screen, ceiling());
}

// Returns true only if it jumped, which tells the caller to wait before measuring.
bool ReaderCoachmark::_scrollAnchorIntoView(const QSizeF &screen, double ceiling)
{
    if (const std::optional<Anchor> first = _anchor(1)) {
        double top = _inHost(first->box).top();
        if (first->item)
            top += static_cast<const VerseFlowView *>(first->box)->flowGeometry().items.value(*first->item).top();
        // On a host 800 high with a ceiling of 100, a top from 100 up to but not including 440
        // (0.55 × 800) is left where it is.
        if (top >= ceiling && top < kAnchorBand * screen.height())
            return false;
    }
    ReaderScrollView *scroll = _screen.scrollView();
    if (!scroll->verseTop(1, 1))
        return false;
    scroll->jumpTo(scroll->revealOffsetOfVerse(1, 1));
    return true;
}

void ReaderCoachmark::_dismissIfInteracted()
{
    if (isShown() && (_tapped || (_interactionStarted && _interactionStarted())))
        _dismiss();
}

void ReaderCoachmark::_remeasure()
{
    if (!isShown())
        return;
    // When verse 1 cannot be measured, the last hole stays; the colour is refreshed regardless.
    if (const std::optional<QRectF> hole = holeRect())
        _entry->setHole(*hole);
    _entry->setColor(AppColors::primary());
}

void ReaderCoachmark::_dismiss()
{
    // The application-wide filter is needed only while the overlay shows. Deleting the overlay
    // also nulls _entry, so isShown() turns false at once.
    qApp->removeEventFilter(this);
    delete _entry;
    _eligible = false;
    BibleCoachmarkFlag::markSeen();
}

void ReaderCoachmark::_tapThrough(QPointF point)
{
    const QPointF global = host()->mapToGlobal(point);
    const QPoint local = _screen.mapFromGlobal(global.toPoint());
    // The search starts from the screen, so it finds the reader's widget and not the overlay above
    // it. Where no child lies at the point, the screen itself takes the tap.
    QWidget *target = _screen.childAt(local);
    if (!target)
        target = &_screen;
    tapReaderAt(target, target->mapFromGlobal(global), global);
    _tapped = true;
    // This runs inside the overlay's own signal, so deleting the overlay waits until the signal
    // has returned.
    _afterFrame([this] { _dismissIfInteracted(); });
}

bool ReaderCoachmark::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && isShown()) {
        auto *widget = qobject_cast<QWidget *>(watched);
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Installed on the application, the filter sees keys for every window; those of other
        // windows pass untouched.
        if (widget && widget->window() == _screen.window()) {
            if (key == Qt::Key_Escape) {
                _dismiss();
                return true;
            }
            // While it shows, the controls it covers are out of reach of the keys as of the mouse.
            if (coveredControlKey(key) && _entry->isVisible())
                return true;
        }
    }
    // While the overlay shows, the screen's events arrive twice, through the application's filter
    // and the screen's own, so the actions here must bear repeating.
    if (watched == &_screen && isShown()) {
        if (event->type() == QEvent::Resize)
            _afterFrame([this] { _remeasure(); });
        // Another page in front: the coachmark waits with the reader.
        else if (event->type() == QEvent::Hide)
            _entry->hide();
        else if (event->type() == QEvent::Show)
            _entry->show();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace lectorio
