/*
 * Shows a loading ring while the chronology index loads, then swaps it for the era's page or for a
 * line saying the era is not there. The constructor starts the load and _showPage does the swap,
 * with _content pointing at whichever widget is on display. The page filters the shared reading
 * order by era, and each passage row sends the router to the reader. The router and the index are
 * held by reference and must outlive the screen.
 */
#include "features/chronology/presentation/screens/era_screen.h"

#include "services/chronology/chronology_index.h"
#include "features/chronology/application/chronology_sequence.h"
#include "features/chronology/presentation/widgets/chronology_text_fonts.h"
#include "features/chronology/presentation/widgets/era_passage_row.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/status/loading_ring.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "utils/bible_year.h"
#include "utils/uri_encoding.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

QLabel *eraSectionLabel(const QString &text, QWidget *parent)
{
    QLabel *label = chronologyLabel(text, chronologyFont(11, QFont::Bold, 1.2), AppColors::textMuted(), parent);
    label->setContentsMargins(0, 18, 0, 6);
    return label;
}

QWidget *worldEventRow(const BibleEra::WorldEvent &event, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = paddedRow(row, QMargins(0, 4, 0, 4), 0);
    QLabel *year = chronologyLabel(formatBibleYear(event.year), chronologyFont(13, QFont::Bold), AppColors::primary(), row);
    year->setFixedWidth(62);
    year->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(year);
    layout->addWidget(chronologyLabel(event.event, chronologyFont(14), AppColors::text(), row), 1);
    return row;
}

} // namespace

EraScreen::EraScreen(int eraId, Router &router, ChronologyIndex &index, QWidget *parent)
    : QWidget(parent), _eraId(eraId), _router(router), _index(index)
{
    setObjectName(QStringLiteral("EraScreen"));
    fillBackground(*this, AppColors::scaffold());
    auto *layout = flushColumn(this);
    _content = new QWidget(this);
    auto *spinnerLayout = new QVBoxLayout(_content);
    spinnerLayout->addWidget(new LoadingRing(_content, 28, 2), 0, Qt::AlignCenter);
    layout->addWidget(_content);
    QPointer<EraScreen> self = this;
    // The screen and the index are passed as parameters, not captured: a coroutine copies its
    // parameters into its own frame, while captures would die with the temporary lambda at the end
    // of this statement. The start comes last because the coroutine may reach _showPage before the
    // constructor returns, and that needs _content and the layout in place.
    startDetached([](QPointer<EraScreen> screen, ChronologyIndex &chronology) -> QCoro::Task<> {
        try {
            co_await chronology.ensureLoaded();
        } catch (...) {
            // A failed load leaves the index empty: the page says the era is not there.
        }
        // The screen may have been destroyed during the wait; the QPointer is then null and
        // nothing is touched.
        if (screen)
            screen->_showPage();
    }(self, _index));
}

void EraScreen::_showPage()
{
    // Set after a failed load too, so loaded() means that waiting is over, not that the era was
    // found.
    _loaded = true;
    // Deleting the placeholder also takes it out of the layout and removes the ring inside it.
    // _content dangles until one of the branches below sets it again.
    delete _content;
    const std::optional<BibleEra> era = _index.eraById(_eraId);
    if (!era) {
        QLabel *missing = chronologyLabel(QStringLiteral("That era is not in the table."), chronologyFont(14),
                                  AppColors::textMuted(), this);
        missing->setAlignment(Qt::AlignCenter);
        _content = missing;
    } else {
        _content = _eraPage(*era);
    }
    layout()->addWidget(_content);
}

QWidget *EraScreen::_eraPage(const BibleEra &era)
{
    auto *page = new QWidget(this);
    auto *column = flushColumn(page, 0);
    column->addWidget(new PageHeader(era.shortName, 24, _router, nullptr, nullptr, page));

    auto *scroll = new QScrollArea(page);
    makeFramelessVerticalScroll(*scroll);
    auto *body = new QWidget(scroll);
    fillBackground(*body, AppColors::scaffold());
    auto *list = paddedColumn(body, QMargins(20, 8, 20, 24), 4);

    // Gathered before any label is made because the heading needs the count. Filtering keeps the
    // order of the sequence.
    QList<Pericope> passages;
    for (const Pericope &pericope : ChronologySequence::sequence(_index))
        if (pericope.era == era.id)
            passages.append(pericope);

    list->addWidget(chronologyLabel(era.name, chronologyFont(26, QFont::Bold), AppColors::text(), body));
    // The arg call applies to the literal alone, before the two strings are joined, so the text of
    // the year range is not searched for placeholders.
    list->addWidget(chronologyLabel(formatBibleYearRange(era.from, era.to) + QStringLiteral(" · %1 passages").arg(passages.size()),
                            chronologyFont(14, QFont::DemiBold), AppColors::primary(), body));
    list->addWidget(chronologyLabel(era.reading, chronologyFont(14), AppColors::textMuted(), body));
    if (!era.world.isEmpty()) {
        list->addWidget(eraSectionLabel(QStringLiteral("ELSEWHERE IN THE WORLD"), body));
        for (const BibleEra::WorldEvent &event : era.world)
            list->addWidget(worldEventRow(event, body));
    }
    list->addWidget(eraSectionLabel(QStringLiteral("PASSAGES, IN ORDER"), body));
    Router *router = &_router;
    // Each callback holds its own copy of the pericope, since the passages list is gone once this
    // method returns, and a plain pointer to the router instead of this screen.
    for (const Pericope &pericope : passages)
        list->addWidget(new EraPassageRow(pericope, [router, pericope] {
            // A passage starting at mark 1:9 opens "/bible?book=mark&chapter=1&verse=9".
            router->go(QStringLiteral("/bible?book=%1&chapter=%2&verse=%3")
                           .arg(pericope.book)
                           .arg(pericope.startChapter)
                           .arg(pericope.startVerse));
        }, body));
    // Takes up the spare height, so that a short list stays at the top instead of spreading over
    // the page.
    list->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    return page;
}

QWidget *buildEraScreen(const QString &eraIdText, Router &router)
{
    // The screen is created without a parent, so the caller must give it one or delete it.
    return new EraScreen(parseInteger(eraIdText).value_or(1), router, ChronologyIndex::instance());
}

} // namespace lectorio
