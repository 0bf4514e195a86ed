// The analytics cards over the fixture and the real KJV index, shown in a
// test host and saved as screenshots.

#include "features/analytics/presentation/widgets/analytics_card_parts.h"
#include "features/analytics/presentation/widgets/radar_chart.h"
#include "features/analytics/presentation/widgets/reference_insights.h"
#include "features/analytics/presentation/widgets/reference_type_radar.h"
#include "features/analytics/presentation/widgets/topic_reference_bars.h"
#include "features/analytics/presentation/widgets/topic_testament_radar.h"
#include "features/analytics/presentation/widgets/topics_by_reference_radar.h"
#include "features/analytics/presentation/widgets/topics_by_reference_radar_helpers.h"
#include "support/analytics_study_fixture.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/app_theme.h"
#include "theme/bible_theme_palette.h"

#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A window in the palette's background holding the cards in one scrolling
// column, as the analytics lenses stack them.
struct CardHost {
    // Held by value and the parent of all the rest, so cards added with a bare new go with the
    // host. Tests declare the fixture before the host: destruction runs in reverse, and the cards
    // are gone before the store they read.
    QWidget root;
    QScrollArea *scroll;
    QVBoxLayout *column;

    CardHost(QSize size, int margin)
    {
        root.setAutoFillBackground(true);
        QPalette palette = root.palette();
        palette.setColor(QPalette::Window, AppColors::background());
        root.setPalette(palette);
        auto *outer = new QVBoxLayout(&root);
        outer->setContentsMargins(0, 0, 0, 0);
        scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        // The content takes the viewport's width, so the cards lay themselves out for the window's
        // width and the column grows downwards.
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *content = new QWidget;
        content->setPalette(palette);
        content->setAutoFillBackground(true);
        column = new QVBoxLayout(content);
        // No margin at the top; the margin applies to the sides and the bottom.
        column->setContentsMargins(margin, 0, margin, margin);
        column->setSpacing(0);
        scroll->setWidget(content);
        outer->addWidget(scroll);
        // The fixed size is what lets the tests compare the shot with exact pixel dimensions.
        root.setFixedSize(size);
    }

    // The column scrolled to its end when it is taller than the window.
    QImage shoot(const QString &name, bool toEnd = false)
    {
        // Takes up the spare height, so short cards stay at the top at their own height. Each call
        // adds another stretch; the tests call this once per host.
        column->addStretch(1);
        root.show();
        // A window that does not appear gives a null image, which the caller's size comparison
        // then reports.
        if (!QTest::qWaitForWindowExposed(&root))
            return {};
        // The layout has to settle first, or maximum() would still describe the column before it
        // got its height. The second round lets the scrolled position take effect before the grab.
        QCoreApplication::processEvents();
        if (toEnd)
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        const QImage shot = root.grab().toImage();
        shot.save(screenShotPath(name));
        return shot;
    }
};

// Exact match on the chip's label, nullptr when there is none; both callers check the result
// before tapping.
LegendChip *chipLabelled(AnalyticsLegend *legend, const QString &label)
{
    for (LegendChip *chip : legend->chips())
        if (chip->label() == label)
            return chip;
    return nullptr;
}

} // namespace

class AnalyticsCardsScreensTest final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The palette comes before the theme is built and before any CardHost, whose constructor
        // reads the background colour from AppColors.
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("cathedral")));
        AppTheme::build().apply();
    }

    void referencePatternsCards()
    {
        AnalyticsStudyFixture fixture;
        fixture.load();
        CardHost host({1280, 800}, 24);
        host.column->addWidget(new ReferenceInsights(fixture.store));
        auto *radar = new ReferenceTypeRadar(fixture.store);
        host.column->addWidget(radar);
        const QImage shot = host.shoot(QStringLiteral("analytics-reference-patterns-cards-1280x800.png"), true);
        QCOMPARE(shot.size(), QSize(1280, 800));
        // Nothing has been picked, so Faith is the card's own starting choice.
        QCOMPARE(radar->picker()->currentText(), QStringLiteral("Faith"));
        // The whole radar card is in view.
        const QRect shown(radar->mapTo(&host.root, QPoint(0, 0)), radar->size());
        // The position is mapped after scrolling, so a card that is cut off at the top or the
        // bottom fails here.
        QVERIFY(QRect(QPoint(0, 0), QSize(1280, 800)).contains(shown));
    }

    void topicCoverage()
    {
        AnalyticsStudyFixture fixture;
        fixture.load();
        CardHost host({420, 860}, 16);
        auto *card = new TopicTestamentRadar(fixture.store, bibleJsonKjvIndex(BibleJsonService::instance()));
        host.column->addWidget(card);
        // The chip needs its place in a laid-out window before it can be tapped, so the host is
        // shown ahead of shoot(), which shows it again without effect.
        host.root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host.root));
        LegendChip *all = chipLabelled(card->chart()->legend(), QStringLiteral("All Topics"));
        QVERIFY(all);
        test::tap(all);
        // The tap isolates the series, and isolated() names it by its legend label.
        QCOMPARE(card->chart()->isolated(), std::optional<QString>("All Topics"));
        const QImage shot = host.shoot(QStringLiteral("analytics-topic-coverage-420x860.png"));
        QCOMPARE(shot.size(), QSize(420, 860));
    }

    void topicsByReference()
    {
        AnalyticsStudyFixture fixture;
        fixture.load();
        // Romans 8:28-30, a passage with eight links in the fixture.
        const QString p = fixture.passage(8);
        CardHost host({1280, 800}, 24);
        // As the study detail passes them: the topics of the passage and of the passages linked to it.
        auto *card = new TopicsByReferenceRadar(fixture.store, p, fixture.store.getReferencesForPassage(p),
                                                {"faith", "grace", "love", "justification", "atonement"});
        host.column->addWidget(card);
        host.root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host.root));
        LegendChip *quotation = chipLabelled(card->bars()->legend(), QStringLiteral("Quotation"));
        QVERIFY(quotation);
        test::tap(quotation);
        // The picked type lists one row for each connected passage: John 3:16, Genesis 15:6 and
        // Ephesians 2:8-9. The quotation that leads to a removed passage gets no row.
        QCOMPARE(card->details()->findChild<ConnectedPassageList *>()->rows().size(), 3);
        const QImage shot = host.shoot(QStringLiteral("analytics-topics-by-reference-1280x800.png"));
        QCOMPARE(shot.size(), QSize(1280, 800));
    }
};

LECTORIO_TEST(AnalyticsCardsScreensTest)

#include "analytics_cards_screens_test.moc"
