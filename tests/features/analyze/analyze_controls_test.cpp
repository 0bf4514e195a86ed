/*
 * Checks that the analyze controls and the featured cards show the right texts, chips and buttons
 * for a given state, and that taps reach their callbacks. Free functions build the states and
 * cards from fixed Bible passages. The tests hand these to the widgets through constructors or
 * setState and read the result back through accessors such as texts(), labels() and sizeHint().
 * The number of passages in the query drives the mode line, the chips and the call to action, so
 * most control tests step through counts. The motion preference is the one piece of state shared
 * between tests, and cleanup() resets it.
 */
#include "analyze_day_rig.h"
#include "features/analyze/presentation/widgets/analyze_cta.h"
#include "features/analyze/presentation/widgets/analyze_featured_cards.h"
#include "features/analyze/presentation/widgets/analyze_featured_parts.h"
#include "features/analyze/presentation/widgets/analyze_featured_shell.h"
#include "features/analyze/presentation/widgets/analyze_mode_chips.h"
#include "features/analyze/presentation/widgets/analyze_mode_line.h"
#include "features/analyze/presentation/widgets/analyze_pressable.h"
#include "shared/widgets/layout/analyze_switcher.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/animated_gradient_border.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Takes the first passages from a fixed pool of six, so the count must lie between 0 and 6;
// QList::first(n) does not accept more than the list holds. With 2 the query holds Isaiah 53:4–6
// and Matthew 8:17.
AnalyzeQueryState queryOf(int passages, WeightKind kind = WeightKind::interpretive,
                          AnalyzeLinkType type = AnalyzeLinkType::samePerson)
{
    const QList<PassageRef> pool{analyzePassage("isaiah", "Isaiah", 53, 4, 6), analyzePassage("matthew", "Matthew", 8, 17),
                                 analyzePassage("1-peter", "1 Peter", 2, 24), analyzePassage("acts", "Acts", 8, 32),
                                 analyzePassage("john", "John", 1, 29), analyzePassage("romans", "Romans", 4, 25)};
    return AnalyzeQueryState{pool.first(passages), kind, type};
}

// The selection is a list rather than one label, so a row with no selected chip or with two of
// them fails the comparison instead of hiding the mistake.
struct ShownChips {
    QStringList labels;
    QStringList selected;
};

// Walks the chips once, so both lists keep the order of the row and selected is always a subset of
// labels.
ShownChips chipsOf(const AnalyzeModeChips &chips)
{
    ShownChips look;
    for (const SelectableChip *chip : chips.chips()) {
        look.labels.append(chip->label());
        if (chip->isSelected())
            look.selected.append(chip->label());
    }
    return look;
}

// Builds a card's data around Isaiah 53:5. The companions come from a fixed list of three, so the
// count must be 0 to 3. They are added to the verse itself: 3 companions make a card about 4
// passages. The kind label is chosen to match the kind, as the cards print it in their kicker.
FeaturedVerse featuredOf(FeaturedAnalysisKind kind, int companions, QList<ThemeShare> shares = {})
{
    FeaturedVerse verse;
    verse.ref = analyzePassage("isaiah", "Isaiah", 53, 5);
    verse.kindLabel = kind == FeaturedAnalysisKind::multiReference ? QStringLiteral("Multi-Reference Analysis")
                      : kind == FeaturedAnalysisKind::reference    ? QStringLiteral("Reference Weight")
                                                                   : QStringLiteral("Interpretive Analysis");
    verse.hook = QStringLiteral("But he was wounded for our transgressions, he was bruised for our iniquities");
    verse.kind = kind;
    verse.distribution = shares;
    const QList<PassageRef> others{analyzePassage("1-peter", "1 Peter", 2, 24), analyzePassage("matthew", "Matthew", 8, 17),
                                   analyzePassage("romans", "Romans", 4, 25)};
    verse.companions = others.first(companions);
    return verse;
}

// shown is the number of topics actually supplied and total the number the card is told exist, so
// the two can differ, as in 6 supplied out of 8. Only topic 0 has its last field set to true,
// which topicCardChips() reads back through badges().
FeaturedTopicVerse topicVerseOf(int shown, int total)
{
    FeaturedTopicVerse topics;
    topics.ref = analyzePassage("romans", "Romans", 8, 28);
    topics.hook = QStringLiteral("And we know that all things work together for good");
    for (int i = 0; i < shown; ++i)
        topics.topics.append(AnalyzeFeaturedTopic{QStringLiteral("t%1").arg(i), QStringLiteral("Topic %1").arg(i), 0xFF3498DB, i == 0});
    topics.totalTopics = total;
    return topics;
}

} // namespace

