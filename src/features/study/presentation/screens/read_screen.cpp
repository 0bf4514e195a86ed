/*
 * Shows the studies as a filterable list that grows while scrolling: a grid of cards in the
 * desktop shell, a single column of swipe rows elsewhere. A filter change passes through
 * applyFilters to refilter, which works out _shown, and then to layoutEntries, which places
 * widgets for the leading _built passages. Those widgets are cached by passage id in _entries, so
 * they survive filtering and paging; a change in the store or a switch between grid and column
 * throws them away. Dialogs and loads run as detached coroutines that hold the screen by QPointer.
 */
#include "features/study/presentation/screens/read_screen.h"

#include "shared/desktop/screen_search.h"
#include "shared/widgets/navigation/feature_tour_button.h"
#include "services/study/bible_study_store.h"
#include "features/study/presentation/screens/new_study_flow.h"
#include "features/study/presentation/screens/read_screen_filter_sheets.h"
#include "features/study/presentation/widgets/passage_card.h"
#include "features/study/presentation/widgets/study_filter_chip.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "features/study/presentation/widgets/study_search_field.h"
#include "features/study/presentation/widgets/study_swipe_to_delete.h"
#include "shared/navigation/router.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/drawer_swipe_open_zone.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/shell/hideable_header.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"
#include "utils/reference_format.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopeGuard>
#include <QSet>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

constexpr int kSideInset = 16;
constexpr int kCardGap = 12;
// Distance from the bottom, in scroll bar units, at which the next page is added.
constexpr int kNearEnd = 600;
const QString kMapMode = QStringLiteral("map");

class NewStudyButton final : public TapSurface {
public:
    explicit NewStudyButton(std::function<void()> onTap) : TapSurface(std::move(onTap))
    {
        setObjectName(QStringLiteral("NewStudyButton"));
        setFixedHeight(StudySearchField::kHeight);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setSemantics(this, QStringLiteral("New Study"), true);
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        // Text width rounded up, plus a 20 icon, a 6 gap and 14 of padding on both sides. Text
        // 70.2 wide gives 71 + 54 = 125; paintEvent starts the text at 40, which leaves 85: the 71
        // it needs and the right padding. Change the numbers in both places together.
        return {int(std::ceil(QFontMetricsF(kitFont(14, 700)).horizontalAdvance(QStringLiteral("New Study")))) + 20 + 6 + 28,
                StudySearchField::kHeight};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QPainterPath shape = roundedPath(QRectF(rect()), CornerRadii::all(12));
        painter.fillPath(shape, AppColors::primary());
        if (isPressed())
            painter.fillPath(shape, withAlpha(AppColors::background(), 0.15));
        const QColor ink = AppColors::background();
        paintIcon(painter, QRectF(14, (height() - 20) / 2.0, 20, 20), QStringLiteral("add"), std::nullopt, ink, 20);
        painter.setFont(kitFont(14, 700));
        painter.setPen(ink);
        painter.drawText(QRectF(14 + 20 + 6, 0, width() - 40, height()), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("New Study"));
    }
};

// A count of 2 turns "Topic" into "Topic (2)"; zero leaves the bare label.
QString countedLabel(const QString &label, qsizetype count)
{
    return count > 0 ? label + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')') : label;
}

QScrollArea *chipStrip(QWidget *chips)
{
    auto *scroll = new QScrollArea;
    makePlainHorizontalStrip(*scroll, chips);
    return scroll;
}

} // namespace

