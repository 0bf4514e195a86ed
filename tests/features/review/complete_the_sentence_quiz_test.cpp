/*
 * Drives the fill-in-the-blank quiz through its widgets: tiles are tapped, words fly into the
 * sentence, the pick is checked and the result is reported. QuizQuestionRig holds the quiz in a
 * window and records the sounds played and the answers given. Flights, scrolling and the rising
 * result bar take time, so the tests either wait for them to end or act in the middle on purpose.
 * The last tests leave the animation aside and check the fallback, the daily exercise, the source
 * label and the explanations.
 */
#include "features/review/presentation/widgets/quiz_sentence_parts.h"
#include "quiz_question_rig.h"
#include "shared/widgets/buttons/quiz_push_button.h"
#include "shared/widgets/controls/quiz_result_bar.h"
#include "support/booted_window.h"
#include "support/test_registry.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace lectorio;
using namespace lectorio::test;

class CompleteTheSentenceQuizTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anEmptyBlankCannotBeChecked()
    {
        QuizQuestionRig rig;
        QCOMPARE(rig.quiz->state(), CompleteTheSentenceQuiz::State::empty);
        QVERIFY(!rig.quiz->checkButton()->isEnabledButton());
        // The click tests the disabled button and the direct check() goes past it, so the quiz
        // itself must also refuse an empty blank.
        QTest::mouseClick(rig.quiz->checkButton(), Qt::LeftButton);
        rig.quiz->check();
        QCOMPARE(rig.quiz->state(), CompleteTheSentenceQuiz::State::empty);
        QVERIFY(rig.played.isEmpty());
    }

    void aTileFliesIntoTheBlankAndASecondReplacesIt()
    {
        QuizQuestionRig rig;
        rig.tapTile(QStringLiteral("grace"));
        QCOMPARE(rig.quiz->state(), CompleteTheSentenceQuiz::State::flying);
        // While its word is under way, the tile stays in its place as a ghost.
        QCOMPARE(rig.quiz->tileFor(QStringLiteral("grace"))->look(), QuizWordTile::Look::ghost);
        // Taps during a flight do nothing.
        rig.tapTile(QStringLiteral("serve"));
        // The tap on "serve" came during the flight, so "grace" is still the word under way and
        // "serve" is not queued.
        QCOMPARE(*rig.quiz->wordInFlight(), QStringLiteral("grace"));
        QVERIFY(rig.landed(QStringLiteral("grace")));
        QCOMPARE(*rig.quiz->sentence()->word(), QStringLiteral("grace"));
        QVERIFY(rig.quiz->checkButton()->isEnabledButton());

        rig.tapTile(QStringLiteral("serve"));
        // With the blank filled, a new tap empties it at once. "grace" is no longer selected and
        // its tile looks normal again before "serve" has landed, so there is a moment with a word
        // in flight and none in the sentence.
        QVERIFY(!rig.quiz->selectedWord());
        QVERIFY(!rig.quiz->sentence()->word());
        QCOMPARE(rig.quiz->tileFor(QStringLiteral("grace"))->look(), QuizWordTile::Look::normal);
        QCOMPARE(*rig.quiz->wordInFlight(), QStringLiteral("serve"));
        QVERIFY(rig.landed(QStringLiteral("serve")));

        // A tap on the filled blank sends its word back.
        const QRectF blank = rig.quiz->sentence()->blankRect();
        // blankRect() is in the sentence widget's own coordinates, which is also what mouseClick
        // expects, so no mapping is needed.
        QTest::mouseClick(rig.quiz->sentence(), Qt::LeftButton, {}, blank.center().toPoint());
        QVERIFY(!rig.quiz->selectedWord());
        // wordInFlight() names the word on the way back too. selectedWord() tells the directions
        // apart: it is already empty on the way back, and the state becomes empty after the
        // flight.
        QCOMPARE(*rig.quiz->wordInFlight(), QStringLiteral("serve"));
        QVERIFY(QTest::qWaitFor([&] { return rig.quiz->state() == CompleteTheSentenceQuiz::State::empty; }, 5000));
        QVERIFY(!rig.quiz->checkButton()->isEnabledButton());
    }

    // A word chosen is the answer from the tap on: "Check" pressed while it still flies, or while
    // the sentence scrolls to the blank, takes it there at once and checks it.
    void aCheckOnTheWordsWayTakesIt_data()
    {
        QTest::addColumn<bool>("blankOutOfSight");
        QTest::newRow("in flight") << false;
        QTest::newRow("while the blank is scrolled to") << true;
    }
    void aCheckOnTheWordsWayTakesIt()
    {
        QFETCH(bool, blankOutOfSight);
        // Forty repeats of 42 characters put 1680 characters before the blank, enough to push it
        // out of view in the 700 by 560 window. The other row keeps the default exercise in a
        // large window, where the flight starts at once.
        const QString longBefore = QStringLiteral("Man's chief end is to glorify God, and to ").repeated(40);
        QuizQuestionRig rig(blankOutOfSight ? CompleteTheSentenceQuizOptions{.exercise = wscFirstExercise(longBefore)}
                                            : CompleteTheSentenceQuizOptions{},
                            blankOutOfSight ? QSize(700, 560) : QSize(1280, 800));
        if (blankOutOfSight)
            rig.quiz->sentenceScroll()->verticalScrollBar()->setValue(0);
        rig.tapTile(QStringLiteral("enjoy"));
        // In the scrolling case the word has not taken off yet, so the reveal is what proves that
        // the tap was accepted.
        QVERIFY(blankOutOfSight ? rig.quiz->isRevealing() : rig.quiz->wordInFlight().has_value());
        QVERIFY(rig.quiz->checkButton()->isEnabledButton());
        QTest::mouseClick(rig.quiz->checkButton(), Qt::LeftButton);
        QCOMPARE(rig.quiz->state(), CompleteTheSentenceQuiz::State::checked);
        QCOMPARE(*rig.quiz->selectedWord(), QStringLiteral("enjoy"));
        // The word must be in the sentence right after the click. Nothing is waited for here, so a
        // check that let the flight run on would fail.
        QCOMPARE(*rig.quiz->sentence()->word(), QStringLiteral("enjoy"));
        QCOMPARE(rig.played, QStringList{QStringLiteral("correct.wav")});
        // A flying word is a widget of its own in the window. One left visible would show the word
        // a second time beside the blank.
        for (QuizFlyingWord *flying : rig.window.findChildren<QuizFlyingWord *>())
            QVERIFY(!flying->isVisible());
    }

    void aWordOnItsWayBackLeavesNothingToCheck()
    {
        QuizQuestionRig rig;
        rig.tapTile(QStringLiteral("grace"));
        QVERIFY(rig.landed(QStringLiteral("grace")));
        const QRectF blank = rig.quiz->sentence()->blankRect();
        QTest::mouseClick(rig.quiz->sentence(), Qt::LeftButton, {}, blank.center().toPoint());
        QCOMPARE(*rig.quiz->wordInFlight(), QStringLiteral("grace"));
        // The word is still in flight, but away from the blank, so it is no longer an answer.
        // Being in flight is therefore not enough to enable the button; the direction matters.
        QVERIFY(!rig.quiz->checkButton()->isEnabledButton());
        rig.quiz->check();
        QVERIFY(rig.quiz->state() != CompleteTheSentenceQuiz::State::checked);
        QVERIFY(rig.played.isEmpty());
    }

    void aBlankOutOfSightIsScrolledToTheMiddleFirst()
    {
        const QString longBefore = QStringLiteral("Man's chief end is to glorify God, and to ").repeated(40);
        QuizQuestionRig rig({.exercise = wscFirstExercise(longBefore)}, {700, 560});
        QScrollBar *bar = rig.quiz->sentenceScroll()->verticalScrollBar();
        // Makes sure that there is something to scroll. Without it the test could pass with the
        // whole sentence in view.
        QVERIFY(bar->maximum() > 0);
        bar->setValue(0);
        rig.tapTile(QStringLiteral("enjoy"));
        QVERIFY(rig.quiz->isRevealing());
        // Scrolling and flight come one after the other: the word must not start before the blank
        // has reached its final place.
        QVERIFY(!rig.quiz->wordInFlight());
        QVERIFY(QTest::qWaitFor([&] { return !rig.quiz->isRevealing(); }, 5000));
        QCOMPARE(*rig.quiz->wordInFlight(), QStringLiteral("enjoy"));
        const QRectF blank = rig.quiz->sentence()->blankRect();
        // The centre is mapped into the viewport, since the position inside the sentence widget
        // does not change with scrolling.
        const int centre = rig.quiz->sentence()->mapTo(rig.quiz->sentenceScroll()->viewport(), blank.center().toPoint()).y();
        const int middle = rig.quiz->sentenceScroll()->viewport()->height() / 2;
        // Two pixels are allowed for rounding. The blank stands near the end of the text, so the
        // bar may reach its maximum before the blank gets to the middle, and that is accepted too.
        QVERIFY2(std::abs(centre - middle) <= 2 || bar->value() == bar->maximum(), qPrintable(QString::number(centre)));
        QVERIFY(rig.landed(QStringLiteral("enjoy")));
    }

    void aCheckedPickShowsItsColoursPlaysAndReportsOnce()
    {
        QuizQuestionRig rig({.isLast = true});
        rig.tapTile(QStringLiteral("grace"));
        QVERIFY(rig.landed(QStringLiteral("grace")));
        // The screenshot needs the settled picture: landing alone is not enough, as the sentence
        // may still be fading and the button may not be shown yet.
        QVERIFY(QTest::qWaitFor([&] { return !rig.quiz->sentence()->isFading() && rig.quiz->checkButton()->isVisible(); }, 3000));
        QImage filled = rig.window.grab().toImage();
        QVERIFY(filled.save(screenShotPath(QStringLiteral("quiz-complete-sentence-wsc-1-1280x800.png"))));
        QTest::mouseClick(rig.quiz->checkButton(), Qt::LeftButton);
        QCOMPARE(rig.quiz->state(), CompleteTheSentenceQuiz::State::checked);
        QCOMPARE(rig.played, QStringList{QStringLiteral("wrong.wav")});
        // After a wrong pick the right answer turns green and the pick gets a red border. The
        // third tile keeps its normal look but can no longer be tapped, so the answer cannot be
        // changed after the check.
        QCOMPARE(rig.quiz->tileFor(QStringLiteral("enjoy"))->borderColour(), QColor::fromRgba(0xFF34C759));
        QCOMPARE(rig.quiz->tileFor(QStringLiteral("enjoy"))->textColour(), QColor::fromRgba(0xFF34C759));
        QCOMPARE(rig.quiz->tileFor(QStringLiteral("grace"))->borderColour(), QColor::fromRgba(0xFFE5484D));
        QCOMPARE(rig.quiz->tileFor(QStringLiteral("serve"))->look(), QuizWordTile::Look::normal);
        QVERIFY(!rig.quiz->tileFor(QStringLiteral("serve"))->isTappable());
        QuizResultBar *bar = rig.quiz->resultBar();
        QVERIFY(bar);
        // This rig was made with isLast, which changes the label; the test of the right pick
        // expects CONTINUE.
        QCOMPARE(bar->continueButton()->shownLabel(), QStringLiteral("FINISH"));
        QVERIFY(QTest::qWaitFor([&] { return bar->rise() >= 1.0; }, 5000));
        const QImage checked = rig.window.grab().toImage();
        QVERIFY(checked.save(screenShotPath(QStringLiteral("quiz-complete-sentence-checked-1280x800.png"))));
        // Checking alone reports nothing. The answer goes out with the continue button, and the
        // second click must not add another one, or the question would be counted twice.
        QVERIFY(rig.answers.isEmpty());
        QTest::mouseClick(bar->continueButton(), Qt::LeftButton);
        QTest::mouseClick(bar->continueButton(), Qt::LeftButton);
        QCOMPARE(rig.answers, QList<bool>{false});
    }

    void theRightPickPlaysTheRightSound()
    {
        QuizQuestionRig rig;
        rig.tapTile(QStringLiteral("enjoy"));
        QVERIFY(rig.landed(QStringLiteral("enjoy")));
        rig.quiz->check();
        QCOMPARE(rig.played, QStringList{QStringLiteral("correct.wav")});
        QCOMPARE(rig.quiz->resultBar()->continueButton()->shownLabel(), QStringLiteral("CONTINUE"));
        QTest::mouseClick(rig.quiz->resultBar()->continueButton(), Qt::LeftButton);
        QCOMPARE(rig.answers, QList<bool>{true});
    }

    void anAnswerWithoutLatinLettersFallsBack()
    {
        ReviewCard card = wscFirstCard();
        card.id = QStringLiteral("digits");
        // Arabic-Indic digits and a dash contain no Latin letter, so no exercise can be made from
        // this answer. The quiz shows its fallback, and continuing from there reports true
        // although nothing was asked.
        card.answer = QStringLiteral("١٢٣ — ٤٥٦");
        QuizQuestionRig rig({}, {800, 600}, card);
        QVERIFY(!rig.quiz->exercise());
        QVERIFY(rig.quiz->fallback());
        auto *button = rig.quiz->fallback()->findChild<QuizPushButton *>();
        QCOMPARE(button->shownLabel(), QStringLiteral("CONTINUE"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(rig.answers, QList<bool>{true});
    }

    void theExerciseIsTheSameAllDay()
    {
        ReviewCard card = wscFirstCard();
        // The quiz lives only inside the lambda, so the exercise is returned as a copy. Two
        // separate quizzes must agree, which shows that the result depends on the card and the day
        // and not on a stored object.
        const auto built = [&](QDate day) {
            CompleteTheSentenceQuiz quiz(card, {}, {.day = day});
            return *quiz.exercise();
        };
        QCOMPARE(built(QDate(2026, 12, 17)), built(QDate(2026, 12, 17)));
        // Two empty exercises would be equal too, so the answer must hold text.
        QCOMPARE(built(QDate(2026, 12, 17)).answer.isEmpty(), false);
    }

    void theSourceLabelDropsALeadingCode_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("label");
        // With a source present, "WSC Q. 1" loses its first word and is joined on as "Q. 1". In
        // the next row there is no source to say what the question belongs to, so the code stays.
        // "Grace" further down is an ordinary word and is kept.
        QTest::newRow("both") << "Westminster Shorter Catechism" << "WSC Q. 1" << "Westminster Shorter Catechism · Q. 1";
        QTest::newRow("extra alone keeps its code") << "" << "WSC Q. 1" << "WSC Q. 1";
        QTest::newRow("source alone") << "Heidelberg Catechism" << "" << "Heidelberg Catechism";
        QTest::newRow("lower-case start stays") << "Topics" << "Grace and faith" << "Topics · Grace and faith";
        QTest::newRow("none") << "" << "" << "";
    }
    void theSourceLabelDropsALeadingCode()
    {
        QFETCH(QString, source);
        QFETCH(QString, extra);
        QFETCH(QString, label);
        QCOMPARE(quizSourceLabel(ReviewCard{.extra = extra, .source = source}), label);
    }

    void theWhyPanelExplainsTheAnswerAndNamesAWrongPick()
    {
        SentenceExercise exercise = wscFirstExercise();
        // The exercise has no gloss for its answer "enjoy" yet, so the wrong pick is the sole
        // thing explained.
        QCOMPARE(QuizWhyPanel::notesFor(exercise, QStringLiteral("grace")),
                 QStringList{QStringLiteral("Your pick: “grace” — God's free, unmerited favor toward undeserving sinners.")});
        // The loose dots and spaces at the end are deliberate: "to delight in. . " has to come out
        // as "to delight in." in the notes.
        exercise.glosses.insert(QStringLiteral("enjoy"), QStringLiteral("to delight in. . "));
        QCOMPARE(QuizWhyPanel::notesFor(exercise, QStringLiteral("grace")),
                 (QStringList{QStringLiteral("“enjoy” — to delight in."),
                              QStringLiteral("Your pick: “grace” — God's free, unmerited favor toward undeserving sinners.")}));
        // A right pick gives one note. Without this rule the same word would be explained twice,
        // as the answer and as the pick.
        QCOMPARE(QuizWhyPanel::notesFor(exercise, QStringLiteral("enjoy")),
                 QStringList{QStringLiteral("“enjoy” — to delight in.")});
        // An answer among the fixed glosses is explained after a wrong pick too, and first.
        SentenceExercise graceAnswer = wscFirstExercise();
        // Only the answer is replaced; the sentence plays no part in the notes.
        graceAnswer.answer = QStringLiteral("grace");
        const QStringList notes = QuizWhyPanel::notesFor(graceAnswer, QStringLiteral("faith"));
        QCOMPARE(notes.size(), 2);
        QCOMPARE(notes.first(), QStringLiteral("“grace” — God's free, unmerited favor toward undeserving sinners."));
        QVERIFY2(notes.last().startsWith(QStringLiteral("Your pick: “faith” — ")), qPrintable(notes.last()));
    }
};

LECTORIO_TEST(CompleteTheSentenceQuizTest)
#include "complete_the_sentence_quiz_test.moc"
