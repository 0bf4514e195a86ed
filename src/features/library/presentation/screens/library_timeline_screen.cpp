/*
 * Draws one era of the library's history at a time, with an era picker beside or above the
 * content. The screen keeps a snapshot of the history in _drawn; rebuild() takes it, makes the
 * picker and then the content, while choosing an era only restyles the picker's buttons and swaps
 * the content. Both picker forms register their buttons in _eraButtons and tag them with an
 * "eraId" property, which is how a selection finds its button again. The people wall places its
 * own cards on resize, and the work lists grow in place when asked for the rest.
 */
#include "features/library/presentation/screens/library_timeline_screen.h"

#include "services/library/history/library_history_service.h"
#include "shared/widgets/catalog/catalog_row_parts.h"
#include "shared/widgets/catalog/history_pressable.h"
#include "shared/widgets/catalog/history_style.h"
#include "features/library/presentation/widgets/history/library_avatar.h"
#include "shared/navigation/router.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/layout/sideways_scroll.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "utils/animation_controller.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace lectorio {

namespace {

constexpr int kTimelineWallGap = 14;
constexpr int kTimelineWallLineGap = 18;
// Rows a work list shows before its button: nine entries give eight rows and "Show all 9", while
// eight entries give eight rows and no button.
constexpr int kTimelineListLimit = 8;
constexpr int kTimelineRailWidth = 264;
constexpr std::chrono::milliseconds kTimelineSelectionFade(200);

// Linear mix per channel, alpha included: t = 0 gives from, t = 1 gives to, and 0.25 moves each
// channel a quarter of the way.
QColor blendTimelineColour(const QColor &from, const QColor &to, double t)
{
    const auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return QColor::fromRgbF(float(mix(from.redF(), to.redF())), float(mix(from.greenF(), to.greenF())),
                            float(mix(from.blueF(), to.blueF())), float(mix(from.alphaF(), to.alphaF())));
}

// The 0..1 selection of a pill or rail row, eased over 200 ms when it changes.
AnimationController *selectionFade(QWidget *owner, bool selected)
{
    // The controller is a child of its button, and _select() relies on that to find it with
    // findChild(). The value is set directly, so a freshly built picker appears in its final state
    // without a fade.
    auto *fill = new AnimationController(kTimelineSelectionFade, owner);
    fill->setValue(selected ? 1.0 : 0.0);
    return fill;
}

// The people of an era in rows of equal cards, laid out for the width it gets.
// A width change moves and sizes the cards shown: the one a user points at or
// holds the keys on stays.
class TimelinePeopleWall final : public QWidget {
public:
    TimelinePeopleWall(const QList<HistoryEntry> &people, bool wide, Router *router) : _wide(wide)
    {
        setObjectName(QStringLiteral("TimelinePeopleWall"));
        // The vertical policy is Fixed because placeCards() works out the height itself and sets
        // it with setFixedHeight().
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setSizePolicy(policy);
        for (const HistoryEntry &person : people)
            _cards.push_back(new TimelinePersonCard(person, router, this));
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        placeCards();
    }

private:
    // Places the cards by hand from the current width. A wide wall of 800 px gets 800 / 126 = 6
    // columns, and (800 - 5 * 14) / 6 = 121 px per card; the few pixels lost to rounding stay
    // empty at the right.
    void placeCards()
    {
        const int columns = timelineWallColumns(width(), _wide);
        const int cardWidth = std::max(1, (width() - (columns - 1) * kTimelineWallGap) / columns);
        // Setting the height at the end causes another resize event at the same width. This check
        // ends that round, and it also skips width changes too small to alter the card width. The
        // first pass gets through because _columns starts at 0 and the column count is at least 3.
        if (columns == _columns && cardWidth == _cardWidth)
            return;
        _columns = columns;
        _cardWidth = cardWidth;
        // Published as a property so that wallColumns() can read it from a plain QWidget; the wall
        // class is local to this source.
        setProperty("columns", columns);
        int top = 0;
        int lineHeight = 0;
        for (qsizetype i = 0; i < _cards.size(); ++i) {
            const int column = int(i % columns);
            // Column 0 starts a new line, except for the very first card. With 6 columns, card 6
            // moves down by the tallest card of the line above plus the line gap.
            if (column == 0 && i > 0) {
                top += lineHeight + kTimelineWallLineGap;
                lineHeight = 0;
            }
            TimelinePersonCard *card = _cards.at(i);
            card->setCardWidth(cardWidth);
            // Height depends on the width, as text may wrap, so it is asked for after the card
            // width is known. Cards keep their own heights; only the step to the next line uses
            // the tallest.
            const int height = card->layout()->totalHeightForWidth(cardWidth);
            card->setGeometry(column * (cardWidth + kTimelineWallGap), top, cardWidth, height);
            lineHeight = std::max(lineHeight, height);
        }
        // The loop adds a line's height only when the next line begins, so the last line's height
        // is added here.
        setFixedHeight(_cards.isEmpty() ? 0 : top + lineHeight);
    }