// The order matters: buildFilterBar creates the chips and the scroll area gets its column before
// the closing refilter, which uses them all.
ReadScreen::ReadScreen(BibleStudyStore &store, BibleJsonService &text, Router &router,
                       BottomNavVisibilityStore &visibility, QWidget *parent)
    : QWidget(parent), _store(&store), _text(text), _router(&router)
{
    setObjectName(QStringLiteral("ReadScreen"));
    auto *top = new QWidget;
    auto *topLayout = paddedColumn(top, QMargins(0, 0, 0, 8), 10);
    auto *tour = new FeatureTourButton(FeatureTour::studies, true, &router);
    topLayout->addWidget(new PageHeader(QStringLiteral("Studies"), 28, router, nullptr, tour));
    topLayout->addWidget(buildFilterBar());

    _scroll = new QScrollArea;
    _scroll->setObjectName(QStringLiteral("StudiesList"));
    makeFramelessVerticalScroll(*_scroll);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _scroll->viewport()->setAutoFillBackground(false);
    // The viewport can change width without the screen being resized, for instance when the scroll
    // bar appears, so its resize events are watched as well.
    _scroll->viewport()->installEventFilter(this);
    _content = new QWidget;
    _content->setAutoFillBackground(false);
    _column = new QVBoxLayout(_content);
    _column->setSpacing(kCardGap);
    _scroll->setWidget(_content);
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &ReadScreen::showMoreWhenNearEnd);

    auto *layout = flushColumn(this, 0);
    layout->addWidget(new HideableHeader(top, visibility));
    layout->addWidget(_scroll, 1);

    // Cached cards were built from the passages as they were, so they are dropped before filtering
    // and entryFor makes new ones. The page count and scroll position are kept, unlike after a
    // filter change.
    connect(&store, &BibleStudyStore::changed, this, [this] {
        dropEntries();
        refilter();
    });
    // The filter takes its book testaments from the KJV text. Until that is loaded the list shows
    // what can be worked out without it; loadKjvOnce then filters again.
    if (!_text.isBibleLoaded(QStringLiteral("kjv")))
        startDetached(loadKjvOnce(this));
    refilter();
}

QWidget *ReadScreen::buildFilterBar()
{
    auto *bar = new QWidget;
    auto *column = paddedColumn(bar, QMargins(kSideInset, 0, kSideInset, 0), 10);
    auto *searchRow = new QHBoxLayout;
    searchRow->setSpacing(10);
    _search = new StudySearchField(QStringLiteral("Search studies\u2026"), [this](const QString &text) {
        _filters.query = text;
        applyFilters();
    });
    searchRow->addWidget(_search, 1);
    markScreenSearch(*_search->field());
    _newStudy = new NewStudyButton([self = QPointer<ReadScreen>(this)] {
        if (self)
            startDetached(startNewStudyFlow(self.data(), self->_store, self->_text, self->_router));
    });
    searchRow->addWidget(_newStudy);
    column->addLayout(searchRow);

    auto *chips = new QWidget;
    auto *chipRow = flushRow(chips, 8);
    QPointer<ReadScreen> self(this);
    _topicChip = makeStudyFilterChip(QStringLiteral("Topic"), QStringLiteral("add_circle_outline"), false, [self] {
        if (!self)
            return;
        // The sheet gets a function for the selection instead of a copy, so it can read the
        // current topics after each toggle. With the screen gone it reads an empty set.
        startDetached(openTopicFilterSheet(
            self.data(), self->_store, [self] { return self ? self->_filters.topicIds : QSet<QString>(); },
            [self](const QString &id) {
                if (self)
                    self->toggleTopic(id);
            }));
    });
    _otChip = makeStudyFilterChip(QStringLiteral("OT"), std::nullopt, false, [this] { toggleTestament(QStringLiteral("OT")); });
    _ntChip = makeStudyFilterChip(QStringLiteral("NT"), std::nullopt, false, [this] { toggleTestament(QStringLiteral("NT")); });
    _refChip = makeStudyFilterChip(QStringLiteral("Reference type"), QStringLiteral("add_circle_outline"), false, [self] {
        if (!self)
            return;
        // The filter holds a list, but chooseReferenceType puts at most one type in it, so the
        // first is the whole selection.
        const std::optional<ReferenceType> selected =
            self->_filters.referenceTypes.isEmpty() ? std::nullopt
                                                    : std::optional<ReferenceType>(self->_filters.referenceTypes.first());
        startDetached(openRefTypeFilterSheet(self.data(), selected, [self](std::optional<ReferenceType> type) {
            if (self)
                self->chooseReferenceType(type);
        }));
    });
    for (QWidget *chip : {static_cast<QWidget *>(_topicChip), static_cast<QWidget *>(_otChip),
                          static_cast<QWidget *>(_ntChip), static_cast<QWidget *>(_refChip)})
        chipRow->addWidget(chip);
    chipRow->addStretch(1);
    column->addWidget(chipStrip(chips));
    return bar;
}

void ReadScreen::refreshChips()
{
    _topicChip->present(countedLabel(QStringLiteral("Topic"), _filters.topicIds.size()), !_filters.topicIds.isEmpty());
    _otChip->present(QStringLiteral("OT"), _filters.testament == QStringLiteral("OT"));
    _ntChip->present(QStringLiteral("NT"), _filters.testament == QStringLiteral("NT"));
    _refChip->present(countedLabel(QStringLiteral("Reference type"), _filters.referenceTypes.size()),
                   !_filters.referenceTypes.isEmpty());
}

