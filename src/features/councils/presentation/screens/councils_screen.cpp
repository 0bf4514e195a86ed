/*
 * Lists the councils as cards under a hero and a row of stance filters, all inside one centred
 * column. The whole page is built anew whenever the index changes, a filter is chosen, the side
 * clearance changes or the user comes back from a dossier. The chosen filter and the scroll
 * position outlive each rebuild, while the pointers to hero, pills and cards are renewed with the
 * page. Tapping a card marks the screen as awaiting a return and pushes the dossier's route.
 */
#include "features/councils/presentation/screens/councils_screen.h"

#include "features/councils/application/council_offline_pack_service.h"
#include "features/councils/presentation/widgets/council_card.h"
#include "features/councils/presentation/widgets/councils_hero.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "utils/uri_encoding.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {
namespace {

// Only sets the read going; the page is filled by the rebuild that the cell's change signal
// triggers. The guarded pointer covers a cell destroyed before the coroutine begins.
QCoro::Task<> readCouncilIndex(QPointer<MemoCell<CouncilIndex>> cell)
{
    if (cell)
        (void)co_await cell->get();
}

} // namespace

CouncilsScreen::CouncilsScreen(Router &router, MemoCell<CouncilIndex> &index, QWidget *parent)
    : QWidget(parent), _router(&router), _index(&index), _scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("CouncilsScreen"));
    fillBackground(*this, AppColors::scaffold());
    _scroll->setObjectName(QStringLiteral("CouncilsBody"));
    fillWithPlainVerticalScroll(*this, *_scroll);
    connect(&index, &MemoCellSignals::changed, this, &CouncilsScreen::rebuild);
    // Back from a dossier: its saves show on the cards at once.
    connect(&router, &Router::changed, this, [this] {
        // The flag limits this to returns from a card. The push itself leads to "/councils/<id>",
        // which does not match, so the flag lasts until the location is the list again; it is then
        // cleared, and later router changes cost no rebuild.
        if (_awaitingReturn && _router && _router->location() == QStringLiteral("/councils")) {
            _awaitingReturn = false;
            rebuild();
        }
    });
    rebuild();
    if (!_index->value())
        startDetached(readCouncilIndex(_index));
}

// Tells how much of a window inset the centred column must still pad for, once the free room
// beside it is used up. In a window 200 wider than the column each side has 100 free: an inset of
// 120 leaves 20, one of 80 leaves 0. In a window narrower than the column the room is 0 and the
// full inset counts.
double CouncilsScreen::_sideClearance(double windowWidth, double inset)
{
    const double room = std::max(0.0, (windowWidth - kColumnWidth) / 2);
    return std::max(0.0, inset - room);
}

// The filter is a member, so it also holds for rebuilds with other causes, such as a resize.
void CouncilsScreen::choose(CouncilStanceFilter filter)
{
    _filter = filter;
    rebuild();
}

void CouncilsScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const ShellMetrics metrics = ShellMetrics::of(this);
    const int clearance = int(_sideClearance(metrics.size.width(), metrics.viewPadding.left()));
    // Rebuilds only when the left clearance differs from the one the page was built with, as a
    // rebuild for every resize step would throw the cards away each time. The loading page uses no
    // clearance and is left alone.
    if (clearance != _builtClearance && _index && _index->value())
        rebuild();
}

void CouncilsScreen::rebuild()
{
    const int scrolled = _scroll->verticalScrollBar()->value();
    // Cleared before the new page is built, since building fills them again; clearing afterwards
    // would lose the new widgets.
    _hero = nullptr;
    _pills = nullptr;
    _cards.clear();
    _emptyText.clear();
    QWidget *page = nullptr;
    if (!_index || !_index->value()) {
        page = new QWidget;
        auto *centre = new QVBoxLayout(page);
        centre->addStretch(1);
        centre->addWidget(new LoadingRing, 0, Qt::AlignHCenter);
        centre->addStretch(1);
    } else {
        page = _body(*_index->value());
    }
    // The old page is taken out first because setWidget deletes the widget it replaces at once,
    // and that page may hold the very widget whose event led here.
    discardWidgetLater(_scroll->takeWidget());
    _scroll->setWidget(page);
    fitPageToViewportWidth(*_scroll);
    _scroll->verticalScrollBar()->setValue(scrolled);
}

