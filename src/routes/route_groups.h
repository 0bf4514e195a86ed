#pragma once

#include "shared/navigation/admin_gate_screen.h"
#include "shared/navigation/router.h"

namespace lectorio {

// The groups of the route table, in matching order within their shells.
[[nodiscard]] QList<RouteEntry> buildLegalRoutes();
[[nodiscard]] QList<RouteEntry> buildFeatureTourRoutes();
[[nodiscard]] QList<RouteEntry> buildDrawerUtilityRoutes();
[[nodiscard]] QList<RouteEntry> buildLibraryRoutes();
[[nodiscard]] QList<RouteEntry> buildSettingsRoutes(AdminAccessCheck adminAccess, AdminReportsSource adminReports = {});
[[nodiscard]] QList<RouteEntry> buildDesktopDetailRoutes();
// Replaces the study screens' placeholders with the screens over the container.
class AppServices;
void installStudyScreens(QList<RouteEntry> &routes, AppServices &services);
void installBottomLinksScreen(QList<RouteEntry> &routes, AppServices &services);
// Replaces the drawer pages' placeholders (notes, marks, history, sync) with the pages.
void installDrawerPages(QList<RouteEntry> &routes, AppServices &services);
// "/export" over the study store.
void installDrawerUtilityScreens(QList<RouteEntry> &routes, AppServices &services);
// Replaces the Library tab's and its translation and lexicon catalogues' placeholders.
void installLibraryScreens(QList<RouteEntry> &routes, AppServices &services);
// Replaces the confessions tab's, its catalogue's and its saved screen's placeholders.
void installConfessionScreens(QList<RouteEntry> &routes, AppServices &services);
// Replaces the councils tab's and the council dossier's placeholders.
void installCouncilScreens(QList<RouteEntry> &routes, AppServices &services);
// Replaces the paths tab's, the trivia round's and the trivia book journey's placeholders.
void installPathsScreen(QList<RouteEntry> &routes, AppServices &services);
// Replaces the devotional tab's placeholder.
void installDevotionalScreen(QList<RouteEntry> &routes, AppServices &services);
// Replaces the synthesis screen's placeholder; installs the synthesis step view, its warm-up and the paths' board.
void installDevotionalSynthesis(QList<RouteEntry> &routes, AppServices &services);
// Replaces the placeholders of the journal tab and of an entry's page.
void installJournalScreen(QList<RouteEntry> &routes, AppServices &services);
// The hymn reader and the now-playing screen.
void installHymnScreens(QList<RouteEntry> &routes, AppServices &services);
// Replaces the topics tab's, the topic quiz's, the new topic's and a topic's page's placeholders.
void installTopicScreens(QList<RouteEntry> &routes, AppServices &services);
// Replaces the Analyze hub's and its pages' placeholders.
void installAnalyzeScreens(QList<RouteEntry> &routes, AppServices &services);
// Replaces the Analytics screen's and its lenses' placeholders.
void installAnalyticsScreens(QList<RouteEntry> &routes, AppServices &services);
// The word-study page of one Strong's number.
void installLexiconScreens(QList<RouteEntry> &routes, AppServices &services);
// Replaces the insights dashboard's placeholder.
void installInsightsScreens(QList<RouteEntry> &routes, AppServices &services);
// Replaces the settings pages' placeholders with the pages over the container.
void installSettingsScreens(QList<RouteEntry> &routes, AppServices &services, AdminAccessCheck adminAccess);

} // namespace lectorio