void ReadScreen::toggleTestament(const QString &testament)
{
    // Pressing the active testament clears it, pressing the other one replaces it: OT then NT
    // leaves NT, and NT again leaves no testament filter. An unset optional equals no string, so
    // the first press sets it.
    if (_filters.testament == testament)
        _filters.testament.reset();
    else
        _filters.testament = testament;
    applyFilters();
}

void ReadScreen::toggleTopic(const QString &topicId)
{
    QSet<QString> ids = _filters.topicIds;
    // remove() returns false when the id was absent, which makes this a toggle.
    if (!ids.remove(topicId))
        ids.insert(topicId);
    _filters.topicIds = ids;
    applyFilters();
}

void ReadScreen::chooseReferenceType(std::optional<ReferenceType> type)
{
    _filters.referenceTypes = type ? QList<ReferenceType>{*type} : QList<ReferenceType>{};
    applyFilters();
}

QStringList ReadScreen::shownPassageIds() const
{
    QStringList ids;
    for (const BiblePassage &passage : _shown)
        ids.append(passage.id);
    return ids;
}

// Recomputes _shown from the store and lays it out again without moving the reader. A store that
// has been destroyed gives an empty list.
void ReadScreen::refilter()
{
    refreshChips();
    _shown = _store ? filterStudyPassages(studiesByReference(_store->passages()), _filters, *_store,
                                          BookTestaments::ofKjv(_text))
                    : QList<BiblePassage>();
    // Laying out empties the column and can move the scroll bar, so the position is put back
    // afterwards; Qt clamps it if the list became shorter.
    const int at = _scroll->verticalScrollBar()->value();
    layoutEntries();
    _scroll->verticalScrollBar()->setValue(at);
}

// For changes made by the user: goes back to one page and to the top. The scroll bar is reset
// before refilter, which saves and restores whatever position it finds.
void ReadScreen::applyFilters()
{
    _built = kPageSize;
    _scroll->verticalScrollBar()->setValue(0);
    refilter();
}

void ReadScreen::dropEntries()
{
    for (QWidget *entry : std::as_const(_entries))
        entry->deleteLater();
    // Cleared at once, so that no later lookup finds a widget already due for deletion.
    _entries.clear();
}

// Returns the cached widget for a passage or builds one. The callbacks copy the id and reference,
// because the passage belongs to _shown, which refilter replaces while the widget lives on.
QWidget *ReadScreen::entryFor(const BiblePassage &passage)
{
    if (QWidget *kept = _entries.value(passage.id))
        return kept;
    QPointer<ReadScreen> self(this);
    const QString reference = formatReference(passage);
    QWidget *entry = nullptr;
    if (_grid) {
        entry = new PassageCard(passage, *_store, *_router, kMapMode, [self, id = passage.id, reference] {
            startDetached(deleteFromGrid(self, id, reference));
        });
    } else {
        auto *card = new PassageCard(passage, *_store, *_router, kMapMode);
        // This lambda is no coroutine itself: it passes its captures by value to
        // confirmDeleteStudy, so the returned task does not depend on the lambda staying alive.
        auto confirm = [self, reference]() -> QCoro::Task<bool> { return confirmDeleteStudy(self.data(), reference); };
        auto dismissed = [self, id = passage.id] {
            if (self && self->_store)
                startDetached(self->_store->deleteStudy(id));
        };
        entry = new StudySwipeToDelete(new DrawerSwipeOpenZone(card), std::move(confirm), std::move(dismissed));
    }
    entry->setObjectName(QStringLiteral("study-") + passage.id);
    _entries.insert(passage.id, entry);
    return entry;
}

double ReadScreen::contentWidth() const
{
    // A viewport 400 wide leaves 368 for cards; one narrower than both insets gives 0, not a
    // negative width.
    return std::max(0, _scroll->viewport()->width() - 2 * kSideInset);
}

