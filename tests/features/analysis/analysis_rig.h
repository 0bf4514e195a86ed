/*
 * Builds the shared setup for the analysis tests: an AnalysisRig whose constructor loads the text,
 * readies the study store and gives the router blank pages, so that a test has to show the window
 * and add its widgets. Code under test gets the router, study store and translations as pointers
 * from services(), which hold good for as long as the rig lives.
 */
#pragma once

// A window over the KJV text with a router that knows the pages analysis
// links open, a loaded study store and the reading translation.

#include "shared/widgets/sheets/verse_actions_sheet.h"
#include "services/bible/reader/translation_store.h"
#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "shared/navigation/router.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "theme/app_colors.h"

#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace lectorio::test {

inline RouteEntry analysisBlankRoute(const QString &path, const QString &name)
{
    // Each page is an empty widget, so a test can follow a link by its path without building the
    // real page.
    RouteEntry route;
    route.path = path;
    route.name = name;
    route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
    return route;
}

// The page colour behind whatever the test puts in its column.
class AnalysisHostWindow final : public QWidget {
public:
    AnalysisHostWindow()
    {
        column = new QVBoxLayout(this);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(12);
    }
    QVBoxLayout *column;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), AppColors::background()); }
};

struct AnalysisRig {
    explicit AnalysisRig(QSize size = {420, 900})
    {
        runWithin(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")), std::chrono::seconds(60));
        // Set before initialize, so a push made during loading also ends in this empty function.
        study.setPushTarget([](BibleStudySnapshot, QString) {});
        runWithin(BibleStudyStoreLifecycle::initialize(&study), std::chrono::seconds(10));
        Router::Config config;
        config.routes = {analysisBlankRoute("/", "home"),
                         analysisBlankRoute("/bible", "bible"),
                         analysisBlankRoute("/confessions/:id", "confession"),
                         analysisBlankRoute("/lexicon/:key", "lexeme"),
                         analysisBlankRoute("/letters/author/:slug", "letter-author"),
                         analysisBlankRoute("/diagram/:id", "diagram"),
                         analysisBlankRoute("/add-note", "add-note"),
                         analysisBlankRoute("/add-reference", "add-reference")};
        config.initialLocation = QStringLiteral("/");
        router = std::make_unique<Router>(config);
        window.resize(size);
    }

    // The body runs before the members are destroyed, so the child widgets go while the router and
    // the stores they may point to still exist.
    ~AnalysisRig()
    {
        for (QWidget *child : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            delete child;
    }

    [[nodiscard]] VerseActionsServices services() { return {router.get(), &study, &translations}; }

    void show()
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // The search goes through the whole widget tree, so a sheet nested in another widget is found
    // too.
    [[nodiscard]] QList<ModalSheet *> sheets() { return window.findChildren<ModalSheet *>(); }

    // Members are destroyed in reverse order, so the preferences, declared first, outlast the
    // stores, the router and the window.
    TempPreferences prefs;
    BibleStudyStore study{std::function<QList<Topic>()>{}};
    TranslationStore translations;
    std::unique_ptr<Router> router;
    AnalysisHostWindow window;
};

} // namespace lectorio::test
