/*
 * Feeds JSON text to the readers of summaries, studied words, topics and quizzes, and checks which
 * values they trim, convert, skip or refuse. The readers differ in strictness: a summary throws
 * when a text field has another type, the envelope lists turn out empty, and a quiz drops bad
 * questions and is null when none remain. The tests share no state, and those with a _data partner
 * run once for each of its rows.
 */
#include "features/journal/domain/journal_lexeme.h"
#include "features/journal/domain/journal_quiz.h"
#include "features/journal/domain/journal_summary.h"
#include "features/journal/domain/journal_topic.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QTest>

using namespace lectorio;

namespace {

Json summaryJsonOf(const char *text) { return json::parse(QString::fromUtf8(text)); }

// Joins word and language so one comparison covers both; an unknown language has an empty label,
// which gives "caritas/".
QStringList lexemeWordsOf(const QList<JournalLexeme> &lexemes)
{
    QStringList out;
    for (const JournalLexeme &lexeme : lexemes)
        out << lexeme.word + QLatin1Char('/') + lexemeLanguageLabel(lexeme.language);
    return out;
}

} // namespace

class JournalSummaryQuizTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void summariesReadTheIngestShape()
    {
        const JournalSummary summary = JournalSummary::fromJson(summaryJsonOf(R"({
            "title": "  The Good Shepherd ", "summary": " He leads. ", "application": " Follow. ", "main_text": " John 10:11 ",
            "key_points": ["  Known by name ", "   ", 5, null, 2.5, 7.0, true],
            "scripture_references": ["John 10:11", ""], "themes": "Shepherding",
            "references": {"ref": "John 10:11"},
            "citations": [{"author": "Smithson", "extra": [1]}, "Smithson", 3],
            "words": [{"word": "poimen", "language": "greek"}], "topics": null})"));
        QCOMPARE(summary.title, QStringLiteral("The Good Shepherd"));
        QCOMPARE(summary.summary, QStringLiteral("He leads."));
        QCOMPARE(summary.application, QStringLiteral("Follow."));
        QCOMPARE(summary.mainText, QStringLiteral("John 10:11"));
        // Seven items become five: the blank one and the null are dropped, while numbers and
        // booleans turn into text, with 7.0 written as "7".
        QCOMPARE(summary.keyPoints, QStringList({"Known by name", "5", "2.5", "7", "true"}));
        QCOMPARE(summary.scriptureReferences, QStringList{"John 10:11"});
        // A list field that holds a text or an object reads as an empty list. This is milder than
        // the text fields, where another type throws.
        QVERIFY(summary.themes.isEmpty());
        QVERIFY(summary.references.isEmpty());
        // Only objects count as citations, so the bare text and the number are skipped. The one
        // kept is stored whole, including keys the reader does not know.
        QCOMPARE(summary.citations.size(), 1);
        QCOMPARE(json::dump(summary.citations[0]), QStringLiteral(R"({"author":"Smithson","extra":[1]})"));
        QCOMPARE(summary.words.size(), 1);
        QVERIFY(summary.topics.isEmpty());

        // Missing fields are allowed and read as empty; only a present field of the wrong type is
        // an error.
        const JournalSummary empty = JournalSummary::fromJson(Json::object());
        QVERIFY(empty.title.isEmpty() && empty.keyPoints.isEmpty() && empty.mainText.isEmpty());
    }

    void summaryTextsOfAnotherTypeFail_data()
    {
        QTest::addColumn<QString>("object");
        QTest::newRow("title") << R"({"title": 3})";
        QTest::newRow("summary") << R"({"summary": ["a"]})";
        QTest::newRow("application") << R"({"application": false})";
        QTest::newRow("main text") << R"({"main_text": {"ref": "John 1:1"}})";
    }

    void summaryTextsOfAnotherTypeFail()
    {
        QFETCH(QString, object);
        // Each row is valid JSON, so the exception comes from reading the summary and not from
        // parsing the text.
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)JournalSummary::fromJson(json::parse(object)));
    }

    // Entries are compared after trimming and without regard to case, and the first of equal ones
    // wins. For words the language is part of that comparison, for topics the name alone decides.
    void wordsAndTopicsOfTheEnvelope()
    {
        const QString envelope = QStringLiteral(R"({"mainText": "", "items": [],
            "words": [{"word": " Agape ", "language": "greek", "ref": " 1 John 4:8 ", "gloss": " love ", "timestamp": 61.5},
                      {"word": "agape", "language": "Greek"},
                      {"word": "agape", "language": "HEBREW"},
                      {"word": "chesed", "language": "HEBREW"},
                      {"word": "caritas", "language": "Latin"},
                      {"word": "abba", "language": "aramaic"},
                      {"word": "  "}, 4],
            "topics": [{"topic": " Grace ", "gloss": " unearned ", "timestamp": 30},
                       {"topic": "grace"}, {"topic": ""}, {"topic": "Holiness"}]})");
        const QList<JournalLexeme> words = JournalLexeme::listFromEnvelope(envelope);
        // The second item equals " Agape " in Greek and is dropped, but the Hebrew "agape" stays.
        // Latin is kept with an unknown language, and the blank word and the bare 4 are skipped.
        QCOMPARE(lexemeWordsOf(words), QStringList({"Agape/Greek", "agape/Hebrew", "chesed/Hebrew", "caritas/", "abba/Aramaic"}));
        QCOMPARE(words[0].ref, QStringLiteral("1 John 4:8"));
        QCOMPARE(words[0].gloss, QStringLiteral("love"));
        // 61.5 seconds show as 1:01: the fraction is cut off, not rounded up.
        QCOMPARE(words[0].timestampLabel(), QStringLiteral("1:01"));
        QCOMPARE(words[3].language, LexemeLanguage::unknown);

        const QList<JournalTopic> topics = JournalTopic::listFromEnvelope(envelope);
        // "grace" repeats " Grace " and the empty topic is skipped, so four items leave two.
        QCOMPARE(topics.size(), 2);
        QCOMPARE(topics[0].topic, QStringLiteral("Grace"));
        QCOMPARE(topics[0].gloss, QStringLiteral("unearned"));
        QCOMPARE(topics[0].timestampLabel(), QStringLiteral("0:30"));
        QCOMPARE(topics[1].topic, QStringLiteral("Holiness"));
        // Without a timestamp the label is empty, which keeps it apart from a real position at
        // 0:00.
        QCOMPARE(topics[1].timestampLabel(), QString());

        // A wrong type inside an item costs the whole list: "agape" is valid, but the 26 after it
        // leaves nothing. A list item that is no object at all, like the 4 above, is merely
        // skipped.
        QVERIFY(JournalLexeme::listFromEnvelope(QStringLiteral(R"({"words": [{"word": "agape"}, {"word": 26}]})")).isEmpty());
        QVERIFY(JournalTopic::listFromEnvelope(QStringLiteral(R"({"topics": [{"topic": "Grace", "gloss": 1}]})")).isEmpty());
        // An envelope that is not an object, or is absent, gives an empty list and no exception.
        QVERIFY(JournalTopic::listFromEnvelope(QStringLiteral("[]")).isEmpty());
        QVERIFY(JournalLexeme::listFromEnvelope(std::nullopt).isEmpty());
    }

    // The answer is an index into the options that remain after blanks and non-texts are removed.
    // In rows marked invalid the last two columns are fillers the test never reads.
    void questionsKeepOnlyValidOnes_data()
    {
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("answer");
        // Index 1 means "b" here, because the blank option is gone before the answer is applied;
        // in the raw list it would be the blank.
        QTest::newRow("blank option skipped") << R"({"question": " Who? ", "options": ["a", " ", "b"], "answer": 1})" << true
                                              << QStringList{"a", "b"} << 1;
        // 1.9 is cut to 1, which is "b" in the filtered list.
        QTest::newRow("non-texts skipped, answer truncated")
            << R"({"question": "Who?", "options": [1, " a ", null, "b"], "answer": 1.9})" << true << QStringList{"a", "b"} << 1;
        // A question needs at least two usable options, even when its answer is in range.
        QTest::newRow("one option") << R"({"question": "Who?", "options": ["a"], "answer": 0})" << false << QStringList() << 0;
        // With two options only 0 and 1 are valid, so 2 is refused and not clamped.
        QTest::newRow("answer out of range") << R"({"question": "Who?", "options": ["a", "b"], "answer": 2})" << false
                                             << QStringList() << 0;
        QTest::newRow("no answer") << R"({"question": "Who?", "options": ["a", "b"]})" << false << QStringList() << 0;
        QTest::newRow("blank question") << R"({"question": "  ", "options": ["a", "b"], "answer": 0})" << false
                                        << QStringList() << 0;
    }

    void questionsKeepOnlyValidOnes()
    {
        QFETCH(QString, question);
        QFETCH(bool, valid);
        const std::optional<JournalQuizQuestion> read = JournalQuizQuestion::fromJson(json::parse(question));
        QCOMPARE(read.has_value(), valid);
        // A refused question holds no value, so reading its options below would be undefined.
        if (!valid)
            return;
        QFETCH(QStringList, options);
        QFETCH(int, answer);
        QCOMPARE(read->options, options);
        QCOMPARE(read->answer, answer);
        QCOMPARE(read->options[read->answer], options[answer]);
    }

    void storedQuizzesDecode()
    {
        const QString stored = QStringLiteral(R"({"questions": [
            {"question": " What did the shepherd lay down? ", "options": ["His staff", " His life "], "answer": 1,
             "explanation": " John 10:11 says so. ", "ref": " John 10:11 ", "extra": true},
            {"question": "Dropped", "options": ["only one"], "answer": 0},
            "not a question",
            {"question": "Which sheep?", "options": ["The lost", "The found", "All"], "answer": 0}]})");
        const std::optional<JournalQuiz> quiz = JournalQuiz::decode(stored);
        QVERIFY(quiz);
        // Four items leave two: the one with a single option and the bare text are dropped without
        // spoiling the rest.
        QCOMPARE(quiz->questions.size(), 2);
        QCOMPARE(quiz->questions[0].question, QStringLiteral("What did the shepherd lay down?"));
        QCOMPARE(quiz->questions[0].explanation, QStringLiteral("John 10:11 says so."));
        QCOMPARE(quiz->questions[0].ref, QStringLiteral("John 10:11"));
        // Encoding writes the cleaned form in a fixed field order: unknown keys such as "extra"
        // are gone, and a missing explanation or ref becomes an empty string.
        QCOMPARE(quiz->encode(),
                 QStringLiteral(R"({"questions":[{"question":"What did the shepherd lay down?","options":["His staff","His life"],)"
                                R"("answer":1,"explanation":"John 10:11 says so.","ref":"John 10:11"},)"
                                R"({"question":"Which sheep?","options":["The lost","The found","All"],"answer":0,)"
                                R"("explanation":"","ref":""}]})"));
        // Decoding the encoded text must give an equal quiz, so a quiz that is loaded and saved
        // again does not change.
        QCOMPARE(JournalQuiz::decode(quiz->encode()), quiz);
    }

    void brokenQuizzesDecodeAsNull_data()
    {
        QTest::addColumn<QString>("stored");
        // Single bad questions are normally just dropped; the quiz becomes null here because
        // neither of the two is left.
        QTest::newRow("only dropped questions")
            << R"({"questions": [{"question": "Q", "options": ["a"], "answer": 0}, {"question": "", "options": ["a", "b"], "answer": 0}]})";
        QTest::newRow("not JSON") << "questions: none";
        QTest::newRow("questions as text") << R"({"questions": "What?"})";
        QTest::newRow("no questions") << R"({})";
        // The question itself would be valid, but a quiz must be an object with a "questions"
        // list.
        QTest::newRow("an array") << R"([{"question": "Q", "options": ["a", "b"], "answer": 0}])";
        QTest::newRow("a number as question") << R"({"questions": [{"question": 7, "options": ["a", "b"], "answer": 0}]})";
        QTest::newRow("blank") << "  ";
    }

    void brokenQuizzesDecodeAsNull()
    {
        QFETCH(QString, stored);
        QVERIFY(!JournalQuiz::decode(stored));
    }
};

LECTORIO_TEST(JournalSummaryQuizTest)
#include "journal_summary_quiz_test.moc"
