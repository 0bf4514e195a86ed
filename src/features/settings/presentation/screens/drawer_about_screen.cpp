/*
 * Assembles the About page from static text, version facts, source credits and social links.
 * aboutColumn() stacks the sections in reading order, and the constructor wraps that column in a
 * scaffold which fills the page. The citations provider is handed through to the library section;
 * the page itself keeps no reference to it.
 */
#include "features/settings/presentation/screens/drawer_about_screen.h"

#include "features/settings/presentation/widgets/about/about_source_lists.h"
#include "features/settings/presentation/widgets/about/about_source_rows.h"
#include "features/settings/presentation/widgets/about/about_translation_copyrights.h"
#include "services/library/library_citations_provider.h"
#include "shared/widgets/controls/social_links_bar.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/shell/drawer_utility_scaffold.h"

#include <QVBoxLayout>

namespace lectorio {

namespace {

// Returns a widget without a parent, so the caller has to place it in a widget tree, as the
// constructor does through the scaffold.
QWidget *aboutColumn(LibraryCitationsProvider &citations)
{
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("AboutColumn"));
    auto *layout = flushColumn(column, 16);
    layout->addWidget(new DrawerUtilitySection(
        QStringLiteral("Lectorio"),
        aboutParagraph(QStringLiteral("Lectorio is a Scripture study workspace for reading passages, tracking topics, "
                                      "linking references, exploring diagrams, and opening confessions alongside the "
                                      "Bible."))));
    // The two rows get a widget of their own because the section is given a single child.
    auto *runtime = new QWidget;
    auto *runtimeRows = flushColumn(runtime, 12);
    runtimeRows->addWidget(new AboutMetaRow(QStringLiteral("Version"), QStringLiteral(LECTORIO_VERSION)));
    runtimeRows->addWidget(
        new AboutMetaRow(QStringLiteral("Primary Modules"), QStringLiteral("Bible, Maps, Topics, Analytics, Library")));
    layout->addWidget(new DrawerUtilitySection(QStringLiteral("Current Runtime"), runtime));
    layout->addWidget(aboutDataSources());
    layout->addWidget(aboutWordStudySources());
    layout->addWidget(new AboutTextualEditions);
    layout->addWidget(new AboutLibrarySources(citations));
    layout->addWidget(new AboutTranslationCopyrights);
    // The layout's own spacing still applies across this gap, so it is subtracted: with a spacing
    // of 16 the spacer is 12 and the gap comes to 28.
    layout->addSpacing(28 - layout->spacing());
    layout->addWidget(new SocialLinksBar, 0, Qt::AlignHCenter);
    return column;
}

} // namespace

// Delegates with the shared provider; the other constructor lets a caller supply a different one.
DrawerAboutScreen::DrawerAboutScreen(QPointer<Router> router, QWidget *parent)
    : DrawerAboutScreen(std::move(router), LibraryCitationsProvider::instance(), parent)
{
}

DrawerAboutScreen::DrawerAboutScreen(QPointer<Router> router, LibraryCitationsProvider &citations, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DrawerAboutScreen"));
    _scaffold = new DrawerUtilityScaffold(
        {.title = QStringLiteral("About"), .child = aboutColumn(citations), .router = std::move(router)});
    auto *layout = flushColumn(this);
    layout->addWidget(_scaffold);
}

} // namespace lectorio
