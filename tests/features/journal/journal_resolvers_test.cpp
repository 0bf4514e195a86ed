/*
 * Checks how journal topics and lexemes are matched to the user's own topics and to lexicon
 * entries, and which route each match yields. Topics go through the synchronous
 * resolveJournalTopics with a hand-made topic list, while lexemes go through an asynchronous call
 * that test::runToEnd drives to its result. Both resolvers are expected to return one result per
 * input, in input order, with a missing match left empty instead of dropped. The steps share no
 * state, so they can run in any order.
 */
#include "features/journal/application/journal_resolvers.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

Topic journalUserTopic(const QString &id, const QString &name) { return Topic{.id = id, .name = name, .color = "#336699"}; }

} // namespace

class JournalResolversTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The expected id names the position in userTopics: "t1" is the second name, and an empty
    // string means no match.
    void topicsMatchBySignificantWords_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QStringList>("userTopics");
        QTest::addColumn<QString>("matchId");
        QTest::newRow("stop words and case") << "The Holiness of God" << QStringList{"holiness god"} << "t0";
        QTest::newRow("exact beats an earlier container") << "Grace" << QStringList({"Grace and Works", "Grace"}) << "t1";
        // Both names are contained in the topic, but "Grace of God" covers two of its significant
        // words and "Grace" only one, so t1 wins despite coming later.
        QTest::newRow("larger contained wins") << "Sovereign Grace of God" << QStringList({"Grace", "Grace of God"}) << "t1";
        QTest::newRow("first of equal size stays") << "Sovereign Grace of God" << QStringList({"Grace", "God"}) << "t0";
        // The split leaves a stray "s" that the topic lacks, so the name is not contained although
        // grace and god both occur.
        QTest::newRow("apostrophe splits") << "Sovereign Grace of God" << QStringList{"God's Grace"} << "";
        QTest::newRow("plural s") << "Sins" << QStringList({"Atonement", "sin"}) << "t1";
        QTest::newRow("stop words only") << "Of the In" << QStringList({"The", "Grace"}) << "";
        QTest::newRow("punctuation only") << "?!" << QStringList{"Grace"} << "";
        QTest::newRow("exact after a larger container") << "Grace of God" << QStringList({"God's Grace of God", "grace, god"})
                                                        << "t1";
        QTest::newRow("no user topics") << "Grace" << QStringList() << "";
    }

    void topicsMatchBySignificantWords()
    {
        QFETCH(QString, topic);
        QFETCH(QStringList, userTopics);
        QFETCH(QString, matchId);
        QList<Topic> topics;
        // The id is taken from the size before the append, so the first name becomes t0.
        for (const QString &name : std::as_const(userTopics))
            topics << journalUserTopic(QStringLiteral("t%1").arg(topics.size()), name);
        const QList<ResolvedJournalTopic> resolved =
            resolveJournalTopics({JournalTopic{.topic = topic, .gloss = "g"}}, topics);
        QCOMPARE(resolved.size(), 1);
        QCOMPARE(resolved[0].topic.topic, topic);
        // A missing match yields a null QString, which compares equal to the empty matchId of the
        // table.
        QCOMPARE(resolved[0].match ? resolved[0].match->id : QString(), matchId);
        QCOMPARE(resolved[0].route().value_or(QString()), matchId.isEmpty() ? QString() : "/topics/" + matchId);
    }

    void topicsKeepTheirOrderAndRoutesAreEncoded()
    {
        // The slash and question mark sit in the id on purpose: unencoded, they would split the
        // path or begin a query.
        const QList<Topic> topics{journalUserTopic("love/mercy?", "Mercy"), journalUserTopic("grace", "Grace")};
        const QList<ResolvedJournalTopic> resolved = resolveJournalTopics(
            {JournalTopic{.topic = "Grace"}, JournalTopic{.topic = "Unknown"}, JournalTopic{.topic = "mercy"}}, topics);
        QCOMPARE(resolved.size(), 3);
        QCOMPARE(resolved[0].route(), std::optional<QString>("/topics/grace"));
        QVERIFY(!resolved[1].match);
        QCOMPARE(resolved[2].route(), std::optional<QString>("/topics/love%2Fmercy%3F"));
        QVERIFY(resolveJournalTopics({}, topics).isEmpty());
    }

    void lexemesResolveThroughTheFinder()
    {
        // The number's prefix has to agree with the language: H430 fails as Greek but resolves as
        // unknown or Aramaic, and G26 fails as Hebrew. The blanks around the first word must not
        // matter.
        const QList<JournalLexeme> lexemes{
            {.word = " G26 ", .language = LexemeLanguage::greek},
            {.word = "H430", .language = LexemeLanguage::greek},
            {.word = "H430", .language = LexemeLanguage::unknown},
            {.word = "H430", .language = LexemeLanguage::aramaic},
            {.word = "G26", .language = LexemeLanguage::hebrew},
            {.word = "qqqzzzx", .language = LexemeLanguage::unknown},
        };
        const QList<ResolvedJournalLexeme> resolved = test::runToEnd(resolveJournalLexemes(lexemes));
        QCOMPARE(resolved.size(), lexemes.size());
        for (qsizetype i = 0; i < lexemes.size(); ++i)
            QCOMPARE(resolved[i].lexeme, lexemes[i]);
        QVERIFY(resolved[0].lemma);
        QCOMPARE(resolved[0].lemma->lemma, QStringLiteral("ἀγάπη"));
        QCOMPARE(resolved[0].route(), std::optional<QString>("/lexicon/G26"));
        QVERIFY(!resolved[1].lemma);
        QVERIFY(resolved[2].lemma);
        QCOMPARE(resolved[2].route(), std::optional<QString>("/lexicon/H430"));
        QCOMPARE(resolved[3].route(), std::optional<QString>("/lexicon/H430"));
        QVERIFY(!resolved[4].lemma);
        QVERIFY(!resolved[5].lemma);
        QVERIFY(!resolved[5].route());
        QVERIFY(test::runToEnd(resolveJournalLexemes({})).isEmpty());
    }

    void transliteratedWordsTakeTheirLanguage()
    {
        const QList<ResolvedJournalLexeme> resolved = test::runToEnd(resolveJournalLexemes(
            {{.word = "agape", .language = LexemeLanguage::greek}, {.word = "agape", .language = LexemeLanguage::hebrew}}));
        QVERIFY(resolved[0].lemma);
        QCOMPARE(resolved[0].lemma->strong, QStringLiteral("G0026"));
        // A chance Hebrew hit is accepted; what must not come back is the Greek lemma.
        QVERIFY(!resolved[1].lemma || resolved[1].lemma->strong.startsWith(u'H'));
    }
};

LECTORIO_TEST(JournalResolversTest)
#include "journal_resolvers_test.moc"