QWidget *CouncilsScreen::_body(const CouncilIndex &index)
{
    const ShellMetrics metrics = ShellMetrics::of(this);
    const int left = int(_sideClearance(metrics.size.width(), metrics.viewPadding.left()));
    const int right = int(_sideClearance(metrics.size.width(), metrics.viewPadding.right()));
    // Remembered for the comparison on resize; without it the next resize would rebuild again.
    _builtClearance = left;
    auto *page = new QWidget;
    auto *centring = flushRow(page);
    auto *column = new QWidget;
    column->setMaximumWidth(kColumnWidth);
    // Centred by the stretches beside it, not by an alignment: an aligned column's height is reckoned
    // for the row's whole width, so cards given the narrower column were too short for their questions.
    centring->addStretch(0);
    centring->addWidget(column, 1);
    centring->addStretch(0);
    auto *list = flushColumn(column, 0);

    const QString range = index.yearRangeLabel();
    // An empty year range drops the separator as well, leaving the plain subtitle.
    const QString subtitle = range.isEmpty() ? index.subtitle : range + QStringLiteral(" \u00b7 ") + index.subtitle;
    _hero = new CouncilsHero(index.displayTitle(), subtitle, _router, useDesktopShell(metrics));
    list->addWidget(_hero);

    QPointer<CouncilsScreen> self(this);
    // The pills get the number of visible councils before filtering, so the count on the pill for
    // all stays the same whichever filter is chosen.
    const QList<Council> visible = index.councils();
    _pills = new CouncilsFilterPills(
        _filter,
        [self](CouncilStanceFilter filter) {
            // Rebuilt later: the pill that was tapped is part of the page.
            if (self)
                deferCall(self.get(), [self, filter] {
                    if (self)
                        self->choose(filter);
                });
        },
        index.stancesPresent(), int(visible.size()));
    auto *pillsBox = new QWidget;
    auto *pillsLayout = new QVBoxLayout(pillsBox);
    // The clearance goes on top of the usual 16: a clearance of 20 gives a margin of 36. The hero
    // above gets no such margin here and spans the column.
    pillsLayout->setContentsMargins(left + 16, 14, right + 16, 10);
    pillsLayout->addWidget(_pills);
    list->addWidget(pillsBox);

    // Asks whether the index has councils to show, not whether the filter matches any, so the
    // empty text never stands for a filter without results.
    if (index.isEmpty()) {
        list->addWidget(_empty(index));
    } else {
        auto *cards = new QWidget;
        auto *cardsLayout = paddedColumn(cards, QMargins(left + 16, 0, right + 16, 12), 0);
        // No stance means no filtering; otherwise only councils of exactly that stance get a card,
        // in the order of the index.
        const std::optional<CouncilReceptionStance> kept = councilFilterStance(_filter);
        for (const Council &council : visible)
            if (!kept || council.receptionStance == *kept)
                cardsLayout->addWidget(_card(council));
        list->addWidget(cards);
    }
    list->addWidget(_sourceNote(index));
    list->addStretch(1);
    return page;
}

QWidget *CouncilsScreen::_card(const Council &council)
{
    QPointer<CouncilsScreen> self(this);
    // Copied for the callback, because the council belongs to a list that is gone once the page is
    // built.
    const QString id = council.id;
    auto *card = new CouncilCard(council, CouncilOfflinePackService::instance().statusFor(council).offline, [self, id] {
        if (!self || !self->_router)
            return;
        self->_awaitingReturn = true;
        // Encoded so that an id with a slash or a question mark remains one segment of the route.
        self->_router->push(QStringLiteral("/councils/") + encodeUriComponent(id));
    });
    _cards.append(card);
    return card;
}

QWidget *CouncilsScreen::_empty(const CouncilIndex &index)
{
    // Tells two kinds of empty apart: councils that exist but are all hidden, and an index with
    // none at all, which is reported as unreadable.
    _emptyText = index.allHidden() ? QStringLiteral("No councils are currently shown.")
                                   : QStringLiteral("The council index could not be read.");
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(24, 40, 24, 40);
    auto *text = new KitText(_emptyText, {.font = kitFont(14), .colour = &AppColors::textMuted,
                                          .alignment = Qt::AlignHCenter | Qt::AlignTop});
    text->setObjectName(QStringLiteral("CouncilsEmpty"));
    layout->addWidget(text);
    return box;
}

QWidget *CouncilsScreen::_sourceNote(const CouncilIndex &index)
{
    auto *box = new QWidget;
    // Without a source the box remains as 40 pixels of space, so the last card does not end flush
    // with the page.
    if (index.source.isEmpty()) {
        box->setFixedHeight(40);
        return box;
    }
    const ShellMetrics metrics = ShellMetrics::of(this);
    const int left = int(_sideClearance(metrics.size.width(), metrics.viewPadding.left()));
    const int right = int(_sideClearance(metrics.size.width(), metrics.viewPadding.right()));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(left + 20, 8, right + 20, 44);
    QFont italic = kitFont(11.5);
    italic.setItalic(true);
    layout->addWidget(new KitText(index.source, {.font = italic, .colour = &AppColors::textMuted, .lineHeight = 1.5,
                                                 .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    return box;
}

} // namespace lectorio
