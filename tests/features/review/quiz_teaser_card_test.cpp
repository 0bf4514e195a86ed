/*
 * Drives the quiz teaser card through its two stages: a first click on an option chip picks an
 * answer, and a click after that starts a round. TeaserRig shows one card and counts the rounds it
 * asks for, so a test can tell a pick from a start. Static helpers for the status line, due count
 * and blank width are checked directly with numbers. The last test shows the full and compact
 * forms side by side and checks a pixel of the picture.
 */
#include "features/review/presentation/widgets/quiz_teaser_card.h"
#include "features/review/presentation/widgets/quiz_teaser_parts.h"
#include "quiz_question_rig.h"
#include "support/booted_window.h"
#include "support/test_registry.h"

#include <QHBoxLayout>

using namespace lectorio;
using namespace lectorio::test;

namespace {

QuizTeaser wscTeaser(const QString &id = QStringLiteral("confession:westminster-shorter-catechism:wsc-1"))
{
    return {.id = id, .exercise = wscFirstExercise(), .kicker = QStringLiteral("WESTMINSTER SHORTER CATECHISM · Q. 1")};
}

// The onGo callback holds this, so a rig has to stay where it was built. Any onGo in the passed
// options is replaced.
struct TeaserRig {
    explicit TeaserRig(QuizTeaserCardOptions options)
    {
        options.onGo = [this] { ++rounds; };
        card = std::make_unique<QuizTeaserCard>(std::move(options));
        // QWidget answers heightForWidth with -1 when its height does not depend on its width; the
        // size hint is used then.
        card->resize(420, card->heightForWidth(420) > 0 ? card->heightForWidth(420) : card->sizeHint().height());
        card->show();
        QVERIFY(QTest::qWaitForWindowExposed(card.get()));
    }
    // Null when no chip carries the option, which includes a card without a teaser.
    QuizTeaserOptionChip *chip(const QString &option) const
    {
        for (QuizTeaserOptionChip *chip : card->chips())
            if (chip->option() == option)
                return chip;
        return nullptr;
    }
    // Declared before card, so the counter the callback writes to outlives the card.
    int rounds = 0;
    std::unique_ptr<QuizTeaserCard> card;
};

} // namespace

class QuizTeaserCardTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theStatusLineNamesTheRound()
    {
        // The minutes follow the question count, 8 giving 3, and both nouns turn singular at 1.
        // The optional detail goes last, after another dot.
        QCOMPARE(QuizTeaserCard::roundText(8, std::nullopt), QStringLiteral("8 questions · about 3 minutes"));
        QCOMPARE(QuizTeaserCard::roundText(1, std::nullopt), QStringLiteral("1 question · about 1 minute"));
        QCOMPARE(QuizTeaserCard::roundText(8, QStringLiteral("12 documents")),
                 QStringLiteral("8 questions · about 3 minutes · 12 documents"));
        TeaserRig rig({.title = QStringLiteral("Test your knowledge"), .roundSize = 8});
        QCOMPARE(rig.card->statusText(), QStringLiteral("8 questions · about 3 minutes"));
        QCOMPARE(rig.card->buttonLabel(), QStringLiteral("Start a round"));
        QVERIFY(rig.card->chips().isEmpty());
        // Without a teaser there is nothing to pick, so the first click on the card starts the
        // round.
        QTest::mouseClick(rig.card.get(), Qt::LeftButton);
        QCOMPARE(rig.rounds, 1);
    }

    void aRightPickKeepsGoing()
    {
        TeaserRig rig({.title = QStringLiteral("Test your knowledge"), .teaser = wscTeaser()});
        QTest::mouseClick(rig.chip(QStringLiteral("enjoy")), Qt::LeftButton);
        // The click on the chip is used up by the pick and must not start a round as well.
        QCOMPARE(rig.rounds, 0);
        QVERIFY(rig.card->isRight());
        QCOMPARE(rig.card->buttonLabel(), QStringLiteral("Keep going"));
        QCOMPARE(rig.card->statusText(), QStringLiteral("Right. Keep it going in a full round."));
        QVERIFY(rig.card->sentence()->revealed());
    }

    void aWrongPickRevealsTheAnswerAndThenStartsTheRound()
    {
        TeaserRig rig({.title = QStringLiteral("Test your knowledge"), .teaser = wscTeaser()});
        QTest::mouseClick(rig.chip(QStringLiteral("grace")), Qt::LeftButton);
        QCOMPARE(rig.rounds, 0);
        QCOMPARE(rig.card->statusText(), QStringLiteral("It's \"enjoy\". A round will drill it."));
        QCOMPARE(rig.card->buttonLabel(), QStringLiteral("Start a round"));
        // After a wrong pick the chips take three looks: the answer, the picked chip, and the
        // remaining ones, which are dimmed.
        QCOMPARE(rig.chip(QStringLiteral("enjoy"))->look(), QuizTeaserOptionChip::Look::answer);
        QCOMPARE(rig.chip(QStringLiteral("grace"))->look(), QuizTeaserOptionChip::Look::wrongPick);
        QCOMPARE(rig.chip(QStringLiteral("serve"))->look(), QuizTeaserOptionChip::Look::other);
        QCOMPARE(rig.chip(QStringLiteral("serve"))->shownOpacity(), 0.4);
        // After the pick a chip acts as the card.
        QuizTeaserOptionChip *serve = rig.chip(QStringLiteral("serve"));
        // mouseClick takes a position local to the widget it is given, so the chip's centre is
        // mapped into the card. The click starts a round and leaves the earlier pick as it was.
        QTest::mouseClick(rig.card.get(), Qt::LeftButton, {}, serve->mapTo(rig.card.get(), serve->rect().center()));
        QCOMPARE(rig.rounds, 1);
        QCOMPARE(*rig.card->picked(), QStringLiteral("grace"));
        // Another teaser forgets the pick; the same one keeps it.
        rig.card->setTeaser(wscTeaser());
        QVERIFY(rig.card->picked());
        // The exercise is the same as before and just the id differs, so the id decides whether a
        // teaser counts as another one.
        rig.card->setTeaser(wscTeaser(QStringLiteral("other")));
        QVERIFY(!rig.card->picked());
    }

    void theCompactFormShowsItsHeaderRow()
    {
        // The compact form has a gold pill in place of the go button, and a disc that caps its
        // number: 99 is still written out, 150 becomes "99+", and 0 gives an empty text.
        TeaserRig rig({.title = QStringLiteral("Confessions quiz"), .due = 150, .compact = true});
        QCOMPARE(rig.card->kicker(), QStringLiteral("COMPLETE THE SENTENCE"));
        QVERIFY(!rig.card->goButton());
        QCOMPARE(rig.card->goldPill()->label(), QStringLiteral("Start a round"));
        QCOMPARE(rig.card->findChild<QuizTeaserDueDisc *>()->shownCount(), QStringLiteral("99+"));
        QCOMPARE(QuizTeaserDueDisc::countText(0), QString());
        QCOMPARE(QuizTeaserDueDisc::countText(99), QStringLiteral("99"));
    }

    void theBlankFitsTheAnswer()
    {
        // The width is letters × size × 0.53 + 14, held between 52 and 150. At size 16, 40 letters
        // would give 353.2 and are cut to 150, 3 would give 39.44 and are raised to 52, and 10
        // give 98.8.
        QCOMPARE(quizTeaserBlankWidth(40, 16), 150.0);
        QCOMPARE(quizTeaserBlankWidth(3, 16), 52.0);
        QCOMPARE(quizTeaserBlankWidth(10, 16), 10 * 16 * 0.53 + 14);
        // Takes the punctuation up to the first space; text that starts with a space has none.
        QCOMPARE(quizTeaserLeadingPunctuation(QStringLiteral("”), and so")), QStringLiteral("”),"));
        QCOMPARE(quizTeaserLeadingPunctuation(QStringLiteral(" him")), QString());
        // "enjoy": five letters at 16 points.
        QuizTeaserSentence sentence(wscFirstExercise(), false);
        QCOMPARE(sentence.blankWidth(), 5 * 16 * 0.53 + 14);
        sentence.setRevealed(true);
        // The width changes over time after the reveal, so the check waits for the end. It then
        // lies below the 56.4 estimated for five letters.
        QVERIFY(QTest::qWaitFor([&] { return !sentence.isGrowing(); }, 3000));
        QVERIFY(sentence.blankWidth() < 5 * 16 * 0.53 + 14);
    }

    void theBadgeCountsDueOrLearned()
    {
        TeaserRig none({.title = QStringLiteral("Quiz")});
        // With neither due nor learned cards the badge widget is not created at all, rather than
        // left empty.
        QVERIFY(!none.card->findChild<QuizTeaserBadge *>());
        TeaserRig learned({.title = QStringLiteral("Quiz"), .learned = 12});
        QCOMPARE(learned.card->findChild<QuizTeaserBadge *>()->text(), QStringLiteral("12 learned"));
    }

    void fullAndCompactCards()
    {
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")), false);
        QuizThemedWindow window;
        auto *row = new QHBoxLayout(&window);
        row->setContentsMargins(24, 24, 24, 24);
        row->setSpacing(20);
        auto *full = new QuizTeaserCard({.title = QStringLiteral("Test your knowledge"),
                                         .subtitle = QStringLiteral("Questions from the catechisms you read"),
                                         .onGo = [] {},
                                         .teaser = wscTeaser(),
                                         .detail = QStringLiteral("12 documents"),
                                         .due = 3,
                                         .learned = 12});
        auto *right = new QVBoxLayout;
        right->setSpacing(16);
        auto *compact = new QuizTeaserCard(
            {.title = QStringLiteral("Confessions quiz"), .onGo = [] {}, .teaser = wscTeaser(), .due = 150, .compact = true});
        right->addWidget(compact);
        right->addWidget(new QuizTeaserCard({.title = QStringLiteral("Lexicon quiz"), .onGo = [] {}, .compact = true}));
        right->addStretch(1);
        // Top alignment keeps the card at its own height instead of stretching it to the row.
        row->addWidget(full, 1, Qt::AlignTop);
        row->addLayout(right, 1);
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        full->pick(QStringLiteral("grace"));
        // The picture is taken after the blank has settled, so it shows the finished state.
        QVERIFY(QTest::qWaitFor([&] { return !full->sentence()->isGrowing(); }, 3000));
        const QImage shot = window.grab().toImage();
        QVERIFY(shot.save(screenShotPath(QStringLiteral("quiz-teaser-cards-800x600.png"))));
        // The card keeps its navy whatever the palette.
        QCOMPARE(shot.pixelColor(full->mapTo(&window, QPoint(full->width() / 2, 8)) * shot.devicePixelRatio()),
                 QColor::fromRgba(QuizTeaserCard::kCardColour));
    }
};

LECTORIO_TEST(QuizTeaserCardTest)
#include "quiz_teaser_card_test.moc"
