#include "features/library/presentation/screens/library_history_screen.h"

#include "services/library/history/library_history_service.h"
#include "shared/widgets/catalog/catalog_row_parts.h"
#include "features/library/presentation/widgets/history/history_entry_parts.h"
#include "features/library/presentation/widgets/history/history_library_rows.h"
#include "shared/widgets/catalog/history_style.h"
#include "shared/navigation/router.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// Width of the left column's content alone; padding and shadow room are added to it in _wide().
constexpr int kHistoryLeftColumn = 400;

// Room beside a card for as far as its shadow reaches, so the column's edge never cuts it off square.
int historyShadowRoom()
{
    // Uses the wider side, rounded up to whole pixels: reaches of 17.2 and 18.5 give 19. Rounding
    // down would clip the shadow's last partial pixel.
    const QMarginsF reach = shadowExtent({cardShadow()});
    return int(std::ceil(std::max(reach.left(), reach.right())));
}

// "Life" needs both the person kind and the entry's isPerson flag; a person-kind entry without the
// flag gets "Through time", as creeds and hymns do.
QString historyLifeTitle(const HistoryEntry &entry)
{
    return entry.kind == HistoryKind::person && entry.isPerson ? QStringLiteral("Life") : QStringLiteral("Through time");
}

// An empty summary adds neither text nor spacing, so no gap is left behind in the column.
void addHistoryBody(QVBoxLayout *column, const HistoryEntry &entry)
{
    if (entry.summary.isEmpty())
        return;
    column->addSpacing(18);
    column->addWidget(new KitText(entry.summary, {.font = kitFont(15), .lineHeight = 1.45}));
}

void addHistorySection(QVBoxLayout *column, const QString &title)
{
    column->addSpacing(26);
    column->addWidget(historySectionTitle(title));
    column->addSpacing(12);
}

} // namespace

LibraryHistoryScreen::LibraryHistoryScreen(HistoryKind kind, QString id, Router &router, QWidget *parent)
    : QWidget(parent), _kind(kind), _id(std::move(id)), _router(&router)
{
    setObjectName(QStringLiteral("LibraryHistoryScreen"));
    auto *layout = flushColumn(this, 0);
    layout->addWidget(new PageHeader(title(), 22, router));
    // Connected before loading is requested, so a change signalled during ensureLoading() is not
    // missed. rebuild() then draws whatever the provider holds at that moment, and later values
    // arrive through followHistory().
    connect(&LibraryHistoryProvider::instance(), &LibraryHistoryProvider::changed, this, &LibraryHistoryScreen::followHistory);
    LibraryHistoryProvider::instance().ensureLoading();
    rebuild();
}

QString LibraryHistoryScreen::title() const
{
    return _kind == HistoryKind::creed ? QStringLiteral("History") : QStringLiteral("Story");
}

bool LibraryHistoryScreen::desktop() const { return useDesktopShell(ShellMetrics::of(this)); }

void LibraryHistoryScreen::followHistory()
{
    // A change that draws nothing new leaves the controls a user points at or holds the keys on.
    if (LibraryHistoryProvider::instance().value() != _drawn || !_body)
        rebuild();
}

// Replaces the body completely. The builders set the child pointers only for parts they create, so
// these are reset first and a null afterwards means that the current layout lacks that part.
void LibraryHistoryScreen::rebuild()
{
    QWidget *old = _body;
    _left = nullptr;
    _rows = nullptr;
    _contemporaries = nullptr;
    _spinner = false;
    _missingText.clear();
    // Recorded before the body is chosen, so that resizeEvent() compares the window with the
    // layout that was really built.
    _builtWide = desktop();
    const LibraryHistoryProvider &provider = LibraryHistoryProvider::instance();
    // Kept as the provider's optional, so the step from no value to a loaded one also counts as a
    // change in followHistory().
    _drawn = provider.value();
    const LibraryHistory history = provider.current();
    const std::optional<HistoryEntry> entry = history.find(_kind, _id);
    // Not found means two things: still loading shows the ring, otherwise the entry is reported as
    // absent.
    if (!entry)
        _body = _missing(provider.isLoading());
    else
        _body = _builtWide ? _wide(history, *entry) : _narrow(history, *entry);
    // The first build has no old body and simply appends below the header; later ones take the old
    // body's place.
    if (old)
        replaceShownWidget(old, _body);
    else
        layout()->addWidget(_body);
}