// Rebuilds the column from _shown, reusing cached entries. Old entries are first freed from their
// rows or hidden, then the layout items and row boxes go, and finally the wanted entries are put
// in and shown.
void ReadScreen::layoutEntries()
{
    const bool desktop = useDesktopShell(ShellMetrics::of(this));
    // Grid cards and swipe rows are different widgets, so the cache cannot serve both modes.
    if (desktop != _grid) {
        dropEntries();
        _grid = desktop;
    }
    _columns = _grid ? studyGridColumns(contentWidth()) : 1;
    const QMarginsF inset = shellContentPadding(ShellMetrics::of(this), 16, kSideInset, 4, kSideInset);
    _column->setContentsMargins(int(inset.left()), int(inset.top()), int(inset.right()), int(inset.bottom()));

    // The grid rounds the page up to full rows: with _built 20 and 3 columns, (22 / 3) * 3 gives
    // 21, so a half-filled row appears just at the end of the studies. The column count must be at
    // least 1, as it divides here.
    const int count = std::min<int>(int(_shown.size()), _grid ? ((_built + _columns - 1) / _columns) * _columns : _built);
    // Kept entries leave their rows before the rows go; in the list, those that
    // stay shown are left alone, so a keystroke touches only what changes.
    QSet<const QWidget *> staying;
    if (!_grid)
        for (int i = 0; i < count; ++i)
            if (const QWidget *kept = _entries.value(_shown[i].id))
                staying.insert(kept);
    // An entry still inside a row box would be deleted along with it below. setParent also hides
    // the widget, so each entry placed later needs its show() call.
    for (QWidget *entry : std::as_const(_entries)) {
        if (entry->parentWidget() != _content)
            entry->setParent(_content);
        else if (!staying.contains(entry))
            entry->hide();
    }
    // Each entry shown would lay the column out again, resizing every entry
    // above it: the column is laid out once, when all are in.
    _column->setEnabled(false);
    // A scope guard, because the empty case returns early and the column has to be enabled again
    // there too.
    const auto layOutOnce = qScopeGuard([this] {
        _column->setEnabled(true);
        _column->activate();
    });
    // Deleting a layout item leaves its widget alone, so the cached entries survive this.
    while (QLayoutItem *item = _column->takeAt(0))
        delete item;
    qDeleteAll(_rowBoxes);
    _rowBoxes.clear();
    delete _empty;
    _empty = nullptr;

    // Having no studies at all and having none that match get different texts. The ring appears
    // just when there are none and the store is still syncing.
    if (_shown.isEmpty()) {
        const bool none = !_store || _store->passages().isEmpty();
        if (none && _store && _store->isSyncing())
            _empty = new LoadingRing;
        else
            _empty = new KitText(none ? QStringLiteral("No passages yet. Tap \"New Study\" on a Bible verse to create one.")
                                      : QStringLiteral("No passages match the current filters."),
                                 {.font = kitFont(15), .colour = &AppColors::textMuted, .alignment = Qt::AlignCenter});
        _empty->setParent(_content);
        _column->addStretch(1);
        _column->addWidget(_empty, 0, Qt::AlignCenter);
        _column->addStretch(2);
        _empty->show();
        return;
    }
    if (_grid) {
        for (int start = 0; start < count; start += _columns) {
            auto *row = new QWidget(_content);
            auto *cells = flushRow(row, kCardGap);
            for (int column = 0; column < _columns; ++column) {
                const int index = start + column;
                // Checking against _shown is enough: count stops short of it only at a full row.
                // The last row is padded with stretches, so with 7 studies in 3 columns the
                // seventh card stays one column wide.
                if (index < _shown.size()) {
                    QWidget *card = entryFor(_shown[index]);
                    cells->addWidget(card, 1);
                    card->show();
                } else {
                    cells->addStretch(1);
                }
            }
            _rowBoxes.append(row);
            _column->addWidget(row);
        }
    } else {
        for (int i = 0; i < count; ++i) {
            QWidget *entry = entryFor(_shown[i]);
            _column->addWidget(entry);
            entry->show();
        }
    }
    // Takes up the spare height, so a few entries stay at the top instead of spreading out.
    _column->addStretch(1);
}

// Adds a page once the scroll bar comes within kNearEnd of its end: with a maximum of 2000, from
// 1400 on. Nothing happens when _built already covers _shown.
void ReadScreen::showMoreWhenNearEnd()
{
    QScrollBar *bar = _scroll->verticalScrollBar();
    if (_built >= _shown.size() || bar->value() < bar->maximum() - kNearEnd)
        return;
    _built += kPageSize;
    const int at = bar->value();
    layoutEntries();
    // Restoring the position can emit valueChanged and enter this method again. That ends, because
    // each pass raises _built until it reaches the number of studies.
    bar->setValue(at);
}

