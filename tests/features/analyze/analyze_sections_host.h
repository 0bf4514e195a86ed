/*
 * Prepares a repeatable Analyze home and shows it in a window of two scrolling pages. The rig
 * seeds the backend and the activity store in its constructor, and load() then reads them through
 * a repository whose clock is fixed to the same day. The resulting home data and a query go to the
 * two-page host, which builds the widgets and is shown last. Build the rig before the host, since
 * it also installs the palette the pages are painted with.
 */
#pragma once

// A stand-in for the Analyze screen while it is built elsewhere: the setup
// controls under a query and the contextual sections over a home data
// loaded for a fixed day from the real assets, the KJV and the local
// backend's cross references and topic rows, with an activity store holding
// analyses of all four kinds.

#include "analyze_day_rig.h"
#include "features/analyze/application/local_analyze_repository.h"
#include "features/analyze/presentation/widgets/analyze_contextual_sections.h"
#include "features/analyze/presentation/widgets/analyze_cta.h"
#include "features/analyze/presentation/widgets/analyze_mode_chips.h"
#include "features/analyze/presentation/widgets/analyze_mode_line.h"
#include "services/analysis/analysis_activity_store.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "support/temp_preferences.h"
#include "theme/app_colors.h"
#include "theme/app_theme.h"
#include "theme/bible_theme_palette.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

namespace lectorio::test {

// The page colour behind the host's pages.
class AnalyzeHostWindow final : public QWidget {
protected:
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // event returns. The colour is read at each paint and follows the palette in force.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), AppColors::background()); }
};

// Leaving end out makes a single-verse reference. The texts are read as Latin-1, so keep the ids
// and book names to plain ASCII.
inline AnalysisActivityRef analyzeHostRef(const char *id, const char *book, int chapter, int verse,
                                          std::optional<int> end = std::nullopt)
{
    return AnalysisActivityRef{QString::fromLatin1(id), QString::fromLatin1(book), chapter, verse, end};
}

class AnalyzeSectionsRig final {
public:
    // The day the screenshots show: a multi-reference day for Isaiah 40:31.
    static QDateTime day() { return analyzeNoonOf(2026, 12, 13); }

    AnalyzeSectionsRig() : activity(&prefs.store())
    {
        // The application palette as the program installs it: pages and strips fill with the page colour.
        applyReaderPalette(BibleThemePalette::byId(QStringLiteral("dark")));
        // All three references leave from Isaiah 40:31, the verse of the fixed day. Change them
        // together with day(), or the day no longer has several references to show.
        rig.crossReferences(Json::array({analyzeCrossReference("isaiah", 40, 31, "isaiah", 40, 29, 29, 60),
                                         analyzeCrossReference("isaiah", 40, 31, "psalms", 103, 5, 5, 50),
                                         analyzeCrossReference("isaiah", 40, 31, "2-corinthians", 4, 16, 16, 40)}));
        Json rows = Json::array();
        // The counts are taken as confessions, then authors, but topicVerseRow wants authors
        // first. For example, add("hope", "confessional", 4, 2) passes 2 and then 4, meaning two
        // authors and four confessions.
        const auto add = [&rows](const char *topic, const char *source, int confessions, int authors) {
            Json row = topicVerseRow("isaiah", 40, 31, source, 0, authors, confessions);
            row["topic_id"] = topic;
            rows.push_back(row);
        };
        add("hope", "confessional", 4, 2);
        add("faith", "confessional", 2, 6);
        add("providence", "corpus-citation", 0, 5);
        // Patience and perseverance have the same source and the same counts, so those values
        // alone cannot decide which comes first.
        add("patience", "corpus-citation", 0, 3);
        add("perseverance", "corpus-citation", 0, 3);
        add("assurance", "corpus-citation", 0, 2);
        add("prayer", "corpus-citation", 0, 1);
        rig.backend.seed(QStringLiteral("topic_verse_sources"), rows);

        const QDateTime now = day();
        // The shares add up to 100 and are reused by all the entries recorded below.
        const QList<AnalysisShare> shares{{QStringLiteral("Substitution"), 52}, {QStringLiteral("Covenant"), 28},
                                          {QStringLiteral("Healing"), 20}};
        // shares is captured by reference and copied into each entry. The type stays empty unless
        // given, and only the reference analysis gives one.
        const auto entry = [&shares](const char *kind, QList<AnalysisActivityRef> refs, QDateTime at,
                                     std::optional<QString> type = std::nullopt) {
            return AnalysisActivityEntry{QString::fromLatin1(kind), std::move(refs), shares, type, at};
        };
        // Each write is waited for before the next begins. The recent entries go in oldest first,
        // at three days, one day and one hour before the fixed noon, so the order of recording
        // agrees with the order of their times.
        runWithin(activity.recordRecent(entry("synthesis",
                                              {analyzeHostRef("genesis", "Genesis", 1, 2), analyzeHostRef("jeremiah", "Jeremiah", 4, 23),
                                               analyzeHostRef("psalms", "Psalms", 104, 30)},
                                              now.addDays(-3))),
                  std::chrono::seconds(5));
        runWithin(activity.recordRecent(entry("reference",
                                              {analyzeHostRef("isaiah", "Isaiah", 53, 5), analyzeHostRef("1-peter", "1 Peter", 2, 24)},
                                              now.addDays(-1), QStringLiteral("fulfillment"))),
                  std::chrono::seconds(5));
        runWithin(activity.recordRecent(entry("interpretive", {analyzeHostRef("romans", "Romans", 8, 28)}, now.addSecs(-3600))),
                  std::chrono::seconds(5));
        // Saved entries also go in oldest first, twelve days and then two days back, through a
        // separate call from the recent ones.
        runWithin(activity.recordSaved(entry("synthesis",
                                             {analyzeHostRef("genesis", "Genesis", 1, 1), analyzeHostRef("john", "John", 1, 1),
                                              analyzeHostRef("hebrews", "Hebrews", 11, 3)},
                                             now.addDays(-12))),
                  std::chrono::seconds(5));
        runWithin(activity.recordSaved(entry("topic", {analyzeHostRef("john", "John", 3, 16)}, now.addDays(-2))),
                  std::chrono::seconds(5));
    }

