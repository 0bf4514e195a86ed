// The two study radars over the fixture and small hand-made stores.

#include "features/analytics/presentation/widgets/analytics_card_parts.h"
#include "features/analytics/presentation/widgets/radar_chart.h"
#include "features/analytics/presentation/widgets/reference_type_radar.h"
#include "features/analytics/presentation/widgets/topic_testament_radar.h"
#include "shared/widgets/text/kit_text.h"
#include "support/analytics_study_fixture.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/app_theme.h"
#include "theme/bible_theme_palette.h"

#include <QComboBox>
#include <QTest>

#include <stdexcept>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A book list that fails to load, then loads on the next request when told.
struct ScriptedKjv {
    // Stays default-constructed. A successful load therefore delivers an index without any books,
    // which is enough to tell the card's views apart.
    BibleIndex index;
    bool loaded = false;
    bool nextLoadSucceeds = false;
    int requests = 0;

    // A coroutine, so the exception is kept in the returned task and surfaces where that task is
    // awaited, not at the call. QCoro's Task starts running at once, so the request is counted
    // before the call returns. The state comes in as a pointer parameter, which the coroutine
    // frame copies, and does not hang on a lambda's captures.
    static QCoro::Task<> loadOnce(ScriptedKjv *kjv)
    {
        ++kjv->requests;
        if (!kjv->nextLoadSucceeds)
            throw std::runtime_error("offline");
        kjv->loaded = true;
        co_return;
    }

    // Both functions capture this, so the object must stay in place and outlive every card that
    // was given the access. The tests declare it before the card for that reason. A null index
    // means not loaded yet.
    KjvIndexAccess access()
    {
        return KjvIndexAccess{.loadedIndex = [this]() -> const BibleIndex * { return loaded ? &index : nullptr; },
                              .load = [this] { return loadOnce(this); }};
    }
};

QStringList pickerNames(QComboBox *picker)
{
    QStringList names;
    for (int i = 0; i < picker->count(); ++i)
        names.push_back(picker->itemText(i));
    return names;
}

} // namespace

class StudyRadarsTest final : public QObject {
    Q_OBJECT
private slots:
    void referenceRadarWithoutLinksSaysSo()
    {
        EmptyAnalyticsStudy study;
        // Topics but no links: the picker has something to offer and stays, while the chart gives
        // way to the text.
        study.put([](BibleStudySnapshot &s) { s.topics = AnalyticsStudyFixture::topics(); });
        ReferenceTypeRadar card(study.store);
        QVERIFY(!card.emptyText()->isHidden());
        QCOMPARE(card.emptyText()->text(), QStringLiteral("No reference data available yet."));
        QVERIFY(card.chart()->isHidden());
        QVERIFY(!card.picker()->isHidden());
    }

    void referenceRadarWithLinksAndNoTopicsChartsOverallAlone()
    {
        EmptyAnalyticsStudy study;
        study.put([](BibleStudySnapshot &s) {
            s.references = {numberedLink(1, ReferenceType::echo), numberedLink(2, ReferenceType::echo),
                            numberedLink(3, ReferenceType::typology)};
        });
        ReferenceTypeRadar card(study.store);
        QVERIFY(card.picker()->isHidden());
        QCOMPARE(card.chart()->series().size(), 1);
        QCOMPARE(card.chart()->series()[0].label, QStringLiteral("Overall"));
        // Counts are divided by the largest one: echo 2 ÷ 2 and typology 1 ÷ 2. Without topics
        // there is no second series to share the scale.
        QCOMPARE(card.chart()->series()[0].values, (QList<double>{1.0, 0.5}));
        QCOMPARE(card.chart()->labels(), (QStringList{"Echo", "Typology"}));
    }