QWidget *LibraryHistoryScreen::_missing(bool loading)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    // One part of stretch above and two below set the content a third of the way down the free
    // space: 300 spare pixels split into 100 above and 200 below.
    column->addStretch(1);
    if (loading) {
        _spinner = true;
        column->addWidget(new LoadingRing(nullptr, 32, 3), 0, Qt::AlignCenter);
    } else {
        _missingText = QStringLiteral("This story is not in the library yet.");
        column->addWidget(new KitText(_missingText, {.font = kitFont(15), .colour = &AppColors::textMuted,
                                                     .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    }
    column->addStretch(2);
    return box;
}

// One scrolling column with identity, summary, timeline, library rows, contemporaries and sources,
// in that order. Parts without content are left out together with their spacing.
QWidget *LibraryHistoryScreen::_narrow(const LibraryHistory &history, const HistoryEntry &entry)
{
    QVBoxLayout *column = nullptr;
    // libraryScrollPage() hands back the scroll area and sets column to the layout inside it,
    // which is where the content belongs.
    QScrollArea *scroll = libraryScrollPage(column);
    column->setContentsMargins(shellContentPadding(ShellMetrics::of(this), 32, 20, 8, 20).toMargins());
    column->addWidget(new HistoryIdentity(entry, false, _router));
    addHistoryBody(column, entry);
    addHistorySection(column, historyLifeTitle(entry));
    column->addWidget(new HistoryTimeline(entry.events, entryAccent(entry), &AppColors::background, 58, 14.5));
    _rows = new HistoryLibraryRows(entry, _router);
    column->addWidget(_rows);
    const QList<HistoryEntry> near = history.contemporaries(entry, 8);
    // Without contemporaries the heading is dropped too, and _contemporaries stays null.
    if (!near.isEmpty()) {
        addHistorySection(column, QStringLiteral("Living at the time"));
        _contemporaries = new HistoryContemporaries(near, _router);
        column->addWidget(_contemporaries);
    }
    if (QWidget *sources = historySources(entry)) {
        column->addSpacing(26);
        column->addWidget(sources);
    }
    column->addStretch(1);
    return scroll;
}

// Two scroll areas side by side, so each column scrolls by itself: who and where on the left, the
// timeline card and contemporaries on the right.
QWidget *LibraryHistoryScreen::_wide(const LibraryHistory &history, const HistoryEntry &entry)
{
    auto *box = new QWidget;
    auto *row = flushRow(box);
    // The columns' shadow rooms make the gap between them.
    row->setSpacing(0);
    const QMargins padding = shellContentPadding(ShellMetrics::of(this), 32, 28, 8, 28).toMargins();

    QVBoxLayout *left = nullptr;
    QScrollArea *leftScroll = libraryScrollPage(left);
    // Room beside the 400-pixel column for the row cards' shadows.
    const int shadowRoom = historyShadowRoom();
    // The margins inside take padding and shadow room off again, leaving exactly the content
    // width. With 32 of padding and 19 of room the area is 451 wide and the content 451 - 32 - 19
    // = 400.
    leftScroll->setFixedWidth(padding.left() + kHistoryLeftColumn + shadowRoom);
    left->setContentsMargins(padding.left(), padding.top(), shadowRoom, padding.bottom());
    left->addWidget(new HistoryIdentity(entry, true, _router));
    addHistoryBody(left, entry);
    _rows = new HistoryLibraryRows(entry, _router);
    left->addWidget(_rows);
    if (QWidget *sources = historySources(entry)) {
        left->addSpacing(26);
        left->addWidget(sources);
    }
    left->addStretch(1);
    // This is the content widget inside the scroll area, not the area itself, so leftColumn()
    // includes the margins set above.
    _left = leftScroll->widget();
    row->addWidget(leftScroll);

    QVBoxLayout *right = nullptr;
    QScrollArea *rightScroll = libraryScrollPage(right);
    // The right margin must hold the shadow even when the page padding is smaller: padding 8 with
    // room 19 gives 19, while padding 32 stays 32.
    right->setContentsMargins(shadowRoom, padding.top(), std::max(padding.right(), shadowRoom), padding.bottom());
    auto *card = new DecoratedBox([] { return gradientCardDecoration(20); });
    auto *inside = paddedColumn(card, QMargins(28, 28, 28, 28), 14);
    inside->addWidget(historySectionTitle(historyLifeTitle(entry)));
    inside->addWidget(new HistoryTimeline(entry.events, entryAccent(entry), &AppColors::surface, 76, 16));
    right->addWidget(card);
    const QList<HistoryEntry> near = history.contemporaries(entry, 12);
    if (!near.isEmpty()) {
        addHistorySection(right, QStringLiteral("Living at the time"));
        _contemporaries = new HistoryContemporaries(near, _router);
        right->addWidget(_contemporaries);
    }
    right->addStretch(1);
    // The left area has a fixed width, so this stretch gives all remaining width to the right
    // column.
    row->addWidget(rightScroll, 1);
    return box;
}

// Only crossing the desktop limit rebuilds the page. Resizing within one layout keeps the widgets,
// and so their scroll position and focus.
void LibraryHistoryScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (desktop() != _builtWide)
        rebuild();
}

} // namespace lectorio
