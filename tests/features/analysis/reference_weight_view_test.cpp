/*
 * Tests the plain functions behind the reference weight sheet and then its header widget. The
 * function tests start from the John to Numbers request, change a field or two and compare the
 * layout, labels, activity record, consensus passages or loaded verse text. Tests that load a
 * verse or show a widget first build an AnalysisRig, and they use runToEnd or the QTRY macros to
 * wait for work that finishes later.
 */
#include "analysis_rig.h"
#include "reference_weight_samples.h"
#include "features/analysis/application/reference_weight_request.h"
#include "features/analysis/presentation/widgets/rw_header.h"
#include "services/bible/bible_json_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"

#include <QGraphicsOpacityEffect>
#include <QTest>
#include <QTimer>

using namespace lectorio;
using namespace lectorio::test;


// Qt Test runs the private slots; one ending in _data fills the rows for the slot of the same name
// without the suffix. Q_OBJECT in a .cpp file is why the .moc is included at the end.
class ReferenceWeightViewTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows fit a node width of (width - 50) / 2 held between 80 and 150, with a gap of width -
    // 2 * node - 6. At 280 that gives 115 and 44; at 500 the node stops at 150 and the gap grows
    // to 194; at 180 the node stays at 80 and the gap shrinks to 14; at 166 nothing is left for
    // the gap.
    void twoNodeGraphWidths_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("node");
        QTest::addColumn<double>("gap");
        QTest::newRow("210") << 210.0 << 80.0 << 44.0;
        QTest::newRow("280") << 280.0 << 115.0 << 44.0;
        QTest::newRow("350") << 350.0 << 150.0 << 44.0;
        QTest::newRow("500") << 500.0 << 150.0 << 194.0;
        QTest::newRow("180") << 180.0 << 80.0 << 14.0;
        QTest::newRow("166") << 166.0 << 80.0 << 0.0;
    }

    void twoNodeGraphWidths()
    {
        QFETCH(double, width);
        QFETCH(double, node);
        QFETCH(double, gap);
        const RwTwoNodeLayout layout = rwTwoNodeLayout(width, 44);
        QCOMPARE(layout.nodeWidth, node);
        QCOMPARE(layout.to - layout.from, gap);
        QCOMPARE(layout.top, 5.0);
        // The right node ends 6 short of the full width at every tested size, also where the gap
        // has shrunk to 0.
        QCOMPARE(layout.targetX + layout.nodeWidth, width - 6);
    }

    void typeLabelColourAndStages()
    {
        QCOMPARE(rwTypeLabel(ReferenceType::typology), QStringLiteral("Typology"));
        QCOMPARE(rwRefTypeColor(referenceTypeLabel(ReferenceType::typology).color).rgba(), 0xFFE91E63u);
        // An empty colour name falls back to the primary colour instead of giving an invalid one.
        QCOMPARE(rwRefTypeColor(QString()), AppColors::primary());
        QCOMPARE(rwStages(QStringLiteral("Typology")).at(1), QStringLiteral("Tracing the typology connection\u2026"));
        // The note about the analysed translation needs a known translation that differs from the
        // current one: an empty id hides it, and KJV against kjv counts as the same.
        QVERIFY(!rwShowAnalyzedOn(QString(), QStringLiteral("web")));
        QVERIFY(!rwShowAnalyzedOn(QStringLiteral("KJV"), QStringLiteral("kjv")));
        QVERIFY(rwShowAnalyzedOn(QStringLiteral("bsb"), QStringLiteral("nasb")));
    }

    void activityRecord()
    {
        ReferenceWeight result;
        // Five dimensions falling from 50 to 46 percent, of which the record keeps three; the
        // third is Label 2, so order is kept.
        for (int i = 0; i < 5; ++i)
            result.dimensions.push_back({QStringLiteral("k%1").arg(i), QStringLiteral("Label %1").arg(i), 50 - i, {}});
        ReferenceWeightRequest request = rwJohnToNumbers();
        AnalysisActivityEntry entry = rwActivity(request, result, QDateTime::currentDateTime());
        QCOMPARE(entry.kind, QStringLiteral("reference"));
        QCOMPARE(entry.shares.size(), 3);
        QCOMPARE(entry.shares.at(2).n, QStringLiteral("Label 2"));
        QCOMPARE(entry.type, std::optional<QString>(QStringLiteral("typology")));
        QCOMPARE(entry.refs.at(0).e, std::nullopt);
        QCOMPARE(entry.refs.at(1).b, QStringLiteral("Numbers"));
        // An end verse not past the start gives a single verse everywhere.
        request.sourceVerseEnd = 14;
        // With start and end both 14 the activity entry leaves the end out, while the consensus
        // passage fills it in as 14. From 15 on, both carry the end.
        QCOMPARE(rwActivity(request, result, {}).refs.at(0).e, std::nullopt);
        QCOMPARE(rwConsensusPassages(request).at(0).verseEnd, 14);
        request.sourceVerseEnd = 15;
        QCOMPARE(rwActivity(request, result, {}).refs.at(0).e, std::optional<int>(15));
        QCOMPARE(rwConsensusPassages(request).at(0).verseEnd, 15);
    }

    // The translation passed as the last argument is the one read. When the verse can't be found,
    // the request's own translationId decides what comes back: with kjv or bsb the caller's text
    // stands in, with web or nasb the result is empty.
    void targetTextFallsBackOnlyForAnalysisTranslations()
    {
        AnalysisRig rig;
        ReferenceWeightRequest request = rwJohnToNumbers();
        QVERIFY(runToEnd(rwLoadTargetText(BibleJsonService::instance(), request, QStringLiteral("kjv"))).contains(QStringLiteral("serpent of brass")));
        QVERIFY(runToEnd(rwLoadSourceText(BibleJsonService::instance(), request, QStringLiteral("kjv"))).contains(QStringLiteral("And as Moses")));
        // A book name is resolved to its id.
        request.targetBookId = QStringLiteral("Numbers");
        QVERIFY(runToEnd(rwLoadTargetText(BibleJsonService::instance(), request, QStringLiteral("kjv"))).contains(QStringLiteral("serpent of brass")));
        const struct {
            const char *book;
            const char *translation;
            const char *expected;
        } cases[] = {{"", "kjv", "the caller's text"},
                     {"", "bsb", "the caller's text"},
                     {"", "web", ""},
                     {"nowhere", "kjv", "the caller's text"},
                     {"nowhere", "nasb", ""}};
        for (const auto &c : cases) {
            request.targetBookId = QString::fromLatin1(c.book);
            request.translationId = QString::fromLatin1(c.translation);
            QCOMPARE(runToEnd(rwLoadTargetText(BibleJsonService::instance(), request, QStringLiteral("kjv"))), QString::fromLatin1(c.expected));
        }
        // Past the chapter's last verse.
        request.targetBookId = QStringLiteral("numbers");
        request.translationId = QStringLiteral("kjv");
        // Start and end move together, so the range stays well formed and simply matches no verse.
        request.targetVerseStart = request.targetVerseEnd = 99;
        QCOMPARE(runToEnd(rwLoadTargetText(BibleJsonService::instance(), request, QStringLiteral("kjv"))), QStringLiteral("the caller's text"));
    }

    void toastShowsAfterTheFirstFrameAndOnEachTap()
    {
        AnalysisRig rig;
        auto *header = new RwHeader({.sourceLabel = QStringLiteral("John 3:14"),
                                     .targetLabel = QStringLiteral("Numbers 21:9"),
                                     .typeLabel = QStringLiteral("Typology"),
                                     .typeColour = QColor(0xE9, 0x1E, 0x63),
                                     .onBack = [] {},
                                     .desktopShell = false});
        // The layout hands the header to the window's widget, so the test does not delete it.
        rig.window.column->addWidget(header);
        rig.window.column->addStretch(1);
        QVERIFY(!header->toastShown());
        rig.show();
        QTRY_VERIFY(header->toastShown());
        QVERIFY(header->flow().isRepeating());
        QTimer *timer = header->toastTimer();
        QCOMPARE(timer->interval(), 2600);
        QVERIFY(timer->isActive());
        // Drawn fully while shown, then faded out to nothing: it does not stay over the header.
        auto *fade = qobject_cast<QGraphicsOpacityEffect *>(header->toast()->graphicsEffect());
        QVERIFY(fade);
        QTRY_COMPARE(fade->opacity(), 1.0);
        // The timer's end hides it; a tap shows it again for a further 2600 ms.
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        QVERIFY(!header->toastShown());
        QTRY_COMPARE(fade->opacity(), 0.0);
        QTest::mouseClick(header->chip(), Qt::LeftButton);
        QVERIFY(header->toastShown());
        QVERIFY(timer->isActive());
        QVERIFY(!header->toast()->caretUp());
    }
};

LECTORIO_TEST(ReferenceWeightViewTest)
#include "reference_weight_view_test.moc"
