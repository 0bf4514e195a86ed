/*
 * Builds the journal's main page and keeps its list in step with the store, the search text and
 * the chosen kind. The store's changed signal, the search field and the tabs all lead to rebuild,
 * which reuses the tabs and the grid while they still fit and otherwise swaps the scroll area's
 * content. One suggestions widget lives as long as the screen and moves between contents, so it
 * must be taken back before old content is deleted. Taps start detached coroutines that hold the
 * screen by QPointer and test it before touching it again, since the page may close meanwhile.
 */
#include "features/journal/presentation/screens/journal_screen.h"

#include "shared/desktop/screen_search.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/application/journal_youtube_links.h"
#include "features/sermons/application/suggested_sermons.h"
#include "features/journal/presentation/screens/journal_new_entry_actions.h"
#include "features/journal/presentation/widgets/journal_entries_grid.h"
#include "features/journal/presentation/widgets/journal_entry_actions_sheet.h"
#include "features/journal/presentation/widgets/journal_kind_tabs.h"
#include "features/journal/presentation/widgets/journal_new_entry_sheet.h"
#include "features/sermons/presentation/widgets/journal_suggested_sermons.h"
#include "features/journal/presentation/widgets/journal_youtube_dialog.h"
#include "shared/widgets/layout/hide_and_delete_later.h"
#include "shared/widgets/navigation/feature_tour_button.h"
#include "features/study/presentation/widgets/study_search_field.h"
#include "shared/navigation/router.h"
#include "shared/widgets/effects/animated_gradient_border.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/layout/show_now.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/shell/hideable_header.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

// A button that paints itself in layers: shadow, fill, press tint, icon and label, each over the
// one before.
class JournalNewEntryFab final : public TapSurface {
public:
    explicit JournalNewEntryFab(std::function<void()> onTap, QWidget *parent) : TapSurface(std::move(onTap), parent)
    {
        setObjectName(QStringLiteral("JournalNewEntryFab"));
        setProperty("transitionTag", QStringLiteral("journal-new-note"));
        setAccessibleName(QStringLiteral("New Entry"));
        resize(sizeHint());
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        // The label's width rounded up, then 16 left inset, 24 icon, 8 gap and 20 right inset: a
        // 62 px label gives 62 + 68 = 130. paintEvent repeats these numbers, so change both
        // together.
        return {int(std::ceil(QFontMetricsF(kitFont(14, 600)).horizontalAdvance(QStringLiteral("New Entry")))) + 16 + 24 + 8 + 20,
                56};
    }

protected:
    // paintEvent reads isPressed, so a press shows only after a repaint.
    void pressChanged(bool) override { update(); }
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // The 1 px inset keeps the rounded edge inside the widget and leaves some room for the
        // shadow, drawn 1.5 px lower.
        const QPainterPath shape = roundedPath(QRectF(rect()).adjusted(1, 1, -1, -1), CornerRadii::all(16));
        painter.fillPath(shape.translated(0, 1.5), QColor(0, 0, 0, 40));
        painter.fillPath(shape, AppColors::primary());
        if (isPressed())
            painter.fillPath(shape, QColor(255, 255, 255, 40));
        paintIcon(painter, QRectF(16, (height() - 24) / 2.0, 24, 24), QStringLiteral("add"), std::nullopt, Qt::white, 24);
        painter.setFont(kitFont(14, 600));
        painter.setPen(Qt::white);
        painter.drawText(QRectF(16 + 24 + 8, 0, width() - 48, height()), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("New Entry"));
    }
};

QScrollArea *journalBodyScroll()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("JournalBody"));
    makePlainVerticalScroll(*scroll);
    return scroll;
}

} // namespace