// The class has Q_OBJECT inside a .cpp file, so the .moc include at the end of the file must stay;
// without it the meta-object code is not built in.
class AnalyzeControlsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, also when a check failed and
    // returned early. Animations switched off by one test therefore cannot leak into the fading
    // tests.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    // Steps the same three widgets through 0, 1, 2 and 3 passages with setState rather than
    // building new ones, so leftovers from the previous mode would show up as wrong texts or
    // chips.
    void controlsFollowTheCount()
    {
        AnalyzeModeLine line(queryOf(0));
        AnalyzeModeChips chips(queryOf(0), {}, {});
        AnalyzeCta cta(queryOf(0), {});
        // Without passages the mode line and the call to action must take no height at all, while
        // the chips already offer the two choices of a single verse.
        QCOMPARE(line.sizeHint().height(), 0);
        QVERIFY(line.texts().isEmpty());
        QCOMPARE(cta.sizeHint().height(), 0);
        QVERIFY(!cta.button());
        QCOMPARE(chipsOf(chips).labels, (QStringList{"Interpretive Analysis", "Topic Analysis"}));

        line.setState(queryOf(1));
        cta.setState(queryOf(1));
        // The same single passage with another weight kind moves the selection; the labels depend
        // on the count, the selected one on the query.
        chips.setState(queryOf(1, WeightKind::topic));
        QCOMPARE(line.texts(), (QStringList{"1 PASSAGE", "VERSE ANALYSIS"}));
        QCOMPARE(cta.text(), QString("Generate Analysis"));
        QCOMPARE(cta.icon(), QString("balance"));
        QCOMPARE(chipsOf(chips).selected, QStringList{"Topic Analysis"});

        line.setState(queryOf(2));
        cta.setState(queryOf(2));
        chips.setState(queryOf(2));
        QCOMPARE(line.texts(), (QStringList{"2 PASSAGES", "REFERENCE ANALYSIS"}));
        QCOMPARE(cta.text(), QString("Analyze Reference"));
        QCOMPARE(chipsOf(chips).labels,
                 (QStringList{"Same Person", "Typology", "Quotation", "Prophecy", "Thematic"}));
        QCOMPARE(chipsOf(chips).selected, QStringList{"Same Person"});

        line.setState(queryOf(3));
        cta.setState(queryOf(3));
        chips.setState(queryOf(3));
        QCOMPARE(line.texts(), (QStringList{"3 PASSAGES", "SYNTHESIS", "DEEP"}));
        QCOMPARE(cta.text(), QString("Run Synthesis"));
        // Three passages leave nothing to choose, so the row loses its chips and its height,
        // unlike the empty query above.
        QVERIFY(chips.chips().isEmpty());
        QCOMPARE(chips.sizeHint().height(), 0);
    }

    // The widget only reports a tap through its callbacks. The test then plays the host and passes
    // the choice back in with setState, since the selection shown follows the query.
    void chipsReportTheirValueAndKeepTheChoice()
    {
        QList<AnalyzeLinkType> types;
        QList<WeightKind> kinds;
        AnalyzeModeChips chips(queryOf(2), [&kinds](WeightKind kind) { kinds.append(kind); },
                               [&types](AnalyzeLinkType type) { types.append(type); });
        chips.show();
        tap(chips.chips()[1]);
        // Comparing with a one-element list checks both the value and that a single tap reports
        // once.
        QCOMPARE(types, QList<AnalyzeLinkType>{AnalyzeLinkType::typology});
        // The host stores the choice; going to three passages and back keeps it.
        chips.setState(queryOf(2, WeightKind::interpretive, AnalyzeLinkType::typology));
        QCOMPARE(chipsOf(chips).selected, QStringList{"Typology"});
        chips.setState(queryOf(3, WeightKind::interpretive, AnalyzeLinkType::typology));
        chips.setState(queryOf(2, WeightKind::interpretive, AnalyzeLinkType::typology));
        QCOMPARE(chipsOf(chips).selected, QStringList{"Typology"});
        chips.setState(queryOf(1));
        // Going from two passages to one swaps the link types for the weight kinds, so index 1 is
        // now a different chip. It has to be on screen before it can be tapped, hence the wait of
        // up to 15 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(chips.chips()[1]), 15000);
        tap(chips.chips()[1]);
        // One entry also proves that none of the earlier setState calls reported a weight kind by
        // themselves.
        QCOMPARE(kinds, QList<WeightKind>{WeightKind::topic});
    }

    // Distinguishes three reactions to setState: a change of mode fades, a change of selection
    // does not, and the call to action changes its size. The widgets made with new belong to host
    // once they are in its layout, so they go away with it.
    void aNewModeCrossFadesTheRow()
    {
        QWidget host;
        auto *column = new QVBoxLayout(&host);
        auto *chips = new AnalyzeModeChips(queryOf(1), {}, {});
        auto *line = new AnalyzeModeLine(queryOf(1));
        column->addWidget(line);
        column->addWidget(chips);
        host.resize(600, 200);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        chips->setState(queryOf(2));
        // No events are processed between setState and this check, so the fade has to begin inside
        // the call itself. The wait that follows lets it finish before the next state is set.
        QVERIFY(chips->switcher()->isFading());
        QTRY_VERIFY(!chips->switcher()->isFading());
        // Moving the selection within a mode does not fade.
        chips->setState(queryOf(2, WeightKind::interpretive, AnalyzeLinkType::quotation));
        QVERIFY(!chips->switcher()->isFading());
        line->setState(queryOf(2));
        QVERIFY(line->switcher()->isFading());
        QTRY_VERIFY(!line->switcher()->isFading());
        // The CTA slides in with the first passage.
        auto *cta = new AnalyzeCta(queryOf(0), {});
        column->addWidget(cta);
        // Lets the layout place the new widget at its empty size first, so the next state grows it
        // from there.
        QCoreApplication::processEvents();
        cta->setState(queryOf(1));
        QVERIFY(cta->switcher()->isResizing());
        QTRY_VERIFY(!cta->switcher()->isResizing());
        QVERIFY(cta->height() > 40);
    }

    // Two passages are enough for the button to exist; the counter shows that one tap starts one
    // analysis.
    void theCallToActionStartsTheAnalysis()
    {
        int started = 0;
        AnalyzeCta cta(queryOf(2), [&started] { ++started; });
        cta.show();
        QVERIFY(cta.button());
        tap(cta.button());
        QCOMPARE(started, 1);
    }

    // The kind travels as an int and is cast back in the test body. An empty ready text marks the
    // row where the card shows its theme bar instead of the ready line.
    void featuredCardsSayWhatTheyStart_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("companions");
        QTest::addColumn<bool>("shares");
        QTest::addColumn<QStringList>("pills");
        QTest::addColumn<QString>("ready");
        QTest::addColumn<QString>("go");
        QTest::addColumn<QString>("kicker");
        // One verse plus three companions gives the 4 in both texts. With four pills the book
        // names are shortened (Isa 53:5), while the two-passage row below keeps them in full
        // (Isaiah 53:5).
        QTest::newRow("multi-reference") << int(FeaturedAnalysisKind::multiReference) << 3 << false
                                         << QStringList{"Isa 53:5", "1 Pet 2:24", "Matt 8:17", "Rom 4:25"}
                                         << "4 passages picked for you · nothing to set up" << "Compare all 4 passages"
                                         << "TODAY · MULTI-REFERENCE ANALYSIS";
        QTest::newRow("reference") << int(FeaturedAnalysisKind::reference) << 1 << false
                                   << QStringList{"Isaiah 53:5", "1 Peter 2:24"}
                                   << "2 passages picked for you · nothing to set up" << "See how they connect"
                                   << "TODAY · REFERENCE WEIGHT";
        QTest::newRow("verse without shares") << int(FeaturedAnalysisKind::verse) << 0 << false
                                              << QStringList{"Isaiah 53:5"}
                                              << "Passage picked for you · nothing to set up" << "Analyze this verse"
                                              << "TODAY · INTERPRETIVE ANALYSIS";
        QTest::newRow("verse with shares") << int(FeaturedAnalysisKind::verse) << 0 << true << QStringList{"Isaiah 53:5"}
                                           << QString() << "Analyze this verse" << "TODAY · INTERPRETIVE ANALYSIS";
    }
    void featuredCardsSayWhatTheyStart()
    {
        QFETCH(int, kind);
        QFETCH(int, companions);
        QFETCH(bool, shares);
        QFETCH(QString, ready);
        const QList<ThemeShare> distribution = shares ? QList<ThemeShare>{{QStringLiteral("Substitution"), AnalyzeHue::periwinkle, 40},
                                                                          {QStringLiteral("Healing"), AnalyzeHue::sky, 32},
                                                                          {QStringLiteral("Covenant"), AnalyzeHue::amber, 28}}
                                                      : QList<ThemeShare>{};
        int taps = 0;
        AnalyzeFeaturedCard card(featuredOf(FeaturedAnalysisKind(kind), companions, distribution), [&taps] { ++taps; });
        card.resize(420, card.sizeHint().height());
        card.show();
        QTEST(card.findChild<AnalyzeFeaturedPills *>()->labels(), "pills");
        // findChild returns null when the card has no such child, and the branches below rely on
        // that: a card carries either the ready line or the theme bar, not both.
        const auto *readyLine = card.findChild<AnalyzeFeaturedReadyLine *>();
        const auto *bar = card.findChild<AnalyzeThemeBar *>();
        if (ready.isEmpty()) {
            QVERIFY(!readyLine);
            QVERIFY(bar);
            // The shares 40, 32 and 28 add up to 100, so over a width of 100 each segment is as
            // wide as its share.
            QCOMPARE(bar->segmentWidths(100), (QList<double>{40, 32, 28}));
        } else {
            QVERIFY(!bar);
            QCOMPARE(readyLine->text(), ready);
        }
        QTEST(card.findChild<AnalyzeFeaturedGoButton *>()->label(), "go");
        QTEST(card.shell()->kicker(), "kicker");
        // The tap lands on the surface of the whole card, not on the go button, so the card as a
        // whole has to start the analysis.
        tap(card.shell()->pressable()->surface());
        QCOMPARE(taps, 1);
    }

    void topicCardChips_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("total");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<QString>("ready");
        // Six topics are supplied but four are shown, and the last chip counts from the total: 8 -
        // 4 = 4, not 6 - 4 = 2. The next row gives 9 - 4 = 5.
        QTest::newRow("six of eight") << 6 << 8 << QStringList{"Topic 0", "Topic 1", "Topic 2", "Topic 3", "+4 more"}
                                      << "8 topics grounded in this verse · nothing to set up";
        QTest::newRow("six of nine") << 6 << 9 << QStringList{"Topic 0", "Topic 1", "Topic 2", "Topic 3", "+5 more"}
                                     << "9 topics grounded in this verse · nothing to set up";
        QTest::newRow("three of three") << 3 << 3 << QStringList{"Topic 0", "Topic 1", "Topic 2"}
                                        << "3 topics grounded in this verse · nothing to set up";
        // A single topic checks the singular wording, "1 topic" rather than "1 topics".
        QTest::newRow("one") << 1 << 1 << QStringList{"Topic 0"} << "1 topic grounded in this verse · nothing to set up";
    }
    void topicCardChips()
    {
        QFETCH(int, shown);
        QFETCH(int, total);
        AnalyzeTopicFeaturedCard card(topicVerseOf(shown, total), {});
        QTEST(card.findChild<AnalyzeTopicChips *>()->texts(), "chips");
        QCOMPARE(card.findChild<AnalyzeTopicChips *>()->badges().first(), true);
        // Skips the first badge and makes sure no other is set, since topicVerseOf() flags topic 0
        // alone.
        QVERIFY(!card.findChild<AnalyzeTopicChips *>()->badges().mid(1).contains(true));
        QTEST(card.findChild<AnalyzeFeaturedReadyLine *>()->text(), "ready");
        QCOMPARE(card.findChild<AnalyzeFeaturedGoButton *>()->label(), QString("See what this verse is about"));
        QCOMPARE(card.shell()->kicker(), QString("TODAY · TOPIC ANALYSIS"));
        QCOMPARE(card.findChild<AnalyzeFeaturedPills *>()->labels(), QStringList{"Romans 8:28"});
    }

    void theRingStandsStillWithoutMotion()
    {
        AnalyzeFeaturedCard card(featuredOf(FeaturedAnalysisKind::verse, 0), {});
        card.show();
        // Without this check first, the last one would also pass for a ring that had never
        // started.
        QVERIFY(card.shell()->ring()->isSpinning());
        MotionPreference::instance().setAnimationsDisabled(true);
        // Read straight after the change, on a card that already exists: the preference has to
        // take effect without rebuilding the card.
        QVERIFY(!card.shell()->ring()->isSpinning());
    }
};

LECTORIO_TEST(AnalyzeControlsTest)
#include "analyze_controls_test.moc"