    void referenceRadarChartsTheEightMostUsedTypes()
    {
        EmptyAnalyticsStudy study;
        // Twelve links over ten types: support and echo occur twice, the others once. Equal counts
        // keep the order in which the list first names them, so support precedes echo, six of the
        // single types follow, and related and typology drop out past the eighth place.
        const QList<ReferenceType> types{ReferenceType::contrast, ReferenceType::allusion, ReferenceType::parallel,
                                         ReferenceType::example,  ReferenceType::wordStudy, ReferenceType::quotation,
                                         ReferenceType::related,  ReferenceType::support,   ReferenceType::typology,
                                         ReferenceType::echo,     ReferenceType::echo,      ReferenceType::support};
        study.put([&](BibleStudySnapshot &s) {
            int n = 0;
            for (ReferenceType type : types)
                s.references.push_back(numberedLink(++n, type));
        });
        ReferenceTypeRadar card(study.store);
        QCOMPARE(card.chart()->labels(), (QStringList{"Support/Proof", "Echo", "Contrast", "Allusion", "Parallel",
                                                      "Example/Illustration", "Word Study", "Quotation"}));
    }

    void referenceRadarFollowsPickerAndDeletedTopics()
    {
        AnalyticsStudyFixture fixture;
        fixture.load();
        ReferenceTypeRadar card(fixture.store);
        // Nothing has been picked yet; the card starts on the topic with the most passages, the
        // same choice it falls back to after the deletion below.
        QCOMPARE(card.selectedTopicId(), std::optional<QString>("faith"));
        QCOMPARE(pickerNames(card.picker()).mid(0, 4), (QStringList{"Faith", "Grace", "Love", "Prayer"}));
        QCOMPARE(card.picker()->currentText(), QStringLiteral("Faith"));
        const QList<RadarSeries> series = card.chart()->series();
        QCOMPARE(series.size(), 2);
        QCOMPARE(series[1].label, QStringLiteral("Faith"));
        QCOMPARE(series[1].color, QColor(0x3F, 0x7F, 0xD9));
        // One scale for both: the largest count among the axes reaches the outer ring.
        double largest = 0;
        // The maximum is taken over both series together, because only the shared scale promises a
        // 1.0; one series taken alone may stay below it.
        for (const RadarSeries &one : series)
            for (double v : one.values)
                largest = std::max(largest, v);
        QCOMPARE(largest, 1.0);
        QCOMPARE(card.chart()->labels().size(), 8);

        // Setting the index from code emits currentIndexChanged but not activated, so the card has
        // to follow the change of index and not just a user's choice. findText returns -1 for an
        // unknown name, which would clear the picker.
        card.picker()->setCurrentIndex(card.picker()->findText("Covenant"));
        QCOMPARE(card.selectedTopicId(), std::optional<QString>("covenant"));
        QCOMPARE(card.chart()->series()[1].color, QColor::fromRgba(0xFF7D9BF0));

        // Covenant deleted while open: picker and chart move to the topic with most passages.
        runToEnd(fixture.store.deleteTopic("covenant"));
        QCOMPARE(card.selectedTopicId(), std::optional<QString>("faith"));
        QCOMPARE(card.picker()->currentText(), QStringLiteral("Faith"));
        QCOMPARE(card.chart()->series()[1].label, QStringLiteral("Faith"));
        QCOMPARE(card.picker()->findText("Covenant"), -1);
    }

    void seriesColoursFollowThePalette()
    {
        AnalyticsStudyFixture fixture;
        fixture.load();
        // The palette is shared by the whole process, so the test sets its own starting point
        // instead of relying on what ran before.
        applyReaderPalette(BibleThemePalette::byId(QStringLiteral("dark")));
        ReferenceTypeRadar card(fixture.store);
        const QColor darkMuted = AppColors::textMuted();
        QCOMPARE(card.chart()->series()[0].paintColor(), darkMuted);
        applyReaderPalette(BibleThemePalette::byId(QStringLiteral("sepia")));
        // Guards the next check: if both palettes had the same muted colour, a stale colour would
        // pass unnoticed.
        QVERIFY(AppColors::textMuted() != darkMuted);
        // The card was neither rebuilt nor given new data. The series finds its colour when asked,
        // so a palette change reaches it without a refresh.
        QCOMPARE(card.chart()->series()[0].paintColor(), AppColors::textMuted());
        applyReaderPalette(BibleThemePalette::byId(QStringLiteral("dark")));
    }

