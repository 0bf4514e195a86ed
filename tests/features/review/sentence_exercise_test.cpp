/*
 * Tests the builder of fill-in-the-blank exercises, which picks a sentence from a text, blanks one
 * word and offers it among three distractors. A seed key decides the choice, so tests run over
 * many numbered keys and compare the set of blanked words with the full set of candidates. A
 * shared helper checks the shape of an exercise, while separate tests cover words given away by
 * the question or passage, the choice of sentence, glosses and references. Shipped creeds,
 * catechisms and Bible text serve as input beside short literals, and a child process confirms
 * that a key gives the same result there.
 */
#include "config/app_paths.h"
#include "features/review/application/sentence_distractors.h"
#include "features/review/application/sentence_exercise.h"
#include "services/bible/bible_json_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <cstdio>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Has no line break, comma or vertical bar, so an exercise made from it fits on one line of
// exerciseLine() with clear separators.
const QString kGraceText = QStringLiteral("Grace and peace be multiplied unto you through the knowledge of God.");

// Flattens an exercise to before|answer|after|options, which lets two processes compare results as
// text. Options keep their order, so a different shuffle shows up as a different line. A blank at
// the start leaves the first part empty.
QString exerciseLine(const std::optional<SentenceExercise> &exercise)
{
    if (!exercise)
        return QStringLiteral("none");
    return exercise->before + QLatin1Char('|') + exercise->answer + QLatin1Char('|') + exercise->after + QLatin1Char('|')
            + exercise->options.join(QLatin1Char(','));
}

// Prints the exercises of the keys given, one a line.
const bool kSentenceChild = registerChildMode("sentence-exercises", [](const QStringList &keys) {
    for (const QString &key : keys)
        std::printf("%s\n", exerciseLine(buildSentenceExercise(kGraceText, key)).toUtf8().constData());
    return 0;
});

// Returns keys that differ only in their number: card with a count of 2 gives card#753000 and
// card#753001. The numbers are fixed, so a test sees the same draws on each run.
QStringList sentenceSeedKeys(const QString &cardId, int count)
{
    QStringList keys;
    for (int day = 0; day < count; ++day)
        keys.append(cardId + QLatin1Char('#') + QString::number(753000 + day));
    return keys;
}

// The exercise rebuilds the sentence, offers the answer and three distinct distractors.
void verifySentenceExerciseShape(const SentenceExercise &exercise, const QString &sentence)
{
    // The caller passes the sentence it expects to be taken, which may be shorter than the text
    // given to the builder.
    QCOMPARE(exercise.before + exercise.answer + exercise.after, sentence);
    QCOMPARE(exercise.options.size(), 4);
    QCOMPARE(exercise.options.count(exercise.answer), 1);
    QCOMPARE(QSet<QString>(exercise.options.cbegin(), exercise.options.cend()).size(), 4);
    // The pool is asked for with the answer, so a distractor equal to it has already been left
    // out.
    const QStringList pool = sentenceDistractorsFor(exercise.answer);
    for (const QString &option : exercise.options)
        QVERIFY2(option == exercise.answer || pool.contains(option), qPrintable(option));
    // The builder leaves glosses and references empty; references are added afterwards through
    // copyWith().
    QVERIFY(exercise.glosses.isEmpty());
    QVERIFY(exercise.refs.isEmpty());
}

// The lower-case words of a passage as shown, each with how often it is shown.
QHash<QString, int> shownWordCounts(const QString &passage)
{
    // Only runs of ASCII letters count as words, so an apostrophe splits: "Man's" counts as "man"
    // and "s".
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+"));
    QHash<QString, int> counts;
    for (const QRegularExpressionMatch &match : word.globalMatch(passage))
        ++counts[match.captured(0).toLower()];
    return counts;
}

// The name is made of file name and section id and labels the test rows, so a failure points to
// its source.
struct ShippedCardText {
    QString name;
    QString question;
    QString text;
};

// Every section with text of the shipped creeds and catechisms, with the title shown above it.
QList<ShippedCardText> shippedCardTexts()
{
    QList<ShippedCardText> out;
    const QDir folder(assetPath(QStringLiteral("confessions")));
    // Sorted by name, so the rows come in the same order on each machine.
    for (const QString &file : folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile source(folder.filePath(file));
        if (!source.open(QIODevice::ReadOnly))
            continue;
        const Json document = json::parse(source.readAll());
        for (const Json &chapter : document["chapters"])
            for (const Json &section : chapter["sections"]) {
                // A section without text, or with nothing but white space, is skipped, since no
                // exercise could be made from it.
                const QString text = QString::fromStdString(section.value("text", std::string())).trimmed();
                if (!text.isEmpty())
                    out.append({file + QLatin1Char(':') + json::toQString(section["id"]),
                                QString::fromStdString(section.value("title", std::string())), text});
            }
    }
    return out;
}

} // namespace

class SentenceExerciseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void blanksALongWordThatIsNoStopWord()
    {
        QSet<QString> answers;
        // With 200 keys over five candidates each word turns up, so the set comparison below can
        // demand all five.
        for (const QString &key : sentenceSeedKeys(QStringLiteral("topic:grace:2-peter.1.2"), 200)) {
            const auto exercise = buildSentenceExercise(kGraceText, key);
            QVERIFY(exercise);
            verifySentenceExerciseShape(*exercise, kGraceText);
            answers.insert(exercise->answer);
        }
        // Equality works both ways: each of these words can be blanked, and no other is. "and",
        // "unto" and "God" are among those passed over.
        QCOMPARE(answers, (QSet<QString>{"Grace", "peace", "multiplied", "through", "knowledge"}));

        // The same key gives an equal exercise on a second call, so the result does not depend on
        // what was built before.
        const auto exercise = buildSentenceExercise(kGraceText, QStringLiteral("x#1"));
        QCOMPARE(buildSentenceExercise(kGraceText, QStringLiteral("x#1")), exercise);
    }

    // The question above the answer must not give the blank away: "enjoy" of
    // "glorify and enjoy him" is not asked when the question says it.
    void aWordOfTheQuestionIsNotBlanked()
    {
        const QString question = QStringLiteral("What rule hath God given to direct us how we may glorify and enjoy him?");
        const QString answer = QStringLiteral("The Word of God, which is contained in the Scriptures of the Old and New "
                                              "Testaments, is the only rule to direct us how we may glorify and enjoy him.");
        QSet<QString> blanks;
        QSet<QString> blanksWithoutQuestion;
        for (const QString &key : sentenceSeedKeys(QStringLiteral("catechism:wsc:wsc-2"), 200)) {
            const auto exercise = buildSentenceExercise(answer, key, question);
            QVERIFY(exercise);
            verifySentenceExerciseShape(*exercise, answer);
            blanks.insert(exercise->answer);
            // Built with the same key but no question, as the contrast: it shows that the question
            // is what keeps "enjoy" out.
            blanksWithoutQuestion.insert(buildSentenceExercise(answer, key)->answer);
        }
        // "direct", "glorify" and "enjoy" fall away because the question has them. "which" is long
        // enough but is passed over as a stop word.
        QCOMPARE(blanks, (QSet<QString>{"contained", "Scriptures", "Testaments"}));
        QVERIFY(blanksWithoutQuestion.contains(QStringLiteral("enjoy")));
        // A question that holds every key word leaves them all to choose from.
        QCOMPARE(buildSentenceExercise(kGraceText, QStringLiteral("x#1"), kGraceText),
                 buildSentenceExercise(kGraceText, QStringLiteral("x#1")));
    }

    // The Apostles' Creed shows "Almighty" twice, and the third catechism answer "God" twice: a
    // blank whose word is shown again, or an option the passage shows, gives the answer away.
    void noBlankOrOptionIsShownElsewhereInThePassage_data()
    {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("text");
        const QList<ShippedCardText> cards = shippedCardTexts();
        // Stops the test from passing on an empty or nearly empty folder, where hardly any rows
        // would be made.
        QVERIFY(cards.size() >= 4);
        for (const ShippedCardText &card : cards) {
            // Each card gets two rows, because the question adds to the words that count as shown
            // and so changes which blanks and options are allowed.
            QTest::newRow(qPrintable(card.name + QStringLiteral(" with its question"))) << card.question << card.text;
            QTest::newRow(qPrintable(card.name)) << QString() << card.text;
        }
    }
    void noBlankOrOptionIsShownElsewhereInThePassage()
    {
        QFETCH(QString, question);
        QFETCH(QString, text);
        for (const QString &key : sentenceSeedKeys(QStringLiteral("catechism:card"), 120)) {
            // Each shipped text must yield an exercise for each of the 120 keys; a missing one
            // fails here.
            const auto exercise = buildSentenceExercise(text, key, question);
            QVERIFY(exercise);
            // The space keeps the last word of the question from joining the first of the passage.
            // The passage is rebuilt from the exercise, so it is the sentence taken and not the
            // whole card text.
            const QHash<QString, int> shown =
                shownWordCounts(question + QLatin1Char(' ') + exercise->before + exercise->answer + exercise->after);
            // The one permitted occurrence is the blank itself. A word standing twice, or once
            // more in the question, would count 2 and fail.
            QVERIFY2(shown.value(exercise->answer.toLower()) == 1, qPrintable(exercise->answer));
            // Distractors may not occur at all, in either case: one that is visible in the passage
            // could be ruled out by the reader.
            for (const QString &option : exercise->options)
                QVERIFY2(option == exercise->answer || !shown.contains(option.toLower()), qPrintable(option));
        }
    }

    // Qt seeds its hashes differently in each process, so a choice that leaned on qHash or on the
    // order of a QSet could pass within one process and still fail here.
    void theSameKeyGivesTheSameExerciseInAnotherProcess()
    {
        const QStringList keys = sentenceSeedKeys(QStringLiteral("catechism:wsc:wsc-1"), 6);
        QProcess child;
        // The keys follow the mode name on the command line and reach the registered function as
        // its list.
        child.start(QCoreApplication::applicationFilePath(), QStringList{"--child", "sentence-exercises"} + keys);
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        QStringList expected;
        for (const QString &key : keys)
            expected.append(exerciseLine(buildSentenceExercise(kGraceText, key)));
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(QLatin1Char('\n')), expected);
        // At least two of the six lines differ; a builder that ignored its key would otherwise
        // pass.
        QVERIFY(QSet<QString>(expected.cbegin(), expected.cend()).size() > 1);
    }

    void theFirstSentenceIsTakenWhenItHasFiveWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sentence");
        // The outer spaces are trimmed, and the first sentence is long enough to stand alone.
        QTest::newRow("two sentences") << "  Blessed are the meek: for they shall inherit the earth. Blessed are they.  "
                                       << "Blessed are the meek: for they shall inherit the earth.";
        // "Jesus wept." has two words, fewer than the five needed, so the text is kept whole.
        QTest::newRow("a short first sentence keeps the whole text")
                << "Jesus wept. Then said the Jews, Behold how he loved him!"
                << "Jesus wept. Then said the Jews, Behold how he loved him!";
        QTest::newRow("no full stop") << "In the beginning was the Word" << "In the beginning was the Word";
        // The stop in 2.38 is followed by a digit, so the sentence runs on to the stop before the
        // space.
        QTest::newRow("a full stop inside a word is no end") << "Acts 2.38 tells us to repent and believe. More"
                                                             << "Acts 2.38 tells us to repent and believe.";
        // The first full stop comes after the line break. A sentence may not reach across it, so
        // none is cut out and the text stays whole.
        QTest::newRow("the sentence never crosses a line break")
                << "Blessed are the poor in spirit\nfor theirs is the kingdom. More words here"
                << "Blessed are the poor in spirit\nfor theirs is the kingdom. More words here";
        QTest::newRow("a no-break space ends a sentence")
                << QString::fromUtf8("God created the heaven and the earth.\u00A0And the earth was void")
                << "God created the heaven and the earth.";
    }
    void theFirstSentenceIsTakenWhenItHasFiveWords()
    {
        QFETCH(QString, text);
        QFETCH(QString, sentence);
        // The sentence must be the same for each key; the key decides only the blank and the
        // options.
        for (const QString &key : sentenceSeedKeys(QStringLiteral("card"), 20)) {
            const auto exercise = buildSentenceExercise(text, key);
            QVERIFY(exercise);
            verifySentenceExerciseShape(*exercise, sentence);
        }
    }

    void cardTextsOfTheBuiltInSources()
    {
        QFile catechism(assetPath(QStringLiteral("confessions/westminster_shorter_catechism.json")));
        QVERIFY(catechism.open(QIODevice::ReadOnly));
        const Json document = json::parse(catechism.readAll());
        const QString answer = json::toQString(document["chapters"][0]["sections"][0]["text"]);
        // Pins the shipped wording first, so a changed asset fails here and not in the harder to
        // read set comparison below.
        QCOMPARE(answer, QStringLiteral("Man's chief end is to glorify God, and to enjoy him for ever."));
        QSet<QString> blanks;
        for (const QString &key : sentenceSeedKeys(QStringLiteral("catechism:westminster-shorter-catechism:wsc-1"), 40)) {
            const auto exercise = buildSentenceExercise(answer, key);
            verifySentenceExerciseShape(*exercise, answer);
            blanks.insert(exercise->answer);
        }
        // "Man's", "end", "God" and "ever" are among the words that never become a blank.
        QCOMPARE(blanks, (QSet<QString>{"chief", "glorify", "enjoy"}));

        // The translation is loaded, and the task waited for, before the two verses are read from
        // it.
        runWithin(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")), std::chrono::seconds(60));
        const QString wept = runWithin(BibleJsonService::instance().getVerse("john", 11, 35, "kjv"), std::chrono::seconds(30));
        const QString loved = runWithin(BibleJsonService::instance().getVerse("john", 11, 36, "kjv"), std::chrono::seconds(30));
        QCOMPARE(wept, QStringLiteral("Jesus wept."));
        // Joined, the verses begin with a sentence of two words, so the expected sentence is both
        // verses together.
        const QString text = wept + QLatin1Char(' ') + loved;
        verifySentenceExerciseShape(*buildSentenceExercise(text, QStringLiteral("topic:grief:john.11.35#753000")), text);
    }

    void textsWithoutLatinWordsGiveNone_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("Greek") << QString::fromUtf8("Ἐν ἀρχῇ ἦν ὁ λόγος.");
        QTest::newRow("Hebrew") << QString::fromUtf8("בְּרֵאשִׁית בָּרָא אֱלֹהִים");
        QTest::newRow("digits and marks") << "3:16 — 18.";
        QTest::newRow("blank") << "   ";
    }
    void textsWithoutLatinWordsGiveNone()
    {
        QFETCH(QString, text);
        // No Latin letters means no word to blank, and the builder returns nullopt instead of an
        // exercise with an empty answer.
        QCOMPARE(buildSentenceExercise(text, QStringLiteral("k#1")), std::nullopt);
    }

    void shortWordsAreBlankedWhenNoLongOneIsLeft()
    {
        QSet<QString> answers;
        for (const QString &key : sentenceSeedKeys(QStringLiteral("short"), 60))
            answers.insert(buildSentenceExercise(QStringLiteral("I am the way"), key)->answer);
        // When no long word is available, each word becomes a candidate, even "the" and the single
        // letter "I".
        QCOMPARE(answers, (QSet<QString>{"I", "am", "the", "way"}));
    }

    // "god" drops "God" from the twenty, leaving nineteen to draw from.
    void aBlankEqualToADistractorLeavesNineteen()
    {
        QCOMPARE(sentenceDistractorsFor(QStringLiteral("god")).size(), 19);
        QVERIFY(!sentenceDistractorsFor(QStringLiteral("god")).contains(QStringLiteral("God")));
        // "peace" is not among the distractors, so nothing is taken away and all twenty remain.
        QCOMPARE(sentenceDistractorsFor(QStringLiteral("peace")).size(), 20);
        QSet<QString> offered;
        for (const QString &key : sentenceSeedKeys(QStringLiteral("lower"), 200)) {
            // A text of one word fixes the blank, so the 200 keys vary only the distractors.
            const auto exercise = buildSentenceExercise(QStringLiteral("god"), key);
            QCOMPARE(exercise->answer, QStringLiteral("god"));
            verifySentenceExerciseShape(*exercise, QStringLiteral("god"));
            for (const QString &option : exercise->options)
                if (option != exercise->answer)
                    offered.insert(option);
        }
        // Three are drawn each time, and over all keys each of the nineteen is offered at least
        // once, so none is out of reach.
        QCOMPARE(offered.size(), 19);
    }

    void glossesAreFoundByTheLowerCaseWord_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("gloss");
        // Case is ignored on both sides: "god" finds the entry "God", and "GRACE" in the next row
        // finds its entry too.
        QTest::newRow("capitalised in the list") << "god" << "a Spirit, infinite, eternal, and unchangeable in his being";
        QTest::newRow("asked in capitals") << "GRACE" << "God's free, unmerited favor toward undeserving sinners";
        QTest::newRow("a gloss with a dash") << "Christ"
                                             << QString::fromUtf8("the eternal Son of God become man \u2014 our prophet, priest, and king");
        QTest::newRow("the last") << "Worship" << "the honor, praise, and adoration due to God alone";
        // An empty gloss in this table stands for no result and is turned into nullopt for the
        // comparison.
        QTest::newRow("not a distractor") << "peace" << QString();
    }
    void glossesAreFoundByTheLowerCaseWord()
    {
        QFETCH(QString, word);
        QFETCH(QString, gloss);
        QCOMPARE(glossForWord(word), gloss.isEmpty() ? std::nullopt : std::optional(gloss));
        QCOMPARE(sentenceDistractorWords().size(), 20);
    }

    void copyWithReplacesOnlyTheReferences()
    {
        const SentenceExercise exercise = *buildSentenceExercise(kGraceText, QStringLiteral("k#2"));
        // The three numbers are chapter, verse and end verse, so this refers to a single verse.
        const QList<QuizVerseRef> refs{{QStringLiteral("2-peter"), 1, 2, 2}};
        const SentenceExercise withRefs = exercise.copyWith(refs);
        QCOMPARE(withRefs.refs, refs);
        // Taking the references away again gives back an exercise equal to the first, which had
        // none. A field lost or altered by the copy would break this equality.
        QCOMPARE(withRefs.copyWith({}), exercise);
    }
};

LECTORIO_TEST(SentenceExerciseTest)
#include "sentence_exercise_test.moc"
