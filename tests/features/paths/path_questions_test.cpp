// The questions of a study path over the fixtures: seeded draws that repeat
// across processes, the weaving of the extras, the proof verses, the
// confession and analysis questions, and the lexicon question.

#include "services/lexicon/index/lexicon_explorer_service.h"
#include "features/paths/application/path_lexicon_question.h"
#include "features/paths/application/path_questions.h"
#include "path_question_fakes.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QProcess>
#include <QTest>

#include <cstdio>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

QString pathQuestionKinds(const QList<PathQuestion> &questions)
{
    QStringList kinds;
    int catechism = 0;
    for (const PathQuestion &question : questions)
        kinds.append(question.kind == PathQuestionKind::catechism ? QStringLiteral("c%1").arg(++catechism)
                                                                  : pathQuestionKindKey(question.kind));
    return kinds.join(QLatin1Char(' '));
}

// John 3:16 aligned with a stop-listed article and conjunction beside its real words.
QHash<QString, VerseAlignmentMap> pathQuestionAlignments()
{
    return {{QStringLiteral("john.3.16"), {{QStringLiteral("the|1"), QStringLiteral("G3588")},
                                           {QStringLiteral("and|1"), QStringLiteral("G2532")}}},
            {QStringLiteral("romans.11.36"), {{QStringLiteral("God|1"), QStringLiteral("G2316")},
                                              {QStringLiteral("world|1"), QStringLiteral("G2889")},
                                              {QStringLiteral("loved|1"), QStringLiteral("G25")},
                                              {QStringLiteral("word|1"), QStringLiteral("G3056")},
                                              {QStringLiteral("love|1"), QStringLiteral("G0026")}}},
            {QStringLiteral("romans.8.28"), {{QStringLiteral("God|1"), QStringLiteral("G2316")},
                                             {QStringLiteral("love|1"), QStringLiteral("G26")}}}};
}

PathQuestionSources pathQuestionSources(bool allExtras = true)
{
    PathQuestionSources sources;
    sources.verseText = [](TopicVerseRef) -> QCoro::Task<QString> {
        co_return QStringLiteral("For God so loved the world, that he gave his only begotten Son.");
    };
    sources.confessionId = QStringLiteral("hand-confession");
    sources.loadDocument = pathFixtureLoader({{QStringLiteral("hand-confession"), pathQuestionFixture(QStringLiteral("hand_confession.json"))}});
    if (allExtras) {
        sources.lexicon = fakeLexiconQuizPort();
        sources.align = fakePathAligner(pathQuestionAlignments());
        sources.analysisBoard = true;
    }
    return sources;
}

StudyPath pathNumbered(const ConfessionDocument &document, int number)
{
    for (const StudyPath &path : buildPaths(document))
        if (path.number == number)
            return path;
    qFatal("no path %d", number);
}

QStringList pathQuestionIds(const QList<PathQuestion> &questions)
{
    QStringList ids;
    for (const PathQuestion &question : questions)
        ids.append(question.id() + QLatin1Char('|') +
                   (question.exercise ? question.exercise->options.join(QLatin1Char(',')) : QString()));
    return ids;
}

// The fixture with a proof text one of the built-in topics quizzes (2 Timothy 3:16, under the Word of God),
// so that its first path has a topic question on a verse it cites.
ConfessionDocument fixtureWithTopicVerse()
{
    ConfessionDocument document = shorterCatechismWithProofs();
    document.chapters.first().sections.first().proofTexts.append(
            ConfessionProofText{.book = QStringLiteral("2 Timothy"), .bookId = QStringLiteral("2-timothy"), .chapterStart = 3,
                                .verseStart = 16, .citation = QStringLiteral("2 Tim. 3:16")});
    return document;
}

QList<PathQuestion> buildFixturePath(int number, int runs, PathQuestionSources sources = pathQuestionSources())
{
    const ConfessionDocument document = fixtureWithTopicVerse();
    // The built-in topics are read from disk on the first build, slow under the sanitizers on a loaded machine.
    return runWithin(buildPathQuestions(pathNumbered(document, number), document, runs, std::move(sources)), 120s);
}