bool ReadScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The grid's columns follow the list's own width.
    if (watched == _scroll->viewport() && event->type() == QEvent::Resize)
        followWidth();
    // The event is passed on, not consumed, so the viewport still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void ReadScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    followWidth();
}

// Lays out again just when the mode or the number of columns changes. Within the same column count
// the layouts stretch the cards by themselves, which keeps dragging a window edge cheap.
void ReadScreen::followWidth()
{
    const bool desktop = useDesktopShell(ShellMetrics::of(this));
    const int columns = desktop ? studyGridColumns(contentWidth()) : 1;
    if (desktop != _grid || columns != _columns)
        layoutEntries();
}

// Gives an empty string while entries or the ring are shown, since the cast then yields null.
QString ReadScreen::emptyText() const
{
    auto *text = qobject_cast<KitText *>(_empty);
    return text ? text->text() : QString();
}

bool ReadScreen::showsSpinner() const { return qobject_cast<LoadingRing *>(_empty) != nullptr; }

// The cache also holds hidden entries and _shown reaches beyond the built pages, so both are
// checked. isVisibleTo asks about visibility relative to _content, which works even before the
// window is shown. In the list the card sits inside its swipe row, hence findChild.
QList<PassageCard *> ReadScreen::cards() const
{
    QList<PassageCard *> shown;
    for (const BiblePassage &passage : _shown)
        if (QWidget *entry = _entries.value(passage.id); entry && entry->isVisibleTo(_content)) {
            if (auto *card = qobject_cast<PassageCard *>(entry))
                shown.append(card);
            else if (auto *card = entry->findChild<PassageCard *>())
                shown.append(card);
        }
    return shown;
}

QList<StudySwipeToDelete *> ReadScreen::swipeRows() const
{
    QList<StudySwipeToDelete *> rows;
    // Grid entries are plain cards and fail this cast, so the result is empty in grid mode.
    for (const BiblePassage &passage : _shown)
        if (auto *row = qobject_cast<StudySwipeToDelete *>(_entries.value(passage.id)); row && row->isVisibleTo(_content))
            rows.append(row);
    return rows;
}

QString ReadScreen::deletePrompt(const QString &reference)
{
    return QStringLiteral("Delete the study on ") + reference
           + QStringLiteral("? This removes its references, topics, notes, and highlights, and can't be undone.");
}

QCoro::Task<bool> ReadScreen::confirmDeleteStudy(QPointer<QWidget> context, QString reference)
{
    // Built before the wait: braced lists inside a co_await do not compile here.
    const QList<AlertAction> actions{{QStringLiteral("Cancel")}, {QStringLiteral("Delete"), AlertAction::Tone::destructive}};
    QCoro::Task<std::optional<int>> asking = showAlertDialog(context, QStringLiteral("Delete study"), deletePrompt(reference), actions);
    const std::optional<int> choice = co_await std::move(asking);
    // Index 1 is Delete in the list above, so the order of the actions matters. Cancel gives 0 and
    // a dialog closed without a choice gives no value; both count as a refusal.
    co_return choice == 1;
}

// Asks first, then deletes. Screen and store are checked again after the dialog, as either may
// have gone while it was open. The card is not removed here; the list follows the store's changed
// signal.
QCoro::Task<> ReadScreen::deleteFromGrid(QPointer<ReadScreen> self, QString passageId, QString reference)
{
    if (!self)
        co_return;
    const QPointer<QWidget> context(self.data());
    const bool confirmed = co_await confirmDeleteStudy(context, reference);
    if (!confirmed || !self || !self->_store)
        co_return;
    co_await self->_store->deleteStudy(passageId);
}

QCoro::Task<> ReadScreen::loadKjvOnce(QPointer<ReadScreen> self)
{
    // A failed load is logged and leaves the list as the constructor filtered it. The exception is
    // caught here because the task runs detached, with no caller to receive it.
    try {
        const QString kjv = QStringLiteral("kjv");
        co_await self->_text.loadBibleData(kjv);
    } catch (const std::exception &error) {
        qWarning().noquote() << "[Studies] the KJV book list did not load:" << error.what();
        co_return;
    }
    // The screen may have been closed during the load.
    if (self)
        self->refilter();
}

} // namespace lectorio
