#pragma once

// Steps through the Lexicon that several journeys take.

#include "journey_boot.h"
#include "journey_window.h"

#include "features/lexicon/presentation/screens/lexicon_screen.h"
#include "features/lexicon/presentation/widgets/lexicon_theme_views.h"

#include <QTest>

namespace lectorio::test {

// From the rail: the Lexicon's featured love set, its sheet, and the row of
// the word, clicked where each is drawn, until the word's page is the
// location; why not, or empty.
inline QString openLoveSetWord(Journey &journey, QWidget &window, const QString &strong)
{
    if (QString why = journey.clickRailEntry(QStringLiteral("Lexicon")); !why.isEmpty())
        return why;
    const auto explore = [&]() -> QWidget * {
        auto *home = shownWidgetOf<LexiconScreen>(window);
        auto *hero = home ? home->findChild<LexiconThemeHeroCard *>() : nullptr;
        return hero && hero->isVisible() && hero->set().set.id == QStringLiteral("bespoke:love") ? hero->exploreButton()
                                                                                             : nullptr;
    };
    if (!QTest::qWaitFor([&] { return explore() != nullptr; }, 30000))
        return QStringLiteral("the Lexicon shows no love set");
    if (!scrollIntoViewOnWindow(window, explore()))
        return QStringLiteral("the love set's button cannot be scrolled into view");
    if (QString why = clickDrawnFound(window, explore); !why.isEmpty())
        return why;
    const auto row = [&]() -> QWidget * {
        auto *sheet = window.findChild<LexiconThemeSheet *>();
        if (!sheet || !sheet->isVisible())
            return nullptr;
        for (LexiconThemeSheetRow *candidate : sheet->rows())
            if (candidate->chip().strong == strong)
                return candidate;
        return nullptr;
    };
    if (!QTest::qWaitFor([&] { return row() != nullptr; }, 20000))
        return QStringLiteral("the love set's sheet has no row of ") + strong;
    if (QString why = clickDrawnFound(window, row); !why.isEmpty())
        return why;
    if (!QTest::qWaitFor([&] { return journey.location() == QStringLiteral("/lexicon/") + strong; }, 20000))
        return QStringLiteral("the page of ") + strong + QStringLiteral(" did not open: ") + journey.location();
    return {};
}

} // namespace lectorio::test
