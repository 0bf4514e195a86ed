/*
 * Checks what a study card shows and does, from its smallest parts, such as colours, ages and
 * counts, up to a whole card that is tapped and refreshed. The table cases run once per row of
 * their matching data slot. Cases that need passages fill a local FakePassageStudy, so edits made
 * in one do not reach the next. The topic weight service is the exception: it is one shared
 * instance, so the case that depends on it being empty clears it first.
 */
#include "features/study/presentation/widgets/passage_card.h"
#include "services/analysis/topic_verse_weight_service.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/cards/study_card_charts.h"
#include "shared/widgets/cards/study_card_insights.h"
#include "shared/widgets/cards/topic_ribbon.h"
#include "support/kit_fixtures.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Durations in milliseconds. They are qint64 because products such as 30 * kDay = 2,592,000,000 do
// not fit a 32-bit int.
constexpr qint64 kMinute = 60'000;
constexpr qint64 kHour = 3'600'000;
constexpr qint64 kDay = 86'400'000;

// Builds a weight from name and share pairs, keeping their order and leaving the last two fields
// of each topic empty. Shares are taken as given and need not add up to 100.
TopicVerseWeight weightOf(QList<std::pair<QString, int>> shares)
{
    TopicVerseWeight weight;
    for (const auto &[name, share] : shares)
        weight.topics.append({name, share, {}, {}});
    return weight;
}

} // namespace

class StudyCardsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Expected colours are written as AARRGGBB. Six digits gain an opaque FF in front, eight keep
    // their own alpha, and text that is empty, too long or not hex gives one fixed grey instead of
    // an invalid colour.
    void studyHexReadsTopicColours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("colour");
        QTest::newRow("hash six") << QStringLiteral("#3498DB") << 0xFF3498DBu;
        QTest::newRow("bare six") << QStringLiteral("3498DB") << 0xFF3498DBu;
        QTest::newRow("hash eight opaque") << QStringLiteral("#FF3498DB") << 0xFF3498DBu;
        QTest::newRow("keeps alpha") << QStringLiteral("#80FF0000") << 0x80FF0000u;
        QTest::newRow("not hex") << QStringLiteral("zz") << 0xFF7F8C8Du;
        QTest::newRow("empty") << QString() << 0xFF7F8C8Du;
        QTest::newRow("too long") << QStringLiteral("#123456789") << 0xFF7F8C8Du;
    }
    void studyHexReadsTopicColours()
    {
        QFETCH(QString, text);
        QFETCH(uint, colour);
        QCOMPARE(studyHex(text).rgba(), QRgb(colour));
    }

    // Ages are cut down to whole units, not rounded: 61 minutes is 1h, 10 days is 1w, 95 days is
    // 3mo. The rows at 29 and 30 days sit on either side of the change from weeks to months. A
    // negative age, a time still to come, reads as just now.
    void relativeTimes_data()
    {
        QTest::addColumn<qint64>("ago");
        QTest::addColumn<QString>("text");
        QTest::newRow("59 s") << 59'000ll << QStringLiteral("just now");
        QTest::newRow("future") << -5 * kMinute << QStringLiteral("just now");
        QTest::newRow("5 min") << 5 * kMinute << QStringLiteral("5m ago");
        QTest::newRow("61 min") << 61 * kMinute << QStringLiteral("1h ago");
        QTest::newRow("6 days") << 6 * kDay << QStringLiteral("6d ago");
        QTest::newRow("10 days") << 10 * kDay << QStringLiteral("1w ago");
        QTest::newRow("29 days") << 29 * kDay << QStringLiteral("4w ago");
        QTest::newRow("30 days") << 30 * kDay << QStringLiteral("1mo ago");
        QTest::newRow("95 days") << 95 * kDay << QStringLiteral("3mo ago");
    }
    void relativeTimes()
    {
        QFETCH(qint64, ago);
        QFETCH(QString, text);
        // A fixed present keeps the rows next to a boundary, such as 59 s, independent of the
        // clock.
        const qint64 now = 1'700'000'000'000;
        QCOMPARE(_relativeTime(now - ago, now), text);
    }

    void statsStripParts()
    {
        // The strip is given no present time, so this must start from the real clock. The few
        // milliseconds until the text is made only add to the age, which still cuts down to 3h.
        const qint64 threeHoursAgo = QDateTime::currentMSecsSinceEpoch() - 3 * kHour;
        StatsStrip strip(2, threeHoursAgo, 1, 4);
        QVERIFY(strip.showsNoteIcon());
        QCOMPARE(strip.texts(), (QStringList{QStringLiteral("2"), QStringLiteral("  \u00B7  "),
                                             QStringLiteral("updated 3h ago  \u00B7  1 ref  \u00B7  4 topics")}));
        QCOMPARE(StatsStrip::partsFor(std::nullopt, 2, 1, 0), (QStringList{QStringLiteral("2 refs"), QStringLiteral("1 topic")}));
        // A time of 0 counts as no activity, just as nullopt does; otherwise an updated text would
        // appear in a strip that should be empty.
        StatsStrip empty(0, 0, 0, 0);
        QVERIFY(!empty.showsNoteIcon());
        QVERIFY(empty.texts().isEmpty());
        StatsStrip notesOnly(3, std::nullopt, 0, 0);
        QCOMPARE(notesOnly.texts(), QStringList{QStringLiteral("3")});
    }

    void topicChipsShowThreeAndACount()
    {
        FakePassageStudy study;
        fillHandMadeStudy(study);
        TopicChips four(study.topics);
        QCOMPARE(four.labels(), (QStringList{QStringLiteral("Love"), QStringLiteral("Salvation"), QStringLiteral("Faith"),
                                             QStringLiteral("+1")}));
        // Exactly three topics is the edge: nothing is left over, so no count may follow.
        TopicChips three(study.topics.mid(0, 3));
        QCOMPARE(three.labels().size(), 3);
        QVERIFY(!three.labels().contains(QStringLiteral("+0")));
    }

    // Support leads with 5 links. Typology and fulfillment tie at 2, and their order is checked
    // too, so a change in how ties are settled fails here.
    void referenceBarOrdersTypesByCount()
    {
        FakePassageStudy study;
        fillHandMadeStudy(study);
        const auto segments = ReferenceTypeBar::segmentsFor(study.links);
        QCOMPARE(segments.size(), 3);
        QCOMPARE(segments[0].type, ReferenceType::support);
        QCOMPARE(segments[0].count, 5);
        QCOMPARE(segments[1].type, ReferenceType::typology);
        QCOMPARE(segments[2].type, ReferenceType::fulfillment);
        QCOMPARE(segments[1].count, 2);
        QCOMPARE(segments[2].count, 2);
        QCOMPARE(segments[0].label, referenceTypeLabel(ReferenceType::support).label);
        QCOMPARE(segments[0].color, studyHex(referenceTypeLabel(ReferenceType::support).color));
    }

    // Four weights go in and three rows come out, the smallest share, 5, being dropped. The
    // lower-case "love" still finds its topic's colour, so case does not matter, while Mercy gets
    // the primary colour.
    void topicWeightBarsColourByName()
    {
        FakePassageStudy study;
        fillHandMadeStudy(study);
        const auto rows = TopicWeightBars::rowsFor(
            weightOf({{QStringLiteral("love"), 55}, {QStringLiteral("Mercy"), 30}, {QStringLiteral("Faith"), 10},
                      {QStringLiteral("Salvation"), 5}}),
            study.topics);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].color, studyHex(QStringLiteral("#E74C3C")));
        QCOMPARE(rows[1].color, AppColors::primary());
        QCOMPARE(rows[2].share, 10);
    }

    void cardDigestDropsLinksToDeletedPassages()
    {
        // Must come before the first digest: a weight left in the shared service for this verse
        // would break the check that there is none.
        TopicVerseWeightService::instance().clear();
        FakePassageStudy study;
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        fillHandMadeStudy(study, now);
        const BiblePassage john = *study.getPassageById(QStringLiteral("john_3_16"));
        // Dated now, this link is newer than the note. If it were wrongly kept, both the count of
        // 9 and the last activity below would change.
        study.links.append(
            kitLink(QStringLiteral("ref-gone"), QStringLiteral("gone_1_1"), john.id, ReferenceType::contrast, now));
        const PassageCard::Digest digest = PassageCard::digestFor(john, study);
        QCOMPARE(digest.references.size(), 9);
        QCOMPARE(digest.topics.size(), 4);
        QCOMPARE(digest.noteCount, 1);
        // The note of three hours ago is newer than every kept link.
        QCOMPARE(digest.lastActivity, now - 3 * kHour);
        QVERIFY(!digest.topicWeight);

        // The weight is recorded under the verse's written reference, not the passage id, and the
        // next digest picks it up.
        TopicVerseWeightService::instance().recordLatest(QStringLiteral("John 3:16"),
                                                         weightOf({{QStringLiteral("Love"), 70}}));
        QCOMPARE(PassageCard::digestFor(john, study).topicWeight->topics.first().share, 70);
        const BiblePassage psalm = *study.getPassageById(QStringLiteral("psalms_23_1"));
        QCOMPARE(PassageCard::digestFor(psalm, study).references.size(), 0);
        QCOMPARE(PassageCard::digestFor(psalm, study).lastActivity, now - 26 * kHour);
    }

    // The mode given to the card ends up in the location it opens; without one, the location has
    // no query. With no delete callback there is no delete button.
    void cardOpensTheStudyAndFollowsTheStore()
    {
        FakePassageStudy study;
        fillHandMadeStudy(study);
        auto router = makeKitRouter();
        const BiblePassage romans = *study.getPassageById(QStringLiteral("romans_8_28"));
        PassageCard card(romans, study, *router, QStringLiteral("map"));
        QCOMPARE(card.tapLocation().value_or(QString()), QStringLiteral("/diagram/romans_8_28?mode=map"));
        QVERIFY(!card.view()->deleteButton());
        card.resize(420, card.sizeHint().height());
        card.show();
        tap(card.view()->card());
        QCOMPARE(router->location(), QStringLiteral("/diagram/romans_8_28?mode=map"));

        // Kept only to compare addresses later. A store change replaces the view, so this pointer
        // must not be dereferenced after notifyChanged, and the chips are looked up again from the
        // new view.
        PassageCardView *before = card.view();
        QCOMPARE(before->findChildren<TopicChips *>().first()->labels().size(), 2);
        study.topicIdsByPassage[romans.id].append(QStringLiteral("faith"));
        study.notifyChanged();
        QVERIFY(card.view() != before);
        QCOMPARE(card.view()->findChildren<TopicChips *>().first()->labels().size(), 3);

        PassageCard plain(romans, study, *router);
        QCOMPARE(plain.tapLocation().value_or(QString()), QStringLiteral("/diagram/romans_8_28"));
    }

    // The location must still be "/" after the tap: had the press also reached the card beneath,
    // the router would have moved to the passage's diagram.
    void deleteButtonKeepsItsTapFromTheCard()
    {
        FakePassageStudy study;
        fillHandMadeStudy(study);
        auto router = makeKitRouter();
        int deletes = 0;
        PassageCard card(*study.getPassageById(QStringLiteral("psalms_23_1")), study, *router, std::nullopt,
                         [&deletes] { ++deletes; });
        card.resize(420, card.sizeHint().height());
        card.show();
        QWidget *button = card.view()->deleteButton();
        QVERIFY(button);
        QCOMPARE(button->size(), QSize(32, 32));
        QCOMPARE(button->toolTip(), QStringLiteral("Delete study"));
        tap(button);
        QCOMPARE(deletes, 1);
        QCOMPARE(router->location(), QStringLiteral("/"));
    }

    void bodyShowsWeightsOrRibbon()
    {
        FakePassageStudy study;
        fillHandMadeStudy(study);
        StudyCardBody weighted(study.topics, study.links, 9, 2, 0, weightOf({{QStringLiteral("Love"), 50}}));
        QCOMPARE(weighted.findChildren<TopicWeightBars *>().size(), 1);
        QVERIFY(weighted.findChildren<TopicRibbon *>().isEmpty());
        // A weight that is present but has no topics is treated like none for the chart: the
        // ribbon takes the place of the bars.
        StudyCardBody unweighted(study.topics, study.links, 9, 2, 0, TopicVerseWeight{});
        QVERIFY(unweighted.findChildren<TopicWeightBars *>().isEmpty());
        QCOMPARE(unweighted.findChildren<TopicRibbon *>().size(), 1);
        StudyCardBody bare({}, {}, 0, 0, std::nullopt, std::nullopt);
        QVERIFY(bare.findChildren<ReferenceTypeBar *>().isEmpty());
        QVERIFY(bare.findChildren<TopicChips *>().isEmpty());
    }
};

LECTORIO_TEST(StudyCardsTest)
#include "study_cards_test.moc"