// rebuild comes last because it uses the search row, the tab slot, the scroll area, the button and
// the suggestions, all of which must exist by then.
JournalScreen::JournalScreen(Router &router, Services services, QWidget *parent)
    : QWidget(parent), _router(&router), _journal(&services.journal), _studies(&services.studies), _text(&services.text)
{
    setObjectName(QStringLiteral("JournalScreen"));
    auto *header = new QWidget;
    auto *headerColumn = flushColumn(header);
    auto *tour = new FeatureTourButton(FeatureTour::journal, true, &router);
    headerColumn->addWidget(new PageHeader(QStringLiteral("Journal"), 28, router, nullptr, tour));

    _search = new StudySearchField(QStringLiteral("Search entries\u2026"), [this](const QString &) { rebuild(); },
                                   {.height = 40,
                                    .textSize = 13,
                                    .iconSize = 18,
                                    .clearSize = 18,
                                    .focusedWidth = 1.4,
                                    .fill = [] { return AppColors::surface(); },
                                    .iconInk = [] { return AppColors::textSecondary(); }});
    _search->setObjectName(QStringLiteral("JournalSearchField"));
    markScreenSearch(*_search->field());
    auto *searchRow = new QWidget;
    auto *searchInset = new QVBoxLayout(searchRow);
    searchInset->setContentsMargins(16, 4, 16, 8);
    searchInset->addWidget(_search);
    _searchRow = searchRow;

    auto *tabsHolder = new QWidget;
    _tabsSlot = new QVBoxLayout(tabsHolder);
    _tabsSlot->setContentsMargins(0, 0, 0, 4);

    _indicator = new LoadingRing(nullptr, 26, 2.5);
    _indicator->setObjectName(QStringLiteral("JournalRefreshIndicator"));
    _indicator->hide();

    _scroll = journalBodyScroll();
    // Mouse events in a scroll area arrive at its viewport, so the pull gesture is watched there.
    _scroll->viewport()->installEventFilter(this);

    auto *layout = flushColumn(this, 0);
    layout->addWidget(new HideableHeader(header, services.visibility));
    layout->addWidget(searchRow);
    layout->addWidget(tabsHolder);
    layout->addWidget(_indicator, 0, Qt::AlignHCenter);
    layout->addWidget(_scroll, 1);

    QPointer<JournalScreen> self(this);
    // The button is a child of the screen but in no layout, so it floats over the list;
    // placeButton puts it in position on each resize.
    _fab = new JournalNewEntryFab([self] { startDetached(newEntry(self)); }, this);
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // F5 works while the focus is in this screen or one of its children, not from elsewhere in the
    // window.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, [self] {
        if (self)
            startDetached(self->refresh());
    });
    // Built once and kept hidden; a rebuild that shows suggestions lends this same widget to the
    // new content.
    _sermons = new JournalSuggestedSermons(
        [self](const SuggestedSermon &sermon) { startDetached(startSermon(self, sermon.url, sermon.title)); },
        SuggestedSermonsLoader(), this);
    _sermons->hide();
    connect(&services.journal, &JournalStore::changed, this, &JournalScreen::rebuild);
    rebuild();
}

// Moves the suggestions back under the screen. A QWidget deletes its children, so without this the
// old content would take them along when it goes.
void JournalScreen::keepSermons()
{
    _sermons->hide();
    _sermons->setParent(this);
}

QString JournalScreen::emptyStateText() const { return _emptyLine ? _emptyLine->text() : QString(); }

QString JournalScreen::noMatchText() const { return _noMatch ? _noMatch->text() : QString(); }

// Read back from the cards, so it tells what is on screen, and rebuild can compare that with what
// should be.
QList<JournalEntry> JournalScreen::shownEntries() const
{
    QList<JournalEntry> entries;
    if (_grid)
        for (const JournalEntryCard *card : _grid->cards())
            entries.append(card->entry());
    return entries;
}

// A card counts only when it has the focus itself; with the focus elsewhere, or no grid, the
// result is empty.
std::optional<QString> JournalScreen::focusedEntryId() const
{
    if (_grid)
        for (const JournalEntryCard *card : _grid->cards())
            if (card->hasFocus())
                return card->entry().id;
    return std::nullopt;
}

QStringList JournalScreen::shownIds() const
{
    QStringList ids;
    if (_grid)
        for (const JournalEntryCard *card : _grid->cards())
            ids.append(card->entry().id);
    return ids;
}