    void coverageRadarCountsKnownBooksOnly()
    {
        AnalyticsStudyFixture fixture;
        fixture.load();
        TopicTestamentRadar card(fixture.store, bibleJsonKjvIndex(BibleJsonService::instance()));
        QCOMPARE(card.view(), TopicTestamentRadar::View::chart);
        QCOMPARE(card.chart()->labels(), (QStringList{"Psalms", "Romans", "John", "Isaiah", "Genesis", "Matthew",
                                                      "Hebrews", "Luke"}));
        const QList<RadarSeries> series = card.chart()->series();
        QCOMPARE(series[0].label, QStringLiteral("All Topics"));
        // Psalms holds the largest count, 6, and sets the scale for every series in the chart.
        QCOMPARE(series[0].values.first(), 1.0);
        QCOMPARE(series[1].label, QStringLiteral("Faith"));
        // Faith's passages in Romans (8:28-30) and Genesis (15:6), Hebrews (11:1), Mark (11:24),
        // Ephesians and Galatians; Tobit is not counted anywhere.
        QCOMPARE(series[1].values, (QList<double>{0, 1.0 / 6, 0, 0, 1.0 / 6, 0, 1.0 / 6, 0}));
    }

    void coverageRadarWithoutTopicsOrKnownBooks()
    {
        EmptyAnalyticsStudy study;
        // The same card is kept through both halves, so the second one also shows that it follows
        // the store.
        TopicTestamentRadar none(study.store, bibleJsonKjvIndex(BibleJsonService::instance()));
        QCOMPARE(none.view(), TopicTestamentRadar::View::noTopics);
        QCOMPARE(none.messageText()->text(), QStringLiteral("Add topics to see testament coverage."));
        study.put([](BibleStudySnapshot &s) {
            s.topics = AnalyticsStudyFixture::topics();
            BiblePassage tobit;
            tobit.id = QStringLiteral("tobit_4_7");
            s.passages = {tobit};
            // The passage carries a topic, so only its unknown book keeps it out of the count.
            s.passageTopics.insert(tobit.id, {"faith"});
        });
        // Having topics is enough for the chart view. The lack of countable passages is reported
        // inside that view, by a text that replaces the chart.
        QCOMPARE(none.view(), TopicTestamentRadar::View::chart);
        QVERIFY(none.chart()->isHidden());
        QCOMPARE(none.chartEmptyText()->text(), QStringLiteral("Not enough passage data to chart by book."));
        QVERIFY(!none.chartEmptyText()->isHidden());
    }

    void aFailedIndexLoadOffersRetry()
    {
        EmptyAnalyticsStudy study;
        study.put([](BibleStudySnapshot &s) { s.topics = AnalyticsStudyFixture::topics(); });
        ScriptedKjv kjv;
        TopicTestamentRadar card(study.store, kjv.access());
        // No waiting is needed: the card asks while it is being constructed, and the scripted load
        // fails without ever suspending.
        QCOMPARE(kjv.requests, 1);
        QCOMPARE(card.view(), TopicTestamentRadar::View::loadFailed);
        QCOMPARE(card.messageText()->text(), QStringLiteral("Unable to load Bible data."));
        QVERIFY(!card.retryButton()->isHidden());
        QCOMPARE(card.retryButton()->text(), QStringLiteral("Retry"));

        card.resize(420, 400);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        // Set before the tap, since the load reads the flag as soon as it is requested.
        kjv.nextLoadSucceeds = true;
        test::tap(card.retryButton());
        QCOMPARE(kjv.requests, 2);
        // The loaded index is empty, yet the view is the chart: leaving the error state depends on
        // the load succeeding, not on what it brought.
        QCOMPARE(card.view(), TopicTestamentRadar::View::chart);
        QVERIFY(card.retryButton()->isHidden());
    }
};

LECTORIO_TEST(StudyRadarsTest)

#include "study_radars_test.moc"