// "<exe> --child path-question-ids RUNS": prints the first path's question ids, one a line.
int printPathQuestionIds(const QStringList &args)
{
    const QList<PathQuestion> questions = buildFixturePath(1, args.value(0).toInt());
    for (const QString &id : pathQuestionIds(questions))
        std::printf("%s\n", qPrintable(id));
    return 0;
}

const bool _pathQuestionChild = registerChildMode("path-question-ids", printPathQuestionIds);

} // namespace

class PathQuestionsTest final : public QObject {
    Q_OBJECT
private slots:
    void theSameRunDrawsTheSameQuestionsInAnotherProcess()
    {
        const QStringList here = pathQuestionIds(buildFixturePath(1, 0));
        QCOMPARE(here.size(), 7);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("path-question-ids"), QStringLiteral("0")});
        QVERIFY(child.waitForFinished(180000));
        QCOMPARE(child.exitCode(), 0);
        const QStringList there = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(there, here);
        // Another run draws another selection: some choice differs over a few runs.
        bool differs = false;
        for (int runs = 1; runs <= 3 && !differs; ++runs)
            differs = pathQuestionIds(buildFixturePath(1, runs)) != here;
        QVERIFY(differs);
        QVERIFY(pathSeed(QStringLiteral("westminster-shorter-catechism:1"), QStringLiteral("topic#0")) !=
                pathSeed(QStringLiteral("westminster-shorter-catechism:1"), QStringLiteral("topic#1")));
        QVERIFY(pathSeed(QStringLiteral("k"), QString()) < (quint64(1) << 31));
    }

    void extrasAreWovenBetweenTheCatechismQuestions()
    {
        const QList<PathQuestion> three = buildFixturePath(1, 0);
        QCOMPARE(pathQuestionKinds(three), QStringLiteral("c1 topic c2 lexicon c3 confession analysis"));
        QCOMPARE(three[0].id(), QStringLiteral("catechism:westminster-shorter-catechism:wsc-1"));
        QVERIFY(three[1].exercise);

        // Path 3 holds six questions; with topics that have no quiz and no lexicon port only the confession extra comes.
        PathQuestionSources onlyConfession = pathQuestionSources(false);
        onlyConfession.topics = {Topic{.id = QStringLiteral("no-such-topic"), .name = QStringLiteral("None")}};
        onlyConfession.analysisBoard = true;
        const QList<PathQuestion> six = buildFixturePath(3, 0, onlyConfession);
        QCOMPARE(pathQuestionKinds(six), QStringLiteral("c1 c2 c3 confession c4 c5 c6 analysis"));
        // Its one proof verse, Genesis 1:1, is cited by one section of the confession only.
        QCOMPARE(six[3].id(), QStringLiteral("catechism:hand-confession:hc-2"));
        QCOMPARE(six[7].card.prompt, QStringLiteral("Match the senses in Gen. 1:1"));
        // Without a board the path ends without the analysis question.
        onlyConfession.analysisBoard = false;
        QCOMPARE(pathQuestionKinds(buildFixturePath(3, 0, onlyConfession)), QStringLiteral("c1 c2 c3 confession c4 c5 c6"));

        // The weaving itself, absent extras leaving no gap.
        auto q = [](const char *id) { return PathQuestion{.card = ReviewCard{.id = QString::fromLatin1(id)}}; };
        QList<PathQuestion> woven = interleavePathQuestions({q("c1"), q("c2"), q("c3"), q("c4"), q("c5"), q("c6")},
                                                            {std::nullopt, std::nullopt, q("x")}, q("a"));
        QStringList ids;
        for (const PathQuestion &question : woven)
            ids.append(question.id());
        QCOMPARE(ids.join(QLatin1Char(' ')), QStringLiteral("c1 c2 c3 x c4 c5 c6 a"));
        ids.clear();
        for (const PathQuestion &question : interleavePathQuestions({}, {q("t"), std::nullopt, q("x")}, q("a")))
            ids.append(question.id());
        QCOMPARE(ids.join(QLatin1Char(' ')), QStringLiteral("t x a"));
    }

    void proofVersesAndTheAnalysisCard()
    {
        const StudyPath path = pathNumbered(shorterCatechismWithProofs(), 1);
        QList<PathVerse> verses = pathProofVerses(path, 0);
        QStringList keys;
        for (const PathVerse &verse : verses)
            keys.append(verse.key() + QLatin1Char('=') + verse.citation);
        keys.sort();
        // John 3:16 once, Psalm 73 as a whole chapter not at all, the empty citation made from the book.
        QCOMPARE(keys, (QStringList{"john.3.16=John 3:16", "romans.11.36=Rom. 11:36", "romans.8.28=Romans 8:28"}));
        QCOMPARE(pathProofVerses(path, 0), verses);

        const std::optional<PathQuestion> analysis = buildPathAnalysisQuestion(path, 0, verses);
        QVERIFY(analysis);
        QCOMPARE(analysis->kind, PathQuestionKind::analysis);
        QCOMPARE(analysis->id(), QStringLiteral("paths:analysis:westminster-shorter-catechism:1"));
        const qsizetype at = qsizetype(pathSeed(path.id(), QStringLiteral("analysis#0")) % quint64(verses.size()));
        const PathVerse &verse = verses[at];
        QCOMPARE(analysis->card.prompt, QStringLiteral("Match the senses in ") + verse.citation);
        QCOMPARE(analysis->card.source, QStringLiteral("Interpretive Analysis"));
        QCOMPARE(analysis->link, QStringLiteral("/devotional/synthesis?book=%1&chapter=%2&verse=%3&level=1")
                                         .arg(verse.bookId).arg(verse.chapter).arg(verse.verse));
        QVERIFY(!buildPathAnalysisQuestion(path, 0, {}));
    }

    void theConfessionQuestion()
    {
        const StudyPath path = pathNumbered(shorterCatechismWithProofs(), 1);
        const QList<PathVerse> verses = pathProofVerses(path, 0);
        const PathDocumentLoader loader = pathQuestionSources().loadDocument;
        // Only sections that cite the path's verses and carry a text: 1.1 (John 3:16) and 1.3 (Rom. 8:28).
        QSet<QString> asked;
        for (int runs = 0; runs < 12; ++runs) {
            const std::optional<PathQuestion> question = runWithin(
                    buildPathConfessionQuestion(path, QStringLiteral("hand-confession"), runs, verses, loader), 10s);
            QVERIFY(question);
            QCOMPARE(question->kind, PathQuestionKind::confession);
            asked.insert(question->id());
        }
        QCOMPARE(asked, (QSet<QString>{"catechism:hand-confession:hc-1", "catechism:hand-confession:hc-3"}));
        // No verse cited anywhere: every section with a card is a candidate.
        const std::optional<PathQuestion> anyOne =
                runWithin(buildPathConfessionQuestion(path, QStringLiteral("hand-confession"), 0, {}, loader), 10s);
        QVERIFY(anyOne && anyOne->id().startsWith(QStringLiteral("catechism:hand-confession:hc-")));
        // The walked document itself never supplies the confession question.
        QVERIFY(!runWithin(buildPathConfessionQuestion(path, path.setId, 0, verses, loader), 10s));
    }

    // A topic question quizzes a verse the path cites, or there is none; the cards name what their paths ask.
    void theTopicQuestionStaysOnThePathsVerses()
    {
        const ConfessionDocument document = fixtureWithTopicVerse();
        const StudyPath path = pathNumbered(document, 1);
        QSet<QString> proofKeys;
        for (const PathVerse &verse : pathProofVerses(path, 0))
            proofKeys.insert(verse.key());
        for (int runs = 0; runs < 4; ++runs) {
            const QList<PathQuestion> questions = buildFixturePath(1, runs);
            for (const PathQuestion &question : questions) {
                if (question.kind != PathQuestionKind::topic)
                    continue;
                QVERIFY(question.exercise && !question.exercise->refs.isEmpty());
                const QuizVerseRef &ref = question.exercise->refs.first();
                QVERIFY2(proofKeys.contains(QStringLiteral("%1.%2.%3").arg(ref.book).arg(ref.chapter).arg(ref.verse)),
                         qPrintable(question.card.prompt));
            }
        }
        // A path citing a verse no topic lists asks no topic question.
        ConfessionDocument elsewhere = document;
        for (ConfessionSection &section : elsewhere.chapters.first().sections)
            for (ConfessionProofText &proof : section.proofTexts) {
                proof.bookId = QStringLiteral("3-john");
                proof.chapterStart = 1;
                proof.verseStart = 14;
                proof.verseEnd.reset();
                proof.citation = QStringLiteral("3 John 1:14");
            }
        const StudyPath off = pathNumbered(elsewhere, 1);
        const PathQuestionSources sources = pathQuestionSources();
        const QList<PathQuestion> offQuestions = runWithin(buildPathQuestions(off, elsewhere, 0, sources), 120s);
        QVERIFY(!pathQuestionKinds(offQuestions).contains(QStringLiteral("topic")));

        // The kinds the cards show are those the paths ask (the two paths share an id: asked one by one).
        const auto kindsOf = [&sources](const StudyPath &one, const QString &confession) {
            return runWithin(pathKindsAsked({one}, confession, {}, sources.loadDocument), 120s).value(one.id());
        };
        QCOMPARE(kindsOf(path, QStringLiteral("hand-confession")),
                 (QList<PathQuestionKind>{PathQuestionKind::catechism, PathQuestionKind::topic, PathQuestionKind::lexicon,
                                          PathQuestionKind::confession}));
        QVERIFY(pathQuestionKinds(buildFixturePath(1, 0)).contains(QStringLiteral("topic")));
        QCOMPARE(kindsOf(off, QStringLiteral("hand-confession")),
                 (QList<PathQuestionKind>{PathQuestionKind::catechism, PathQuestionKind::lexicon,
                                          PathQuestionKind::confession}));
        // No confession with a question to ask, or the set itself named: no creed or confession chip.
        for (const QString &confession : {QStringLiteral("missing-confession"), path.setId})
            QVERIFY2(!kindsOf(path, confession).contains(PathQuestionKind::confession), qPrintable(confession));
    }

    void aFailingBuilderRemovesOnlyItsQuestion()
    {
        PathQuestionSources sources = pathQuestionSources();
        sources.loadDocument = pathFixtureLoader({});
        QCOMPARE(pathQuestionKinds(buildFixturePath(1, 0, sources)), QStringLiteral("c1 topic c2 lexicon c3 analysis"));
        auto throwing = []() -> QCoro::Task<std::optional<PathQuestion>> {
            throw std::runtime_error("topic assets missing");
            co_return std::nullopt;
        };
        QVERIFY(!runWithin(guardPathQuestion(throwing(), QStringLiteral("topic")), 5s));
        // A document whose cards cannot be made reduces the list, never fails it.
        ConfessionDocument textless = shorterCatechismWithProofs();
        for (ConfessionSection &section : textless.chapters.first().sections)
            section.text.clear();
        const QList<PathQuestion> none = runWithin(
                buildPathQuestions(pathNumbered(textless, 1), textless, 0, pathQuestionSources(false)), 30s);
        for (const PathQuestion &question : none)
            QVERIFY(question.kind != PathQuestionKind::catechism);
    }

    void theLexiconQuestion()
    {
        const StudyPath path = pathNumbered(shorterCatechismWithProofs(), 1);
        const QList<PathVerse> shuffled = pathProofVerses(path, 0);
        // John 3:16 first: all its numbers are stop-listed, so Romans 11:36 asks.
        QList<PathVerse> verses;
        for (const char *key : {"john.3.16", "romans.11.36", "romans.8.28"})
            for (const PathVerse &verse : shuffled)
                if (verse.key() == QLatin1String(key))
                    verses.append(verse);
        int poolLoads = 0;
        const LexemeChip padding{.strong = QStringLiteral("G5485"), .gloss = QStringLiteral("grace")};
        const PathLexiconQuizPort port = fakeLexiconQuizPort({padding}, &poolLoads);
        const PathVerseAligner align = fakePathAligner(pathQuestionAlignments());
        const std::optional<PathQuestion> question =
                runWithin(buildPathLexiconQuestion(path, 0, QStringLiteral("kjv"), verses, port, align), 30s);
        QVERIFY(question);
        QCOMPARE(question->kind, PathQuestionKind::lexicon);
        QCOMPARE(question->card.prompt, QStringLiteral("A word from Rom. 11:36"));
        QVERIFY(question->exercise);
        QCOMPARE(question->exercise->refs,
                 (QList<QuizVerseRef>{{.book = QStringLiteral("romans"), .chapter = 11, .verse = 36, .endVerse = 36}}));
        // Five resolvable words are their own distractor bank.
        QCOMPARE(poolLoads, 0);
        QVERIFY(!question->exercise->options.contains(QStringLiteral("G5485")));
        // The same path and run count ask the same word the same way.
        const std::optional<PathQuestion> again =
                runWithin(buildPathLexiconQuestion(path, 0, QStringLiteral("kjv"), verses, port, align), 30s);
        QCOMPARE(again, question);

        // Romans 8:28 alone has two words: the pool pads the distractors.
        const std::optional<PathQuestion> padded = runWithin(
                buildPathLexiconQuestion(path, 0, QStringLiteral("kjv"), {verses[2]}, port, align), 30s);
        QVERIFY(padded && padded->exercise);
        QCOMPARE(poolLoads, 1);
        QVERIFY(padded->exercise->options.contains(QStringLiteral("G5485")));

        // No port, no verses or no alignable verse: no question.
        QVERIFY(!runWithin(buildPathLexiconQuestion(path, 0, QStringLiteral("kjv"), verses, PathLexiconQuizPort{}, align), 10s));
        QVERIFY(!runWithin(buildPathLexiconQuestion(path, 0, QStringLiteral("kjv"), {}, port, align), 10s));
        QVERIFY(!runWithin(buildPathLexiconQuestion(path, 0, QStringLiteral("kjv"), {verses[0]}, port, align), 10s));
    }

    void taggedWordsKeepTheFirstWordOfANumber()
    {
        const PathVerse verse{.bookId = QStringLiteral("john"), .chapter = 1, .verse = 1, .citation = QStringLiteral("John 1:1")};
        const PathVerseAligner align = fakePathAligner(
                {{QStringLiteral("john.1.1"), {{QStringLiteral("Word|1"), QStringLiteral("G3056")},
                                               {QStringLiteral("Word|2"), QStringLiteral("G3056")},
                                               {QStringLiteral("the|1"), QStringLiteral("G3588")},
                                               {QStringLiteral("God|1"), QStringLiteral("G2316")},
                                               {QStringLiteral("him|1"), QStringLiteral("G846")},
                                               {QStringLiteral(" |1"), QStringLiteral("G1")},
                                               {QStringLiteral("was|1"), QStringLiteral("bad")}}}});
        const QList<QPair<QString, QString>> words = runWithin(pathTaggedWords(verse, QStringLiteral("kjv"), align), 5s);
        QCOMPARE(words, (QList<QPair<QString, QString>>{{"G2316", "God"}, {"G3056", "Word"}}));
        QVERIFY(pathLexiconStopList().contains(LexiconExplorerService::normalizeStrong(QStringLiteral("G846"))));
        QVERIFY(pathLexiconStopList().contains(QStringLiteral("H0853")));
        QVERIFY(runWithin(pathTaggedWords(verse, QStringLiteral("kjv"), fakePathAligner({})), 5s).isEmpty());
    }
};

LECTORIO_TEST(PathQuestionsTest)
#include "path_questions_test.moc"