void JournalScreen::chooseKind(std::optional<JournalEntryKind> kind)
{
    _filter = kind;
    rebuild();
}

// First updates the filter, search row and tabs, then works out the entries to show and returns
// early if the grid already shows them. Otherwise it notes scroll and focus, lets the old content
// go, builds one of three bodies (empty state, grid or no match) and puts scroll and focus back.
void JournalScreen::rebuild()
{
    const QList<JournalEntry> all = _journal ? _journal->entries() : QList<JournalEntry>();
    // A filter whose last entry went is dropped within this build.
    if (_filter && !journalHasKind(all, *_filter))
        _filter.reset();
    // Tied to all entries, not the matching ones, so that a search without results can still be
    // edited.
    _searchRow->setVisible(!all.isEmpty());
    // The same tabs stay, so a second tap or the keyboard's focus lands on the tab it was aimed at.
    if (_tabs && _tabs->offersTabsFor(all)) {
        _tabs->setChosen(_filter);
    } else {
        const int focus = focusPlaceWithin(_tabs);
        // A tab's own callback can lead here through chooseKind, so the old tabs are deleted later
        // and not while one of their handlers may be running.
        hideAndDeleteLater(_tabs);
        _tabs = new JournalKindTabs(all, _filter, [this](std::optional<JournalEntryKind> kind) { chooseKind(kind); });
        _tabsSlot->addWidget(_tabs);
        showNowWithFocus(_tabs, focus);
    }
    // The parent is the holder around the slot; hiding it removes its 4 px bottom margin too.
    _tabs->parentWidget()->setVisible(!all.isEmpty() && !_tabs->tabs().isEmpty());

    const QString query = journalSearchQuery(_search->field()->text());
    const QList<JournalEntry> shown = _matcher.ordered(all, query, _filter);
    // Suggestions stand under the grid only while nothing narrows it.
    const bool suggest = query.isEmpty() && !_filter;
    // The same cards stay under the pointer and the keys.
    if (_grid && suggest == _gridSuggests && shownEntries() == shown) {
        if (suggest)
            _sermons->setHiddenIds(ingestedVideoIds(all));
        return;
    }
    // Put back at the end. The scroll bar clamps it, so 900 becomes 400 if the new content scrolls
    // only that far.
    const int at = _scroll->verticalScrollBar()->value();
    // The keys stay on the card of the entry that had them, or at their place.
    const int focus = focusPlaceWithin(_scroll->widget());
    const std::optional<QString> focusedEntry = focusedEntryId();
    releaseFocusWithin(_scroll->widget());
    keepSermons();
    // takeWidget hands over ownership, so the old content has to be deleted here. deleteLater lets
    // a handler inside it that led here finish first; setWidget alone would delete the old widget
    // at once.
    if (QWidget *old = _scroll->takeWidget())
        old->deleteLater();
    // These point into the old content and would dangle; elsewhere null stands for a body that
    // isn't shown.
    _grid = nullptr;
    _emptyCard = nullptr;
    _emptyLine = nullptr;
    _noMatch = nullptr;
    QPointer<JournalScreen> self(this);
    if (all.isEmpty()) {
        _scroll->setWidget(buildEmptyState());
    } else if (!shown.isEmpty()) {
        if (suggest) {
            _sermons->setHeading(QStringLiteral("Start with a Sermon/Christian video"));
            _sermons->setHiddenIds(ingestedVideoIds(all));
        }
        // When a query or kind narrows the list, null is passed and the suggestions stay hidden
        // under the screen.
        _grid = new JournalEntriesGrid(
            shown, [self](const JournalEntry &entry) { startDetached(openEntry(self, entry)); },
            [self](const JournalEntry &entry) { startDetached(entryActions(self, entry)); }, suggest ? _sermons : nullptr);
        _gridSuggests = suggest;
        _scroll->setWidget(_grid);
        if (suggest)
            _sermons->syncShown();
    } else {
        _scroll->setWidget(buildNoMatch());
    }
    showNowWithFocus(_scroll->widget(), focus);
    // Takes precedence over the place restored above: if the entry moved from first to third, the
    // focus moves with it. If its card is gone, that place stands.
    if (focusedEntry && _grid)
        for (JournalEntryCard *card : _grid->cards())
            if (card->entry().id == *focusedEntry)
                card->setFocus(Qt::OtherFocusReason);
    _scroll->verticalScrollBar()->setValue(at);
    _fab->raise();
}

