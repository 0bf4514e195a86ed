// The dashboard's small values: the scope, provider keys, topic labels and
// colours, grouped numbers, snippets and telemetry book keys.

#include "features/insights/application/insights_scope.h"
#include "features/insights/application/insights_telemetry_day.h"
#include "features/insights/application/insights_text.h"
#include "services/insights/leading_snippet.h"
#include "features/insights/presentation/widgets/insights_topic_color.h"
#include "features/insights/presentation/widgets/topic_provenance_bar.h"
#include "models/study/topic.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QTest>

using namespace lectorio;

// Pins the exact results of the helpers that turn ids, numbers and links into keys, labels,
// colours and bar widths, with no service, window or fixture set up. The slots share no state, so
// they can run in any order. A slot whose name ends in _data fills a table that Qt Test feeds row
// by row to the slot named without the suffix, so its column names and types must match the QFETCH
// lines there.
class InsightsValuesTest final : public QObject {
    Q_OBJECT
private slots:
    void scopesCompareByBookAndChapter()
    {
        const InsightsScope john3("john", 3);
        const InsightsScope john("john");
        QVERIFY(john3 == InsightsScope("john", 3));
        QVERIFY(!(john3 == john));
        QVERIFY(john.withChapter(3) == john3);
        QVERIFY(john3.book() == john);
        // Equal scopes have to hash alike, or a QHash keyed by scope would miss an entry stored
        // under an equal one.
        QCOMPARE(qHash(john.withChapter(3)), qHash(john3));
        QCOMPARE(john3.toString(), QStringLiteral("john 3"));
        QCOMPARE(john.toString(), QStringLiteral("john"));
    }

    void witnessKeysJoinTheirParts()
    {
        QCOMPARE(witnessesKey("john", 3, "kjv", {1, 2, 3}), QStringLiteral("john|3|1,2,3|kjv"));
        // An empty verse list keeps its place between the bars, so "kjv" stays the fourth part.
        QCOMPARE(witnessesKey("john", 3, "kjv", {}), QStringLiteral("john|3||kjv"));
    }

    void topicLabelsComeFromTheStoreOrTheId()
    {
        const QList<Topic> topics{{.id = "grace", .name = "Grace of God", .color = "#34C46B"}};
        QCOMPARE(topicLabelFrom(topics, "grace"), QStringLiteral("Grace of God"));
        // With no topic to look up, the label is made from the id: the double hyphen gives one
        // space, and "of" is capitalised like the rest.
        QCOMPARE(topicLabelFrom({}, "grace--of-god"), QStringLiteral("Grace Of God"));
        QCOMPARE(topicLabelFrom({}, ""), QString());
        QCOMPARE(insightsTitleCase("1-samuel"), QStringLiteral("1 Samuel"));
    }

    void topicColours_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expected");
        QTest::newRow("six digits, opaque") << "#34C46B" << "t" << "#ff34c46b";
        QTest::newRow("eight digits keep their alpha") << "#8034C46B" << "t" << "#8034c46b";
        QTest::newRow("not hexadecimal") << "zz" << "t" << "primary";
        // Eighteen hexadecimal digits need 72 bits: each digit is valid, yet the number does not
        // fit, so the result is the same fallback as for "zz".
        QTest::newRow("too long for 64 bits") << "#34C46B34C46B34C46B" << "t" << "primary";
        // The valid colour belongs to "t"; an id missing from the list is muted, not primary.
        QTest::newRow("unknown topic") << "#34C46B" << "other" << "muted";
    }
    void topicColours()
    {
        QFETCH(QString, colour);
        QFETCH(QString, id);
        QFETCH(QString, expected);
        const QList<Topic> topics{{.id = "t", .name = "T", .color = colour}};
        const QColor shown = topicColorFrom(topics, id);
        // The two words stand for theme colours read at run time, so the table holds no copy of
        // the palette.
        if (expected == QLatin1String("primary"))
            QCOMPARE(shown, AppColors::primary());
        else if (expected == QLatin1String("muted"))
            QCOMPARE(shown, AppColors::textMuted());
        else
            QCOMPARE(shown.name(QColor::HexArgb), expected);
    }

    void groupedWritesCommas_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "0";
        QTest::newRow("999") << qint64(999) << "999";
        QTest::newRow("thousand") << qint64(1000) << "1,000";
        // The minus sign must not count as a digit when the groups of three are formed.
        QTest::newRow("negative") << qint64(-1234) << "-1,234";
        QTest::newRow("millions") << qint64(1234567) << "1,234,567";
    }
    void groupedWritesCommas()
    {
        QFETCH(qint64, value);
        QFETCH(QString, text);
        QCOMPARE(grouped(value), text);
    }

    void snippetsFoldSpaceAndCutAtAWord()
    {
        QCOMPARE(leadingSnippet("grace  \n and"), QStringLiteral("grace and"));
        // 150 + 1 + 149 makes 300 characters, and the space at index 150 is late enough to cut at.
        const QString early = QString(150, QLatin1Char('a')) + QLatin1Char(' ') + QString(149, QLatin1Char('b'));
        QCOMPARE(leadingSnippet(early), QString(150, QLatin1Char('a')) + QChar(0x2026));
        // Here the only space is at index 60, too early to cut at, so the long word itself is cut:
        // 60 a's, the space and 109 b's make 170.
        const QString late = QString(60, QLatin1Char('a')) + QLatin1Char(' ') + QString(239, QLatin1Char('b'));
        QCOMPARE(leadingSnippet(late), late.left(170) + QChar(0x2026));
    }

    void provenanceBarsAndLegends()
    {
        const QList<VerseTopicLink> three{{"a", "c"}, {"b", "r"}, {"c", "l"}};
        QList<int> flexes;
        for (const ProvenanceSegment &segment : TopicProvenanceBar::segmentsOf(three, {}))
            flexes.push_back(segment.flex);
        QCOMPARE(flexes, (QList<int>{1000, 700, 300}));
        // 30 confessional links and one inferred: 0.3 is under 1.2 % and joins the grey rest.
        QList<VerseTopicLink> many(30, VerseTopicLink{"a", "c"});
        many.push_back({"z", "l"});
        const QList<ProvenanceSegment> segments = TopicProvenanceBar::segmentsOf(many, {});
        // The weights add up to 30 × 1000 + 300 = 30300, of which 300 is about 0.99 %. The rest is
        // a segment of its own and keeps that weight.
        QCOMPARE(segments.size(), 31);
        QCOMPARE(segments.last().flex, 300);
        QVERIFY(TopicProvenanceBar::segmentsOf({}, {}).isEmpty());
        const QList<VerseTopicLink> five(5, VerseTopicLink{"grace", "c"});
        // A limit of 2 shows two of the five links and counts the other three; links to the same
        // topic are not merged.
        const TopicProvenanceLegend legend(five, {}, 2);
        QCOMPARE(legend.texts(), (QStringList{"Confessional proof-texts · 5", "Grace", "Grace", "+3 more"}));
    }

    void bookKeys()
    {
        QCOMPARE(insightsBookKey("1-samuel"), QStringLiteral("b_1_samuel"));
        QCOMPARE(insightsBookKey("--Song of Songs!"), QStringLiteral("b_song_of_songs"));
        // The limit of 40 covers the whole key, its prefix included.
        QCOMPARE(insightsBookKey(QString(60, QLatin1Char('x'))).size(), 40);
    }
};

LECTORIO_TEST(InsightsValuesTest)
#include "insights_values_test.moc"
