/*
 * Covers the views around a quiz round: the segmented progress bar, the one-line message and the
 * closing summary. Colours are compared against the palette that init applies, and the bar is
 * asked both for a segment's target colour and for the one it currently shows. Summaries get a
 * recorder from a telemetry rig, which lets the tests count the done events they send. The last
 * test lays all three views out together and checks a grabbed picture.
 */
#include "features/review/presentation/widgets/quiz_round_message.h"
#include "features/review/presentation/widgets/quiz_round_progress.h"
#include "features/review/presentation/widgets/quiz_round_summary.h"
#include "features/review/presentation/widgets/quiz_summary_buttons.h"
#include "features/telemetry/application/feature_telemetry.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "services/telemetry/telemetry_snapshot_transport.h"
#include "support/booted_window.h"
#include "support/quiz_telemetry_rig.h"
#include "support/telemetry_backend.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/bible_theme_palette.h"
#include "theme/colour_blend.h"

#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;

namespace {

using RoundViewsTelemetry = QuizTelemetryRig;

// Searches the whole widget tree below the summary and returns the first button with that label,
// or null if there is none.
QuizSummaryButton *summaryButton(QWidget &summary, const QString &label)
{
    for (auto *button : summary.findChildren<QuizSummaryButton *>())
        if (button->label() == label)
            return button;
    return nullptr;
}

} // namespace

class QuizRoundViewsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function and each data row. The palette is shared by the whole
    // process, so it is set anew rather than taken from whatever ran earlier.
    void init() { AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light"))); }

    void withoutResultsTheBarShowsThePlace()
    {
        // The second number is a zero-based place: with 2, segments 0 and 1 are done, segment 2 is
        // the current one at 45 percent opacity, and 3 to 7 are still to come.
        QuizRoundProgress bar(8, 2);
        const QList<QColor> expected{AppColors::primary(), AppColors::primary(), withAlpha(AppColors::primary(), 0.45),
                                     AppColors::border(), AppColors::border(), AppColors::border(),
                                     AppColors::border(), AppColors::border()};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(bar.segmentColor(i), expected[i]);
        // A new bar has no earlier colour to fade from, so the shown colour equals the target at
        // once.
        QCOMPARE(bar.shownColor(2), expected[2]);
        // The only question of a round is not shown as done before its answer.
        QCOMPARE(QuizRoundProgress(1, 0).segmentColor(0), AppColors::border());
    }

    void withResultsTheBarShowsEachAnswer()
    {
        const QuizProgressTints tints = QuizProgressTints::defaults();
        QCOMPARE(tints.right, QColor::fromRgba(0xFF4F9160));
        QCOMPARE(tints.upcoming, QColor::fromRgba(0xFFD0C7AE));
        // Two results with place 2: the results colour segments 0 and 1, the place colours segment
        // 2, and the rest are upcoming.
        QuizRoundProgress bar(8, 2, QList<bool>{true, false});
        QCOMPARE(bar.segmentColor(0), tints.right);
        QCOMPARE(bar.segmentColor(1), tints.wrong);
        QCOMPARE(bar.segmentColor(2), tints.current);
        for (int i = 3; i < 8; ++i)
            QCOMPARE(bar.segmentColor(i), tints.upcoming);

        // Four different colours in the order right, wrong, current, upcoming, so a mix-up of two
        // tints would show in the checks below.
        const QuizProgressTints light{Qt::white, Qt::black, Qt::gray, Qt::darkGray};
        QuizRoundProgress trivia(3, 1, QList<bool>{false}, light);
        // Wrapped in QColor because QCOMPARE wants the same type on both sides, and Qt::black is
        // an enum value.
        QCOMPARE(trivia.segmentColor(0), QColor(Qt::black));
        QCOMPARE(trivia.segmentColor(1), QColor(Qt::gray));
        QCOMPARE(trivia.segmentColor(2), QColor(Qt::darkGray));
    }

    // A segment that changes colour starts from the one it showed.
    void movingOnFadesTheChangedSegment()
    {
        const QuizProgressTints tints = QuizProgressTints::defaults();
        QuizRoundProgress bar(4, 1, QList<bool>{true});
        // Segment 1 turns from current to wrong. Its target changes at once, but no events run
        // before the checks, so the fade has not moved and the old tint is still shown. Segment 0
        // was right before and has nothing to fade.
        bar.setProgress(4, 2, QList<bool>{true, false});
        QCOMPARE(bar.segmentColor(1), tints.wrong);
        QCOMPARE(bar.shownColor(1), tints.current);
        QCOMPARE(bar.shownColor(0), tints.right);
    }

    void theMessageIsCentredInTheMutedColour()
    {
        QuizRoundMessage message(QStringLiteral("No cards are due today."));
        QCOMPARE(message.message(), QStringLiteral("No cards are due today."));
        const auto *text = message.findChild<KitText *>();
        QVERIFY(text);
        QCOMPARE(text->style().colour(), AppColors::textMuted());
        // Tests the one flag, since the alignment may also carry a vertical part.
        QVERIFY(text->style().alignment & Qt::AlignHCenter);
    }

    void theSummaryJudgesTheScore_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("scoreText");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("all right") << 8 << "check_circle" << "8 of 8 correct" << "Word-perfect.";
        // One mistake already gives the same icon and verdict as a score of zero; a full score is
        // the single case that differs.
        QTest::newRow("one wrong") << 7 << "school_outlined" << "7 of 8 correct" << "The wording settles with another pass.";
        QTest::newRow("none right") << 0 << "school_outlined" << "0 of 8 correct" << "The wording settles with another pass.";
    }
    void theSummaryJudgesTheScore()
    {
        QFETCH(int, score);
        QFETCH(QString, icon);
        QFETCH(QString, scoreText);
        QFETCH(QString, verdict);
        // Declared before the summary, which receives the bare recorder pointer, so the rig is
        // destroyed after it. The two counters come first for the same reason, as the callbacks
        // hold references to them.
        RoundViewsTelemetry telemetry;
        int again = 0;
        int done = 0;
        QuizRoundSummary summary({.score = score, .total = 8, .onAgain = [&again] { ++again; }, .onDone = [&done] { ++done; },
                                  .featureKey = QStringLiteral("lexicon_quiz"), .telemetry = telemetry.recorder.get()});
        QCOMPARE(summary.iconName(), icon);
        QCOMPARE(summary.scoreText(), scoreText);
        QCOMPARE(summary.verdictText(), verdict);
        const auto *iconWidget = summary.findChild<KitIcon *>();
        // A full score uses a fixed colour that does not follow the palette; lower scores take the
        // primary colour.
        QCOMPARE(iconWidget->colour(), score == 8 ? QColor::fromRgba(0xFF34C759) : AppColors::primary());

        summary.resize(400, 480);
        summary.show();
        QVERIFY(QTest::qWaitForWindowExposed(&summary));
        QTest::mouseClick(summaryButton(summary, QStringLiteral("Another round")), Qt::LeftButton);
        QTest::mouseClick(summaryButton(summary, QStringLiteral("Done")), Qt::LeftButton);
        // Both counters are read after both clicks, so a button that ran the other's callback as
        // well would be noticed.
        QCOMPARE(again, 1);
        QCOMPARE(done, 1);
    }

    void theDoneEventCountsOncePerSummary()
    {
        RoundViewsTelemetry telemetry;
        // The event name is the summary's featureKey with "_done" added.
        const QString key = QStringLiteral("confession_quiz_done");
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        auto *summary = new QuizRoundSummary(
                {.score = 5, .total = 8, .featureKey = QStringLiteral("confession_quiz"), .telemetry = telemetry.recorder.get()});
        // Building a summary counts nothing; the event is sent when it first becomes visible, here
        // through its host.
        QCOMPARE(telemetry.count(key), 0);
        layout->addWidget(summary);
        host.show();
        QCOMPARE(telemetry.count(key), 1);
        // Rebuilt with other figures, hidden and shown again: still the same summary.
        summary->setScore(8, 8);
        summary->hide();
        summary->show();
        host.hide();
        host.show();
        QCOMPARE(telemetry.count(key), 1);
        // The verdict follows the new score of 8 of 8, which shows that setScore took effect
        // although no second event was sent.
        QCOMPARE(summary->verdictText(), QuizRoundSummary::kPerfectVerdict);

        // Deleting the widget also takes it out of the host and its layout. The event is counted
        // per object, so its successor counts again.
        delete summary;
        auto *next = new QuizRoundSummary(
                {.score = 2, .total = 8, .featureKey = QStringLiteral("confession_quiz"), .telemetry = telemetry.recorder.get()});
        layout->addWidget(next);
        // The host is already visible, and a child added now would otherwise not appear until the
        // event loop runs, too late for the count below.
        next->show();
        QCOMPARE(telemetry.count(key), 2);

        // A feature key with capitals and a space is not recorded. The two earlier events share
        // one entry in opens, so its size stays at 1.
        QuizRoundSummary unnamed({.score = 1, .total = 2, .featureKey = QStringLiteral("Confession Quiz"),
                                  .telemetry = telemetry.recorder.get()});
        unnamed.show();
        QCOMPARE(telemetry.recorder->today().opens.size(), 1);
    }

    void aRoundFramedByItsViews()
    {
        RoundViewsTelemetry telemetry;
        QWidget window;
        // A plain QWidget child of nothing else needs its background filled from the palette set
        // below, so the grabbed picture has the themed colour behind the views.
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, AppColors::background());
        window.setPalette(palette);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(32, 28, 32, 12);
        layout->setSpacing(8);
        auto *bar = new QuizRoundProgress(8, 3, QList<bool>{true, false, true});
        layout->addWidget(bar);
        layout->addWidget(new QuizRoundMessage(QStringLiteral("Nothing is due in this deck today. Come back tomorrow.")));
        layout->addWidget(new QuizRoundSummary(
                {.score = 7, .total = 8, .featureKey = QStringLiteral("topic_quiz"), .telemetry = telemetry.recorder.get()}), 1);
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The bar spans the window less the left and right margins of 32 each.
        QCOMPARE(bar->width(), 800 - 64);
        const QImage shot = window.grab().toImage();
        QVERIFY(shot.save(screenShotPath(QStringLiteral("quiz-round-views-800x600.png"))));
        // The first segment is drawn in the right tint at its centre.
        const int segment = (bar->width() - QuizRoundProgress::kGap * 7) / 8;
        const QPoint first = bar->mapTo(&window, QPoint(segment / 2, bar->height() / 2));
        // The picture is measured in device pixels: at a ratio of 2, the point (10, 5) is found at
        // (20, 10).
        QCOMPARE(shot.pixelColor(first * shot.devicePixelRatio()), QuizProgressTints::defaults().right);
        QCOMPARE(telemetry.count(QStringLiteral("topic_quiz_done")), 1);
    }
};

LECTORIO_TEST(QuizRoundViewsTest)
#include "quiz_round_views_test.moc"
