/*
 * Lays out one rail of verse cards for each group from kBrowseTopicGroups. The whole page is built
 * in the constructor, with no load to wait for. topicRail also records the rail in _rails and its
 * cards in _cards, so both lists keep group order and one index means the same group in each.
 */
#include "features/analyze/presentation/screens/analyze_browse_topics_screen.h"

#include "features/analyze/presentation/widgets/analyze_card_row.h"
#include "features/analyze/presentation/widgets/analyze_section_header.h"
#include "features/analyze/presentation/widgets/heavy_verse_card.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

AnalyzeBrowseTopicsScreen::AnalyzeBrowseTopicsScreen(Router &router, QWidget *parent)
    : AnalyzeSubPage(QStringLiteral("Browse topics"), router, parent)
{
    setObjectName(QStringLiteral("AnalyzeBrowseTopicsScreen"));
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("AnalyzeBrowseTopicsList"));
    makePlainVerticalScroll(*scroll);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    // The rails run to the window's right edge.
    column->setContentsMargins(20, 4, 0, 32);
    column->setSpacing(0);
    auto *intro = new KitText(QStringLiteral("Tap a verse to load it into a Topic Analysis."),
                              {.font = kitFont(13), .colour = &AppColors::textMuted});
    auto *introInset = new QVBoxLayout;
    // The column has no right margin, so the intro brings its own 20 to match the left side.
    introInset->setContentsMargins(0, 0, 20, 4);
    introInset->addWidget(intro);
    column->addLayout(introInset);
    for (const BrowseTopicGroup &group : kBrowseTopicGroups())
        column->addWidget(topicRail(group));
    column->addStretch(1);
    scroll->setWidget(content);
    setBody(scroll);
}

// Must run once per group, since each call appends to both lists. The returned widget has no
// parent until the caller adds it to a layout.
QWidget *AnalyzeBrowseTopicsScreen::topicRail(const BrowseTopicGroup &group)
{
    auto *rail = new QWidget;
    rail->setObjectName(QStringLiteral("AnalyzeTopicRail"));
    auto *layout = flushColumn(rail, 0);
    auto *headerInset = new QVBoxLayout;
    headerInset->setContentsMargins(0, 18, 20, 8);
    headerInset->addWidget(new AnalyzeSectionHeader(QStringLiteral("Heaviest verses \u00B7 ") + group.topic));
    layout->addLayout(headerInset);
    // Held weakly, because a tap may come after the router is destroyed; the verse is copied into
    // the callback for the same delay.
    QPointer<Router> router = this->router();
    // The same cards are kept twice: the row is given plain QWidget pointers while railCards
    // returns typed ones, and one QList does not convert to the other.
    QList<QWidget *> cards;
    QList<HeavyVerseCard *> shown;
    for (const HeavyVerse &verse : group.verses) {
        auto *card = new HeavyVerseCard(
            verse,
            [router, verse] {
                if (router)
                    router->popWithResult(QVariant::fromValue(verse));
            },
            200);
        cards.append(card);
        shown.append(card);
    }
    layout->addWidget(analyzeCardRow(cards, 96, 9));
    _rails.append(rail);
    _cards.append(shown);
    return rail;
}

QStringList AnalyzeBrowseTopicsScreen::railTitles() const
{
    QStringList titles;
    // A rail in which no header is found is skipped.
    for (QWidget *rail : _rails)
        if (auto *header = rail->findChild<AnalyzeSectionHeader *>())
            titles.append(header->title());
    return titles;
}

} // namespace lectorio
