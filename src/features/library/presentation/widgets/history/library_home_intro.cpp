/*
 * Assembles the top of the Library tab around a shelf block that is built once and kept. The
 * constructor builds the shelves, subscribes to the history provider, starts its loading and calls
 * rebuild(), which throws away and recreates only the parts above and below the shelves. Later
 * rebuilds come from a history change, from a show on another day, or from a resize that crosses
 * between the narrow and desktop forms. _builtDesktop and _builtFor record what the current parts
 * were made for, and the event handlers compare against them.
 */
#include "features/library/presentation/widgets/history/library_home_intro.h"

#include "services/library/history/library_history_service.h"
#include "shared/widgets/catalog/history_pressable.h"
#include "shared/widgets/catalog/history_style.h"
#include "features/library/presentation/widgets/history/library_century_views.h"
#include "features/library/presentation/widgets/history/library_featured_card.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace lectorio {

namespace {

QWidget *introTimelineButton(Router *router)
{
    QPointer<Router> target(router);
    auto *button = new HistoryPressable([target] { pushHistoryRoute(target, QStringLiteral("/library/timeline")); }, 10);
    button->setObjectName(QStringLiteral("IntroTimelineButton"));
    // Keeps the press area at least 44 by 44 although the text and icon are smaller.
    button->setMinimumSize(44, 44);
    setSemantics(button, QStringLiteral("Timeline"), true);
    auto *row = paddedRow(button, QMargins(8, 0, 4, 0), 2);
    const ColourRole ink = [] { return accentOn(AppColors::background()); };
    row->addWidget(new KitText(QStringLiteral("Timeline"), {.font = kitFont(14, 700), .colour = ink, .wrap = false}), 0,
                   Qt::AlignVCenter);
    row->addWidget(new KitIcon(QStringLiteral("chevron_right"), 18, ink), 0, Qt::AlignVCenter);
    return button;
}

} // namespace

LibraryHomeIntro::LibraryHomeIntro(LibrarySummaryInputs inputs, Router *router, Today today, QWidget *parent)
    : QWidget(parent), _inputs(inputs), _router(router),
      _today(today ? std::move(today) : Today([] { return QDate::currentDate(); }))
{
    setObjectName(QStringLiteral("LibraryHomeIntro"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The shelves follow the storages themselves: the eras and the featured
    // entry changing around them leave the shelves the user may be pressing.
    auto *shelves = new QWidget(this);
    auto *column = flushColumn(shelves, 0);
    column->addWidget(historySectionTitle(QStringLiteral("Your shelves")));
    column->addSpacing(12);
    _summary = new LibrarySummaryFromStorage(_inputs, _router);
    column->addWidget(_summary);
    layout->addWidget(shelves);
    // Connected before loading is started, so a change announced from then on reaches rebuild().
    // The direct call below builds from whatever history is there already.
    connect(&LibraryHistoryProvider::instance(), &LibraryHistoryProvider::changed, this, &LibraryHomeIntro::rebuild);
    LibraryHistoryProvider::instance().ensureLoading();
    rebuild();
}

bool LibraryHomeIntro::desktop() const { return useDesktopShell(ShellMetrics::of(this)); }

// Every pointer into the old parts is cleared first, because the early return and the unused
// branches below leave some unset; the accessors then give null instead of a discarded widget.
void LibraryHomeIntro::rebuild()
{
    discardWidgetLater(_above);
    discardWidgetLater(_below);
    _above = nullptr;
    _below = nullptr;
    _featured = nullptr;
    _strip = nullptr;
    _list = nullptr;
    _timelineButton = nullptr;
    // Recorded before anything is built, so a resize that follows compares with the form now under
    // construction.
    _builtDesktop = desktop();
    const LibraryHistory history = LibraryHistoryProvider::instance().current();
    _builtFor = _today();
    const std::optional<HistoryEntry> featured = featuredHistory(history, _builtFor);
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    // While the history loads, the eras' room above the shelves is kept empty,
    // so the shelves stay under the pointer when the eras come.
    const bool keepsErasRoom = !featured && !_builtDesktop && LibraryHistoryProvider::instance().isLoading();
    // The desktop form has nothing above the shelves, since its eras go in a card beside the
    // featured entry.
    if (!_builtDesktop && (featured || keepsErasRoom)) {
        _above = new QWidget(this);
        auto *above = flushColumn(_above, 0);
        auto *heading = new QHBoxLayout;
        heading->addWidget(historySectionTitle(QStringLiteral("Through the centuries")), 1, Qt::AlignVCenter);
        QWidget *timelineButton = introTimelineButton(_router);
        heading->addWidget(timelineButton);
        above->addLayout(heading);
        above->addSpacing(10);
        auto *strip = new LibraryCenturyStrip(_router);
        above->addWidget(strip);
        above->addSpacing(22);
        // Index 0 puts the eras before the shelves, which stay in the layout across rebuilds.
        layout->insertWidget(0, _above);
        // The placeholder is the real heading and strip, hidden, so it reserves the height they
        // will need. A hidden widget normally takes no room in a layout, hence the retained size.
        // strip() and timelineButton() stay null meanwhile, so callers don't get invisible
        // widgets.
        if (keepsErasRoom) {
            QSizePolicy room = _above->sizePolicy();
            room.setRetainSizeWhenHidden(true);
            _above->setSizePolicy(room);
            _above->hide();
        } else {
            _strip = strip;
            _timelineButton = timelineButton;
        }
    }
    // Leaving here also keeps the placeholder hidden, because the show() calls come after this
    // point.
    if (!featured)
        return;

    _below = new QWidget(this);
    auto *below = flushColumn(_below, 0);
    if (!_builtDesktop) {
        below->addSpacing(22);
        _featured = new LibraryFeaturedCard(*featured, false, _router);
        below->addWidget(_featured);
    } else {
        below->addSpacing(28);
        auto *row = new QHBoxLayout;
        row->setSpacing(20);
        _featured = new LibraryFeaturedCard(*featured, true, _router);
        _list = new LibraryCenturyList(history, _router);
        // Stretches of 3 and 2 share the row: about 600 and 400 pixels out of 1000, before the
        // gap.
        row->addWidget(_featured, 3);
        row->addWidget(_list, 2);
        below->addLayout(row);
    }
    layout->addWidget(_below);
    // A layout shows what it is given a turn later; a press in that turn would find nothing.
    if (_above)
        _above->show();
    _below->show();
}

void LibraryHomeIntro::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // rebuild() updates _builtFor, so showing the tab again on the same day changes nothing.
    if (_today() != _builtFor)
        rebuild();
}

void LibraryHomeIntro::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only a change of form rebuilds; other resizes are left to the layouts.
    if (desktop() != _builtDesktop)
        rebuild();
}

} // namespace lectorio