    // Every call builds a new repository that points to this rig's activity store, so it must not
    // outlive the rig.
    [[nodiscard]] LocalAnalyzeRepository repository()
    {
        const QDateTime now = day();
        return LocalAnalyzeRepository(
            StarterClustersLoader(), ClassicVersesLoader(),
            std::make_shared<const SharedAnalyzeVerseOfDaySource>(&BibleJsonService::instance(), curatedVotdProfile()),
            std::make_shared<const SharedAnalyzeTopicOfDaySource>(), QStringLiteral("kjv"), &activity,
            [now] { return now; });
    }

    // The temporary repository lives until the end of the full expression, so it is still there
    // while runWithin waits for the load. The limit is 60 seconds, against 5 for a single activity
    // write.
    [[nodiscard]] AnalyzeHomeData load() { return runWithin(repository().loadHome(), std::chrono::seconds(60)); }

    AnalyzeDayRig rig;
    TempPreferences prefs;
    // This has to stay declared after prefs, whose store it is given on construction. Members are
    // built in order of declaration and destroyed in reverse, so the preferences outlive the
    // activity store.
    AnalysisActivityStore activity;
};

inline QScrollArea *analyzeHostPage(QWidget *content, QMargins margins)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(margins);
    column->setSpacing(0);
    column->addWidget(content);
    // The stretch takes the spare height, which keeps short content at the top of a tall viewport.
    column->addStretch(1);
    auto *scroll = new QScrollArea;
    makePlainVerticalScroll(*scroll);
    // The scroll area takes ownership of the page. The scroll area itself is returned without a
    // parent and belongs to the layout the caller adds it to.
    scroll->setWidget(page);
    keepPageFittedToViewport(*scroll);
    return scroll;
}

// The setup controls over the history on the left, the discovery part on
// the right (as rails or grids), like the hub's two pages.
struct AnalyzeTwoPageHost {
    AnalyzeTwoPageHost(const AnalyzeHomeData &home, const AnalyzeQueryState &query, QSize size, bool asGrid = false)
    {
        auto *row = new QHBoxLayout(&window);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        auto *setup = new QWidget;
        auto *column = new QVBoxLayout(setup);
        // The side margins of 20 apply to the setup controls alone; the history below is added
        // outside this widget and gets the full page width.
        column->setContentsMargins(20, 0, 20, 0);
        column->setSpacing(0);
        line = new AnalyzeModeLine(query);
        chips = new AnalyzeModeChips(query, {}, {});
        cta = new AnalyzeCta(query, {});
        column->addWidget(line);
        column->addSpacing(10);
        column->addWidget(chips);
        column->addWidget(cta);
        auto *left = new QWidget;
        auto *leftColumn = new QVBoxLayout(left);
        leftColumn->setContentsMargins(0, 0, 0, 0);
        leftColumn->setSpacing(0);
        leftColumn->addWidget(setup);
        history = new AnalyzeContextualSections(home, query, {}, AnalyzeSectionsPart::history);
        leftColumn->addWidget(history);
        // asGrid reaches only the discovery part, while both parts share the same home data and
        // query.
        discovery = new AnalyzeContextualSections(home, query, {}, AnalyzeSectionsPart::discovery, asGrid);
        // The stretch factors 9 and 11 divide the width without a gap: at 1280 the pages get 576
        // and 704, as long as their minimum widths allow it.
        row->addWidget(analyzeHostPage(left, QMargins(0, 8, 0, 24)), 9);
        row->addWidget(analyzeHostPage(discovery, QMargins(0, 0, 0, 24)), 11);
        window.resize(size);
    }

    void show()
    {
        window.show();
        // On a timeout QVERIFY marks the test as failed but returns from show() alone, so the
        // calling test goes on with its next line.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // The window owns the whole widget tree, so the pointers below are valid only as long as this
    // host lives.
    AnalyzeHostWindow window;
    AnalyzeModeLine *line = nullptr;
    AnalyzeModeChips *chips = nullptr;
    AnalyzeCta *cta = nullptr;
    AnalyzeContextualSections *history = nullptr;
    AnalyzeContextualSections *discovery = nullptr;
};

} // namespace lectorio::test