    const bool _wide;
    QList<TimelinePersonCard *> _cards;
    int _columns = 0;
    int _cardWidth = 0;
};

QWidget *timelineWorkRow(const HistoryEntry &entry, Router *router)
{
    // The press callback holds a guarded pointer, so a router destroyed before the press reads as
    // null instead of dangling.
    QPointer<Router> target(router);
    auto *row = new HistoryPressable([target, location = entry.route()] { pushHistoryRoute(target, location); }, 10);
    row->setObjectName(QStringLiteral("TimelineWorkRow"));
    row->setMinimumHeight(52);
    setSemantics(row, entry.name, true);
    auto *line = paddedRow(row, QMargins(6, 6, 6, 6), 10);
    const QColor accent = entryAccent(entry);
    auto *year = new KitText(QString::number(entry.anchor),
                             {.font = kitFont(15, 800), .colour = [accent] { return readableHueOn(accent, AppColors::surface()); },
                              .wrap = false});
    // A fixed width lines up the names of all rows, however wide each year is.
    year->setFixedWidth(50);
    line->addWidget(year, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(new KitText(entry.name, {.font = kitFont(14.5, 700), .maxLines = 2}));
    // An entry's own caption wins; without one the kind stands in. Everything that is not a hymn
    // falls through to "Creed", which holds because only creeds and hymns are passed to these
    // lists.
    const QString caption = !entry.caption().isEmpty()              ? entry.caption()
                            : entry.kind == HistoryKind::hymn ? QStringLiteral("Hymn")
                                                              : QStringLiteral("Creed");
    texts->addWidget(new KitText(caption, {.font = kitFont(12.5), .colour = &AppColors::textSecondary, .wrap = false}));
    line->addLayout(texts, 1);
    line->addWidget(new KitIcon(QStringLiteral("chevron_right"), 18, &AppColors::textMuted), 0, Qt::AlignVCenter);
    return row;
}

} // namespace

// Narrow layouts have 3 columns at any width. Wide ones get one per 126 px, kept between 4 and 10:
// 400 px would give 3 and is raised to 4, 1000 px gives 7, and 1400 px would give 11 and is cut to
// 10.
int timelineWallColumns(int width, bool wide)
{
    if (!wide)
        return 3;
    return std::clamp(width / 126, 4, 10);
}

TimelineWorkList::TimelineWorkList(QString label, QList<HistoryEntry> entries, Router *router, QWidget *parent)
    : QWidget(parent), _label(std::move(label)), _entries(std::move(entries)), _router(router)
{
    setObjectName(QStringLiteral("TimelineWorkList:") + _label);
    // The title counts all entries, not just the rows shown, so it stays right when the list is
    // expanded.
    _title = _label + QStringLiteral(" · ") + QString::number(_entries.size());
    auto *body = new DecoratedBox([] { return gradientCardDecoration(18, {.shadow = false}); });
    flushColumn(this, 0)->addWidget(body);
    _column = paddedColumn(body, QMargins(14, 16, 14, 10), 2);
    _column->addWidget(new KitText(_title, {.font = kitFont(16, 800), .wrap = false}));
    _column->addSpacing(6);
    _shown = int(std::min<qsizetype>(kTimelineListLimit, _entries.size()));
    for (int i = 0; i < _shown; ++i)
        _column->addWidget(timelineWorkRow(_entries.at(i), _router));
    if (_shown < _entries.size()) {
        auto *button = new HistoryPressable([this] { showAll(); }, 10);
        button->setObjectName(QStringLiteral("TimelineShowAll"));
        const QString text = QStringLiteral("Show all ") + QString::number(_entries.size());
        setSemantics(button, text, true);
        auto *inner = new QHBoxLayout(button);
        inner->setContentsMargins(8, 10, 8, 10);
        inner->addWidget(new KitText(text, {.font = kitFont(14, 700), .colour = [] { return accentOn(AppColors::surface()); },
                                            .wrap = false}));
        inner->addStretch(1);
        _showAll = button;
        _column->addWidget(button);
    }
}

// Adds the remaining rows where the button stands. With 12 entries, rows 8 to 11 go in at the
// button's index and the three after it, pushing the button down each time, so the order of
// entries is kept.
void TimelineWorkList::showAll()
{
    if (!_showAll)
        return;
    // Focus has to be read before the button goes, because a discarded button can no longer tell
    // whether it held the keys.
    const bool keys = _showAll->hasFocus();
    const int at = _column->indexOf(_showAll);
    QWidget *first = nullptr;
    for (int i = _shown; i < _entries.size(); ++i) {
        QWidget *row = timelineWorkRow(_entries.at(i), _router);
        _column->insertWidget(at + i - _shown, row);
        // A layout shows what it is given a turn later; a press in that turn would find nothing.
        row->show();
        first = first ? first : row;
    }
    // Updated only after the loop, whose start and insert positions are both counted from the old
    // value.
    _shown = int(_entries.size());
    // This runs inside the button's own press callback, so the button is handed over for later
    // disposal, not deleted here. Clearing the member first makes a repeated call stop at the
    // check above.
    discardWidgetLater(std::exchange(_showAll, nullptr));
    if (keys && first)
        first->setFocus(Qt::TabFocusReason);
}

LibraryTimelineScreen::LibraryTimelineScreen(std::optional<QString> eraId, Router &router, QWidget *parent)
    : QWidget(parent), _era(eraById(eraId)), _router(&router)
{
    setObjectName(QStringLiteral("LibraryTimelineScreen"));
    auto *layout = flushColumn(this, 0);
    layout->addWidget(new PageHeader(QStringLiteral("Through the centuries"), 28, router));
    _host = flushColumn(nullptr);
    layout->addLayout(_host, 1);
    // Connected before loading is requested, so a change announced during that call is not missed.
    // The rebuild() below then draws whatever history is there, even if nothing has loaded yet.
    connect(&LibraryHistoryProvider::instance(), &LibraryHistoryProvider::changed, this, &LibraryTimelineScreen::followHistory);
    LibraryHistoryProvider::instance().ensureLoading();
    rebuild();
}

// Asks the shell metrics afresh on each call. _builtWide holds the answer the present widgets were
// built for, and resizeEvent() compares the two.
bool LibraryTimelineScreen::desktop() const { return useDesktopShell(ShellMetrics::of(this)); }

// Switches the era without remaking the picker, so its buttons, scroll position and focus stay and
// the fades can run from their current values. Serves pills and rail rows alike.
void LibraryTimelineScreen::_select(const HistoryEra &era)
{
    _era = era;
    for (QWidget *button : _eraButtons) {
        const bool selected = button->property("eraId").toString() == era.id;
        button->setProperty("selected", selected);
        if (auto *fill = button->findChild<AnimationController *>())
            fill->animateTo(selected ? 1.0 : 0.0, kTimelineSelectionFade);
        // Only rail rows have a child of this name; for pills the lookup finds nothing and the
        // step is skipped. The font weight is stored in the label's style, so it has to be
        // replaced, unlike the colours, which are computed from the fade value.
        if (auto *name = button->findChild<KitText *>(QStringLiteral("TimelineRailName"))) {
            KitTextStyle style = name->style();
            style.font = kitFont(14.5, selected ? 800 : 600);
            name->setStyle(style);
        }
    }
    showContent();
}

// Builds the content for the current era from the _drawn snapshot. It replaces the content shown,
// or, when _shownContent is null after a rebuild, goes into the new and still empty host.
void LibraryTimelineScreen::showContent()
{
    QWidget *next = _content(_drawn, _builtWide);
    if (_shownContent)
        replaceShownWidget(_shownContent, next);
    else
        _contentHost->addWidget(next, 1);
    _shownContent = next;
}

// Gives 0 when the era has no people wall, and also before the wall's first layout, when the
// property is not yet set.
int LibraryTimelineScreen::wallColumns() const
{
    const auto *wall = _shownContent ? _shownContent->findChild<QWidget *>(QStringLiteral("TimelinePeopleWall")) : nullptr;
    return wall ? wall->property("columns").toInt() : 0;
}

QList<TimelineWorkList *> LibraryTimelineScreen::workLists() const
{
    return _shownContent ? _shownContent->findChildren<TimelineWorkList *>() : QList<TimelineWorkList *>{};
}

// The _body test covers a change announced while the constructor is still requesting the load:
// nothing is built then, so the page is drawn even if the history equals the default _drawn.
void LibraryTimelineScreen::followHistory()
{
    // A change that draws nothing new leaves the controls a user points at or holds the keys on.
    if (LibraryHistoryProvider::instance().current() != _drawn || !_body)
        rebuild();
}

// Remakes picker and content together, for a new history or a switch between narrow and wide. The
// chosen era survives because _era is left alone. The button and count lists are emptied first, as
// the picker builders only append to them.
void LibraryTimelineScreen::rebuild()
{
    _eraButtons.clear();
    _railCounts.clear();
    _builtWide = desktop();
    // The old content belongs to the old body. Forgetting it makes showContent() add to the new
    // host instead of replacing a widget in the page about to go.
    _shownContent = nullptr;
    _drawn = LibraryHistoryProvider::instance().current();
    auto *next = new QWidget;
    // The two layout classes are siblings, so the conditional needs one side cast to their common
    // base to have a type.
    QBoxLayout *frame = _builtWide ? static_cast<QBoxLayout *>(new QHBoxLayout(next)) : new QVBoxLayout(next);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->addWidget(_builtWide ? eraRail(_drawn) : eraTabs());
    _contentHost = flushColumn(nullptr);
    frame->addLayout(_contentHost, 1);
    showContent();
    // The old body is swapped out only once the new one is complete; on the first build there is
    // nothing to replace.
    if (_body)
        replaceShownWidget(_body, next);
    else
        _host->addWidget(next);
    _body = next;
}

QWidget *LibraryTimelineScreen::eraTabs()
{
    auto *scroll = new QScrollArea;
    makeSidewaysScroll(*scroll);
    scroll->setFixedHeight(48);
    auto *strip = new QWidget;
    strip->setAutoFillBackground(false);
    auto *row = paddedRow(strip, QMargins(20, 6, 20, 6), 8);
    for (const HistoryEra &era : historyEras()) {
        const bool selected = era.id == _era.id;
        // The era is captured by value, so each button carries its own copy for as long as it
        // lives.
        auto *pill = new HistoryPressable([this, era] { _select(era); }, 18);
        pill->setObjectName(QStringLiteral("TimelineEraPill:") + era.id);
        setSemantics(pill, era.name, true);
        const QString id = era.id;
        AnimationController *fill = selectionFade(pill, selected);
        // Fill and border both follow the fade value at the time of the call: at 0 the pill has
        // surface and border colours, at 1 both are the era's accent. The connection below asks
        // for a repaint at each step.
        auto *box = new DecoratedBox([id, fill] {
            const double t = fill->value();
            return BoxDecoration{.color = blendTimelineColour(AppColors::surface(), eraAccent(id), t),
                                 .borderColor = blendTimelineColour(AppColors::border(), eraAccent(id), t),
                                 .radii = CornerRadii::all(18)};
        });
        connect(fill, &AnimationController::valueChanged, box, [box] { box->update(); });
        auto *inner = new QHBoxLayout(box);
        inner->setContentsMargins(14, 0, 14, 0);
        auto *label = new KitText(era.shortLabel, {.font = kitFont(13.5, 700),
                                                   .colour = [id, fill] {
                                                       // The text colour is chosen against the blended fill
                                                       // of the moment, so it stays legible halfway through
                                                       // a fade and not just at its ends.
                                                       return legibleOn(blendTimelineColour(AppColors::surface(),
                                                                                            eraAccent(id), fill->value()));
                                                   },
                                                   .wrap = false, .alignment = Qt::AlignCenter});
        connect(fill, &AnimationController::valueChanged, label, [label] { label->update(); });
        inner->addWidget(label);
        auto *pillLayout = flushRow(pill);
        pillLayout->addWidget(box);
        pill->setFixedHeight(36);
        pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        pill->setProperty("selected", selected);
        pill->setProperty("eraId", era.id);
        _eraButtons.push_back(pill);
        row->addWidget(pill);
    }
    row->addStretch(1);
    scroll->setWidget(strip);
    // QScrollArea::setWidget() turns the widget's background fill on, so it has to be switched off
    // again after that call.
    strip->setAutoFillBackground(false);
    return scroll;
}

QWidget *LibraryTimelineScreen::eraRail(const LibraryHistory &history)
{
    QVBoxLayout *column = nullptr;
    QScrollArea *scroll = libraryScrollPage(column);
    scroll->setFixedWidth(kTimelineRailWidth);
    column->setContentsMargins(20, 12, 8, 32);
    column->setSpacing(6);
    for (const HistoryEra &era : historyEras()) {
        const bool selected = era.id == _era.id;
        auto *row = new HistoryPressable([this, era] { _select(era); }, 12);
        row->setObjectName(QStringLiteral("TimelineRailRow:") + era.id);
        row->setProperty("selected", selected);
        row->setProperty("eraId", era.id);
        setSemantics(row, era.name, true);
        AnimationController *fill = selectionFade(row, selected);
        auto *box = new DecoratedBox([fill] {
            // Scales the surface colour's own alpha by the fade value: an unselected row is fully
            // transparent and shows the page behind it, and a half-done fade over an opaque
            // surface has alpha 0.5.
            QColor behind = AppColors::surface();
            behind.setAlphaF(behind.alphaF() * fill->value());
            return BoxDecoration{.color = behind, .radii = CornerRadii::all(12)};
        });
        connect(fill, &AnimationController::valueChanged, box, [box] { box->update(); });
        auto *line = paddedRow(box, QMargins(12, 10, 12, 10), 12);
        const QString id = era.id;
        auto *dot = new DecoratedBox([id] {
            return BoxDecoration{.color = eraMark(id, AppColors::background()), .radii = CornerRadii::all(6)};
        });
        dot->setFixedSize(12, 12);
        line->addWidget(dot, 0, Qt::AlignVCenter);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(1);
        auto *name = new KitText(era.name, {.font = kitFont(14.5, selected ? 800 : 600), .wrap = false});
        name->setObjectName(QStringLiteral("TimelineRailName"));
        texts->addWidget(name);
        texts->addWidget(new KitText(era.span, {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false}));
        line->addLayout(texts, 1);
        // The same string goes to the label and to _railCounts, so the two agree and the list
        // follows the order of the eras.
        const QString count = QString::number(history.countInEra(era));
        _railCounts.push_back(count);
        line->addWidget(new KitText(count, {.font = kitFont(13, 700), .colour = &AppColors::textMuted, .wrap = false}));
        auto *rowLayout = flushRow(row);
        rowLayout->addWidget(box);
        _eraButtons.push_back(row);
        column->addWidget(row);
    }
    column->addStretch(1);
    return scroll;
}

// Builds a new scroll page for _era and, along the way, records the heading and empty text that
// the accessors report. Sections without entries are left out.
QWidget *LibraryTimelineScreen::_content(const LibraryHistory &history, bool wide)
{
    QVBoxLayout *column = nullptr;
    QScrollArea *scroll = libraryScrollPage(column);
    column->setContentsMargins(shellContentPadding(ShellMetrics::of(this), 32, 20, 12, 20).toMargins());
    const QList<HistoryEntry> people = history.inEra(_era, HistoryKind::person);
    const QList<HistoryEntry> creeds = history.inEra(_era, HistoryKind::creed);
    const QList<HistoryEntry> hymns = history.inEra(_era, HistoryKind::hymn);

    auto *heading = new QHBoxLayout;
    heading->setSpacing(14);
    // The bar's callback takes a copy of the id, so its colour does not depend on _era, which
    // changes when another era is picked.
    const QString id = _era.id;
    auto *bar = new DecoratedBox([id] {
        return BoxDecoration{.color = eraMark(id, AppColors::background()), .radii = CornerRadii::all(3)};
    });
    bar->setFixedSize(6, wide ? 46 : 40);
    heading->addWidget(bar, 0, Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(3);
    _headingName = _era.name;
    titles->addWidget(new KitText(_era.name, {.font = kitFont(wide ? 28 : 22, 800, -0.3), .lineHeight = 1.1}));
    titles->addWidget(new KitText(_era.span + QStringLiteral(" · ") + _era.tagline,
                                  {.font = kitFont(13.5), .colour = &AppColors::textSecondary}));
    heading->addLayout(titles, 1);
    column->addLayout(heading);
    column->addSpacing(22);

    // Cleared on each build, or the message of an empty era would still be reported after moving
    // to one with entries.
    _emptyText.clear();
    if (people.isEmpty() && creeds.isEmpty() && hymns.isEmpty()) {
        _emptyText = QStringLiteral("Nothing on the shelves from these years yet.");
        column->addWidget(new KitText(_emptyText, {.font = kitFont(14.5), .colour = &AppColors::textMuted}));
    }
    if (!people.isEmpty()) {
        column->addWidget(historySectionTitle(QStringLiteral("People")));
        column->addSpacing(12);
        auto *wall = new TimelinePeopleWall(people, wide, _router);
        column->addWidget(wall);
        column->addSpacing(24);
    }
    // A null list stands for a kind without entries; both branches below rely on that.
    auto *creedList = creeds.isEmpty() ? nullptr : new TimelineWorkList(QStringLiteral("Creeds"), creeds, _router);
    auto *hymnList = hymns.isEmpty() ? nullptr : new TimelineWorkList(QStringLiteral("Hymns"), hymns, _router);
    // Side by side only when the page is wide and both lists exist, so a lone list gets the full
    // width. Top alignment lets the shorter list keep its own height.
    if (creedList && hymnList && wide) {
        auto *row = new QHBoxLayout;
        row->setSpacing(16);
        row->addWidget(creedList, 1, Qt::AlignTop);
        row->addWidget(hymnList, 1, Qt::AlignTop);
        column->addLayout(row);
    } else {
        for (TimelineWorkList *list : {creedList, hymnList})
            if (list) {
                column->addWidget(list);
                column->addSpacing(14);
            }
    }
    column->addStretch(1);
    return scroll;
}

// Only a switch between narrow and wide rebuilds the page; other width changes are left to the
// layouts and the people wall's own resize handling.
void LibraryTimelineScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (desktop() != _builtWide)
        rebuild();
}

} // namespace lectorio
