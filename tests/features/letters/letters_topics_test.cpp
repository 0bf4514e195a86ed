// Letter topics: counting and ordering built-in topics, a topic's letters
// by year, resolving ids to topics, and reading a topic colour safely.

#include "data/default_topics.h"
#include "features/letters/application/letters_topics.h"
#include "features/letters/letters_env.h"
#include "features/letters/presentation/widgets/letter_topic_chips.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

class LettersTopicsTest final : public QObject {
    Q_OBJECT
private slots:
    void countsBuiltInTopicsMostFirstThenByName()
    {
        QHash<QString, QStringList> topics;
        // Six letters share one topic here, and the next loop gives five letters two topics each.
        // The expected counts are therefore 6, 5 and 5, with a tie to settle.
        for (int i = 0; i < 6; ++i)
            topics.insert(QStringLiteral("six-%1").arg(i), {QStringLiteral("trinity")});
        for (int i = 0; i < 5; ++i) {
            topics.insert(QStringLiteral("five-%1").arg(i), {QStringLiteral("prayer"), QStringLiteral("love")});
        }
        // An id that isn't a built-in topic must add no entry, which is why three counts are
        // expected and not four.
        topics.insert(QStringLiteral("foreign"), {QStringLiteral("not-a-topic")});
        const QList<LetterTopicCount> counts = orderedLetterTopicCounts(topics);
        QCOMPARE(counts.size(), 3);
        QCOMPARE(counts.at(0).topicId, QStringLiteral("trinity"));
        QCOMPARE(counts.at(0).count, 6);
        // Both topics have five letters. A QHash has no fixed order, so without the name as a
        // second key the tie could fall either way.
        QCOMPARE(counts.at(1).topicId, QStringLiteral("love")); // "Love" before "Prayer"
        QCOMPARE(counts.at(2).topicId, QStringLiteral("prayer"));
        QVERIFY(orderedLetterTopicCounts({{QStringLiteral("x"), {QStringLiteral("not-a-topic")}}}).isEmpty());
    }

    void aQueryKeepsTheTopicsWhoseNameHoldsItInOrder()
    {
        // Gives trinity three letters, prayer two and love one, so the order by count differs from
        // the order by name.
        const QHash<QString, QStringList> topics{{"a", {"prayer", "love", "trinity"}},
                                                 {"b", {"prayer", "trinity"}},
                                                 {"c", {"trinity", "not-a-topic"}}};
        const auto idsFor = [&topics](const QString &query) {
            QStringList ids;
            for (const LetterTopicCount &entry : letterTopicCountsMatching(topics, query))
                ids.append(entry.topicId);
            return ids;
        };
        // An empty query keeps all the built-in topics that have letters.
        QCOMPARE(idsFor(QString()), (QStringList{"trinity", "prayer", "love"}));
        QCOMPARE(idsFor(QStringLiteral("pray")), QStringList{"prayer"});
        // Anywhere in the name, and the order of the counts is kept.
        QCOMPARE(idsFor(QStringLiteral("r")), (QStringList{"trinity", "prayer"}));
        QVERIFY(idsFor(QStringLiteral("zzz")).isEmpty());
        // The id of an unknown topic finds nothing even when typed in full, because such topics
        // are dropped from the counts.
        QVERIFY(idsFor(QStringLiteral("not-a-topic")).isEmpty());
    }

    void aTopicsLettersRunOldestFirstUndatedLast()
    {
        // The untagged letter is the oldest, so it would come first if letters without the topic
        // slipped in. The undated one stands in the middle, so its place at the end has to come
        // from the sorting.
        const QList<Letter> letters{datedTestLetter("b", 1540), datedTestLetter("none", std::nullopt), datedTestLetter("a", 1520),
                                    datedTestLetter("untagged", 1500)};
        const QHash<QString, QStringList> topics{{"a", {"grace"}}, {"b", {"grace"}}, {"none", {"grace"}}};
        QStringList ids;
        for (const Letter &letter : lettersForTopic(letters, topics, QStringLiteral("grace")))
            ids.append(letter.id);
        QCOMPARE(ids, (QStringList{"a", "b", "none"}));
    }

    void resolvesEachBuiltInTopicOnce()
    {
        QStringList names;
        // A repeated id keeps its first place and an unknown one is dropped. The rest stay in the
        // order given, with no sorting by name or count.
        for (const Topic &topic : resolveBuiltInTopics({"trinity", "love", "trinity", "not-a-topic", "prayer"}))
            names.append(topic.id);
        QCOMPARE(names, (QStringList{"trinity", "love", "prayer"}));
    }

    void chipsShowTheFirstTopicsAndCountTheRest()
    {
        // Five ids, but one is repeated and one unknown, so three topics remain.
        const QStringList ids{"trinity", "love", "trinity", "not-a-topic", "prayer"};
        const LetterTopicChips counted(ids, 2, true);
        // With a limit of two, the pill counts what is left of the three resolved topics: 3 - 2 =
        // 1. Counting the raw ids would give "+3".
        QCOMPARE(counted.labels(), (QStringList{"Trinity", "Love", "+1"}));
        // With the last argument false, the topics past the limit are left out without a pill.
        QCOMPARE(LetterTopicChips(ids, 2, false).labels(), (QStringList{"Trinity", "Love"}));
        // A limit above the three resolved topics leaves nothing over, and the overflow is 0
        // rather than negative.
        QCOMPARE(LetterTopicChips(ids, 4, true).overflow(), 0);
        // Nothing known: no chips and no count pill, and no room taken.
        const LetterTopicChips none({"not-a-topic", "also-not"}, 2, true);
        QVERIFY(none.isEmpty());
        QVERIFY(none.labels().isEmpty());
        QVERIFY(none.isHidden());
        QCOMPARE(none.heightForWidth(300), 0);
        // A narrow width wraps the pills onto a second line.
        QVERIFY(counted.heightForWidth(60) > counted.heightForWidth(600));
    }

    void readsTopicColoursAndRejectsTextThatIsNoColour()
    {
        // The six digits fill the low 24 bits and the top byte is set to FF, which makes the
        // colour opaque in ARGB order.
        QCOMPARE(parseTopicHexColor(QStringLiteral("#3498DB")), std::optional<quint32>(0xFF3498DBu));
        // More than one leading hash is accepted, and so are lower-case digits.
        QCOMPARE(parseTopicHexColor(QStringLiteral("##12ab34")), std::optional<quint32>(0xFF12AB34u));
        // A missing colour, an empty text and digits outside hexadecimal all give nullopt, so a
        // caller can tell "no colour" from black, which would be 0xFF000000.
        QVERIFY(!parseTopicHexColor(std::nullopt));
        QVERIFY(!parseTopicHexColor(QStringLiteral("")));
        QVERIFY(!parseTopicHexColor(QStringLiteral("#zz0000")));
        // Too long for 64 bits: no wrapped number.
        QVERIFY(!parseTopicHexColor(QStringLiteral("#123456789ABCDEF0")));
    }
};

LECTORIO_TEST(LettersTopicsTest)

#include "letters_topics_test.moc"