QWidget *JournalScreen::buildEmptyState()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("JournalEmptyState"));
    auto *column = new QVBoxLayout(content);
    const double bottom = shellContentPadding(ShellMetrics::of(this), 96).bottom();
    column->setContentsMargins(16, 4, 16, int(bottom));
    column->setSpacing(0);
    _emptyLine = new KitText(QStringLiteral("Let AI (LLM) turn a sermon into cited, searchable notes. All notes will be "
                                            "integrated with AI chat reasoning"),
                             {.font = kitFont(14), .colour = [] { return AppColors::textSecondary(); }, .lineHeight = 1.4});
    column->addWidget(_emptyLine);
    column->addSpacing(16);
    QPointer<JournalScreen> self(this);
    // This card starts the video choice straight away, without the sheet of kinds that newEntry
    // shows first.
    _emptyCard = new JournalKindOptionCard(journalKindOption(JournalEntryKind::youtube),
                                           [self] { startDetached(startKind(self, JournalEntryKind::youtube)); }, true);
    column->addWidget(journalCtaRing(_emptyCard));
    column->addSpacing(24);
    _sermons->setHeading(QStringLiteral("Or start with a Sermon/Christian video"));
    // The journal is empty here, so there is no ingested video to leave out; this also clears ids
    // set by an earlier build.
    _sermons->setHiddenIds({});
    column->addWidget(_sermons);
    _sermons->syncShown();
    column->addStretch(1);
    return content;
}

QWidget *JournalScreen::buildNoMatch()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("JournalRefreshableEmptyState"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    _noMatch = new KitText(QStringLiteral("No entries match your search."),
                           {.font = kitFont(14), .colour = [] { return AppColors::textMuted(); }});
    column->addWidget(_noMatch);
    column->addStretch(1);
    // Always taller than the view, so that a drag at the top still refreshes.
    content->setMinimumHeight(_scroll->viewport()->height() + 1);
    return content;
}

void JournalScreen::placeButton()
{
    const ShellMetrics metrics = ShellMetrics::of(this);
    // The bar allowance is added only outside the desktop shell. On a desktop page of 400 by 800
    // without view padding, a 130 by 56 button lands at x 400 - 16 - 130 = 254 and y 800 - 12 - 56
    // = 732.
    const double bottom = metrics.viewPadding.bottom() + 12 + (useDesktopShell(metrics) ? 0 : kFloatingBarAllowance);
    const double right = metrics.viewPadding.right() + 16;
    _fab->resize(_fab->sizeHint());
    _fab->move(int(width() - right - _fab->width()), int(height() - bottom - _fab->height()));
    _fab->raise();
}

// QRect::bottom is top + height - 1, hence the last subtraction: top 732 and height 56 give 787,
// and 800 - 787 - 1 = 12.
int JournalScreen::newEntryButtonBottomOffset() const { return height() - _fab->geometry().bottom() - 1; }

void JournalScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeButton();
    // buildNoMatch sized the content for the viewport of that moment, so the one extra pixel has
    // to be worked out again.
    if (_noMatch && _scroll->widget())
        _scroll->widget()->setMinimumHeight(_scroll->viewport()->height() + 1);
}

