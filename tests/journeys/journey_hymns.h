#pragma once

// Hymns as a journey meets them: a hymnal installed from its catalogue, and
// a hymn's play button on the Hymns tab.

#include "features/hymns/presentation/screens/hymnal_catalog_screen.h"
#include "features/hymns/presentation/screens/hymns_screen.h"
#include "features/hymns/presentation/widgets/hymn_card_pieces.h"
#include "journey_library.h"

namespace lectorio::test {

// Libraries → Browse → Hymns, then the hymnal's card action until it is
// installed; why that failed, or empty.
inline QString installHymnalFromLibraries(Journey &journey, const QString &id)
{
    QWidget &window = journey.window();
    if (const QString why = openCatalogueFromLibraries(journey, QStringLiteral("Hymns")); !why.isEmpty())
        return why;
    const auto card = [&]() -> HymnalCard * {
        auto *hymnals = shownWidgetOf<HymnalCatalogScreen>(window);
        return hymnals && !hymnals->isLoading() ? hymnals->card(id) : nullptr;
    };
    if (!QTest::qWaitFor([&] { return card(); }, 20000))
        return QStringLiteral("the catalogue shows no hymnal \"%1\"").arg(id);
    if (!scrollIntoViewOnWindow(window, card()->action()))
        return QStringLiteral("the hymnal's action cannot be scrolled into view");
    if (const QString why = clickDrawnFound(window, [&]() -> QWidget * { return card() ? card()->action() : nullptr; });
        !why.isEmpty())
        return why;
    return QTest::qWaitFor([&] { return card() && card()->state().installed; }, 30000)
               ? QString()
               : QStringLiteral("the hymnal \"%1\" did not install").arg(id);
}

// The shown play button of the hymn's row on the Hymns tab (the explore band above may show it too), or none.
inline QWidget *shownHymnPlayButton(QWidget &window, const QString &hymnId)
{
    auto *tab = shownWidgetOf<HymnsScreen>(window);
    QWidget *shown = nullptr;
    if (tab)
        for (auto *button : tab->findChildren<HymnCardPlayButton *>(QStringLiteral("HymnCardPlayButton:") + hymnId))
            if (button->isVisible())
                shown = button;
    return shown;
}

} // namespace lectorio::test
