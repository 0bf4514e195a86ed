/*
 * Pins the small calculations behind the quiz teasers: progress counts, grouped numbers, round
 * length, badge text and the clipped sentence window. A slot ending in _data fills a table, and Qt
 * Test runs the slot of the same name once per row. The slots share no state, so their order does
 * not matter.
 */
#include "features/review/application/quiz_progress.h"
#include "support/test_registry.h"

#include <QTest>

#include <limits>

using namespace lectorio;

class QuizProgressTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dueAndLearnedOfADeck()
    {
        const QDateTime now(QDate(2026, 3, 5), QTime(10, 0), Qt::LocalTime);
        // Two states carry a date before 5 March, matching the first count of 2. The nullopt entry
        // stands for a card without a state and must be accepted.
        const QList<std::optional<LeitnerState>> states{
                LeitnerState{2, QStringLiteral("2026-03-04"), 1}, LeitnerState{3, QStringLiteral("2026-03-06"), 1},
                LeitnerState{5, QStringLiteral("2026-02-26"), 1}, LeitnerState{1, QString(), 0}, std::nullopt,
                LeitnerState{7, QString(), 1}};
        QCOMPARE(quizProgress(states, now), (QuizProgress{2, 2}));
        // A date equal to today already counts as due, while a first value of 4 is not yet
        // learned.
        QCOMPARE(quizProgress(QList<LeitnerState>{LeitnerState{4, QStringLiteral("2026-03-05"), 1}}, now), (QuizProgress{1, 0}));
        QCOMPARE(quizProgress(QList<LeitnerState>{}, now), (QuizProgress{0, 0}));
    }

    void groupedCounts_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "0";
        QTest::newRow("three digits") << qint64(999) << "999";
        QTest::newRow("four digits") << qint64(1000) << "1,000";
        QTest::newRow("negative") << qint64(-1000) << "-1,000";
        QTest::newRow("seven digits") << qint64(1234567) << "1,234,567";
        // This value has no positive counterpart in qint64, so the sign cannot be handled by
        // negating first.
        QTest::newRow("the lowest") << std::numeric_limits<qint64>::min() << "-9,223,372,036,854,775,808";
    }
    void groupedCounts()
    {
        QFETCH(qint64, value);
        QFETCH(QString, text);
        QCOMPARE(groupedCount(value), text);
    }

    void roundMinutes()
    {
        // Fits a third of a minute per question, rounded, and at least 1: 4 questions give 1.33,
        // so 1; 5 give 1.67, so 2.
        const QList<int> expected{1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3};
        for (int questions = 0; questions <= 10; ++questions)
            QCOMPARE(quizRoundMinutes(questions), expected[questions]);
        QCOMPARE(quizRoundMinutes(45), 15);
    }

    void badgeTexts_data()
    {
        QTest::addColumn<int>("due");
        QTest::addColumn<int>("learned");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << 0 << 0 << QString();
        QTest::newRow("learned only") << 0 << 12 << "12 learned";
        QTest::newRow("due wins") << 3 << 12 << "3 due";
        QTest::newRow("one learned") << 0 << 1 << "1 learned";
    }
    void badgeTexts()
    {
        QFETCH(int, due);
        QFETCH(int, learned);
        QFETCH(QString, text);
        // An empty text in the table stands for no badge at all.
        QCOMPARE(quizTeaserBadgeText(due, learned), text.isEmpty() ? std::nullopt : std::optional(text));
    }

    void theBeforeTextStartsAfterAWordBoundary()
    {
        SentenceExercise exercise;
        // The last 80 of these 100 characters start inside the a's, so the window moves on past
        // the space and keeps the 69 b's.
        exercise.before = QString(30, QLatin1Char('a')) + QLatin1Char(' ') + QString(69, QLatin1Char('b'));
        QCOMPARE(exercise.before.size(), 100);
        const TeaserWindow window = teaserWindow(exercise);
        QCOMPARE(window.before, QChar(0x2026) + exercise.before.right(69));
        QCOMPARE(window.after, QString());

        // Without a space there is no boundary to move to, and the full 80 characters stay.
        exercise.before = QString(100, QLatin1Char('c'));
        QCOMPARE(teaserWindow(exercise).before, QChar(0x2026) + exercise.before.right(80));
        exercise.before = QStringLiteral("Man's chief end is to ");
        QCOMPARE(teaserWindow(exercise).before, exercise.before);
    }

    void theAfterTextEndsAtAWordWithoutPunctuation_data()
    {
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("window");
        QTest::newRow("fits") << " God, and to enjoy him for ever." << 64 << " God, and to enjoy him for ever.";
        // The space after "to" sits at index 12, right at the limit, so the whole word is kept.
        QTest::newRow("cut at the last space") << " God, and to enjoy him for ever." << 12 << QString::fromUtf8(" God, and to\u2026");
        QTest::newRow("a comma before the cut goes") << " God, and to enjoy" << 6 << QString::fromUtf8(" God\u2026");
        // Cutting at the leading space would leave nothing, so the word itself is split.
        QTest::newRow("no space but at the start") << " everlasting" << 5 << QString::fromUtf8(" ever\u2026");
        QTest::newRow("one long word") << "everlasting" << 4 << QString::fromUtf8("ever\u2026");
    }
    void theAfterTextEndsAtAWordWithoutPunctuation()
    {
        QFETCH(QString, after);
        QFETCH(int, limit);
        QFETCH(QString, window);
        SentenceExercise exercise;
        exercise.after = after;
        QCOMPARE(teaserWindow(exercise, 80, limit).after, window);
    }
};

LECTORIO_TEST(QuizProgressTest)
#include "quiz_progress_test.moc"