// Pull to refresh: a press at the top arms it, enough downward travel fires it and a release
// disarms it. Events are only watched here, then passed to the base class, so the viewport still
// gets them.
bool JournalScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _scroll->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // A press while the list is scrolled down leaves _pullFrom empty, so that drag starts
            // no refresh.
            if (_scroll->verticalScrollBar()->value() == 0)
                _pullFrom = static_cast<QMouseEvent *>(event)->position().toPoint().y();
            break;
        case QEvent::MouseMove:
            // A press at y 30 fires once the pointer reaches 30 + kPullDistance. Clearing
            // _pullFrom keeps the rest of the same drag from firing again.
            if (_pullFrom && static_cast<QMouseEvent *>(event)->position().toPoint().y() - *_pullFrom >= kPullDistance) {
                _pullFrom.reset();
                startDetached(refresh());
            }
            break;
        case QEvent::MouseButtonRelease:
            _pullFrom.reset();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<> JournalScreen::refresh()
{
    // F5 and a pull can overlap; the second call returns at once while the first still waits.
    if (_refreshing || !_journal)
        co_return;
    QPointer<JournalScreen> self(this);
    _refreshing = true;
    _indicator->show();
    QCoro::Task<> syncing = _journal->syncFromRemote();
    co_await std::move(syncing);
    // The screen can be deleted during the wait, so self is tested before any member is touched.
    // No rebuild is called here; that is left to the store's changed signal.
    if (!self)
        co_return;
    _refreshing = false;
    _indicator->hide();
}

// The entry is a copy, so it outlasts a card that a rebuild removes during the wait. A locked
// entry goes on only when the gate answers true.
QCoro::Task<> JournalScreen::openEntry(QPointer<JournalScreen> self, JournalEntry entry)
{
    if (entry.locked) {
        QCoro::Task<bool> gate = journalEntryAuthGate();
        const bool allowed = co_await std::move(gate);
        if (!allowed || !self)
            co_return;
    }
    if (!self || !self->_router)
        co_return;
    // A Bible study with the passage "abc" opens "/diagram/abc"; one whose passage is null or
    // empty falls back to its own page, like the other kinds.
    if (entry.kind == JournalEntryKind::bibleStudy && entry.passageId && !entry.passageId->isEmpty())
        self->_router->push(QStringLiteral("/diagram/") + *entry.passageId);
    else
        self->_router->push(QStringLiteral("/journal/") + entry.id);
}

QCoro::Task<> JournalScreen::entryActions(QPointer<JournalScreen> self, JournalEntry entry)
{
    if (!self)
        co_return;
    QCoro::Task<std::optional<JournalEntryAction>> asking = showJournalEntryActionsSheet(self.data(), entry);
    const std::optional<JournalEntryAction> action = co_await std::move(asking);
    if (!action || !self)
        co_return;
    QCoro::Task<> running = runJournalEntryAction(self.data(), self->_journal, entry, *action);
    co_await std::move(running);
}

QCoro::Task<> JournalScreen::newEntry(QPointer<JournalScreen> self)
{
    if (!self)
        co_return;
    QCoro::Task<std::optional<JournalEntryKind>> asking = showNewJournalEntrySheet(self.data());
    const std::optional<JournalEntryKind> kind = co_await std::move(asking);
    if (!kind || !self)
        co_return;
    QCoro::Task<> starting = startKind(self, *kind);
    co_await std::move(starting);
}

// Shared by newEntry and the empty state's card. The braces fill JournalNewEntryContext by
// position, so their order must follow its fields.
QCoro::Task<> JournalScreen::startKind(QPointer<JournalScreen> self, JournalEntryKind kind)
{
    if (!self)
        co_return;
    QCoro::Task<> handling =
        handleNewJournalEntry({self.data(), self->_journal, self->_studies, self->_router, self->_text}, kind);
    co_await std::move(handling);
}

// The url and title are copies, because the sermon they come from is only lent to the callback.
// The title goes along with the link here, whereas the dialog supplies a link alone.
QCoro::Task<> JournalScreen::startSermon(QPointer<JournalScreen> self, QString url, QString title)
{
    if (!self)
        co_return;
    QCoro::Task<JournalEntry> starting =
        startJournalYoutubeEntry(self.data(), self->_journal, self->_router, std::move(url), {.title = std::move(title)});
    co_await std::move(starting);
}

} // namespace lectorio
