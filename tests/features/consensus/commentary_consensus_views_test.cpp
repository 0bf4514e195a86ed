/*
 * Builds the consensus widgets from invented commentary entries and a small JSON answer, then
 * reads back their geometry, labels and child widgets. Entries become voices through
 * groupCommentaryVoices, and answers go through CommentaryConsensus::fromJson, so the widgets get
 * the same types that the grouping and parsing code produces. Voice numbers in the answer start at
 * 1 and follow the order of the voice list. The motion preference and the service's memory are
 * shared by the whole process, so tests that depend on them set or clear them before building a
 * widget. Two of the card tests show a real window, because they check visibility or laid-out
 * height.
 */
#include "features/consensus/application/commentary_consensus_service.h"
#include "features/consensus/presentation/widgets/commentary_consensus_rose.h"
#include "features/consensus/presentation/widgets/commentary_consensus_view.h"
#include "features/consensus/presentation/widgets/consensus_cards.h"
#include "features/consensus/presentation/widgets/consensus_loading.h"
#include "features/consensus/presentation/widgets/consensus_parts.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "shared/widgets/text/kit_text.h"
#include "support/kit_pointer.h"
#include "support/manual_animation_clock.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QAccessible>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Gives every entry an author of its own, so that grouping yields one voice per entry:
// viewVoices(2) must give the two voices that the answer below numbers 1 and 2. The shared
// sentence about the shepherd is what the evidence test later looks up.
QList<CommentaryVoice> viewVoices(int count)
{
    QList<CommentaryEntry> entries;
    for (int i = 1; i <= count; ++i) {
        CommentaryEntry entry;
        entry.author = QStringLiteral("Author Number%1").arg(i);
        entry.text = QStringLiteral("The Lord is my shepherd, voice %1 says plainly here.").arg(i);
        entry.bookName = QStringLiteral("Psalms");
        entry.chapter = 23;
        entry.verse = 1;
        entries.append(entry);
    }
    return groupCommentaryVoices(entries);
}

// Searches the whole widget tree and does not ask whether a text is visible, so it also works on
// widgets that were never shown.
QStringList textsIn(QWidget *widget)
{
    QStringList texts;
    for (KitText *text : widget->findChildren<KitText *>())
        texts << text->text();
    return texts;
}

// Voice 1 reads both literally and poetically, voice 2 only poetically, so a filter on "literal"
// keeps one reader and one on "poetic" keeps two. The 2 passed to fromJson matches the highest
// voice number used in the answer.
CommentaryConsensus viewAnswer(bool withDisagreement)
{
    Json answer{{"summary", "They agree."},
                {"voices",
                 {{{"id", 1}, {"senses", {"literal", "poetic"}}, {"reading", "A plain reading."}},
                  {{"id", 2}, {"senses", {"poetic"}}, {"reading", "A song."}}}},
                {"agreements", {{{"point", "The Lord keeps his people."}, {"voices", {1, 2}}}}}};
    // Json::array fixes the outer level as a list with one element, so the shape does not depend
    // on how nested braces are interpreted.
    if (withDisagreement)
        answer["disagreements"] = Json::array({{{"question", "Is it a song?"}, {"sides", Json::array({{{"view", "Yes"}, {"voices", {2}}}})}}});
    return CommentaryConsensus::fromJson(answer, 2);
}

} // namespace

class CommentaryConsensusViewsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after every test function, also after one that a failed check ended early,
    // so a test that switches animations off cannot leave them off for the next.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void petalsGrowWithTheSquareRootOfTheirCount()
    {
        // The largest count, 4, sets the scale: its petal reaches the full outer radius, and the
        // others are measured against it.
        const ConsensusRosePainter painter{{{"literal", 4}, {"poetic", 1}}, std::nullopt, 1, Qt::gray, Qt::white};
        const QSizeF size(200, 200);
        const double outer = 100;
        const double hub = 26;
        QCOMPARE(*painter.petalRadius(QStringLiteral("literal"), size), outer);
        // A count of 1 against 4 gives sqrt(0.25) = 0.5, so the petal ends at 0.5 * 74 + 26 = 63.
        // The square root makes the area, not the length, follow the count. The small tolerance
        // absorbs floating point error.
        QVERIFY(std::abs(*painter.petalRadius(QStringLiteral("poetic"), size) - (std::sqrt(0.25) * (outer - hub) + hub)) < 1e-9);
        // A sense that is missing from the counts has no radius at all, which differs from a
        // radius of zero.
        QVERIFY(!painter.petalRadius(QStringLiteral("symbolic"), size));
        ConsensusRosePainter selected = painter;
        selected.selected = QStringLiteral("poetic");
        // Selection pushes the petal out by 4 more: 37 + 26 + 4 = 67.
        QVERIFY(std::abs(*selected.petalRadius(QStringLiteral("poetic"), size) - (std::sqrt(0.25) * 74 + 26 + 4)) < 1e-9);
        // The two painters differ in the selected sense alone, so that field must take part in the
        // comparison.
        QVERIFY(selected.shouldRepaint(painter));
        QVERIFY(!painter.shouldRepaint(painter));
    }

    void anEmptyRoseSaysNoneYetAndDrawsNoPetal()
    {
        ConsensusSenseCounts none;
        // Lists every known sense with a count of zero, so the rose has entries but no largest
        // count to scale by.
        for (const ConsensusSense &sense : consensusSenses())
            none.append({sense.key, 0});
        CommentaryConsensusRose rose(none, 3, std::nullopt, 180);
        QCOMPARE(rose.spokenLabel(), QStringLiteral("Senses of Scripture across 3 commentators: none yet"));
        for (const ConsensusSense &sense : consensusSenses())
            QVERIFY(!rose.currentPainter().petalRadius(sense.key, {180, 180}));
        CommentaryConsensusRose counted({{"literal", 2}, {"poetic", 1}}, 2, std::nullopt, 180);
        // Senses with no reader are left out of the spoken text, and the keys are spoken as
        // capitalised names.
        QCOMPARE(counted.spokenLabel(), QStringLiteral("Senses of Scripture across 2 commentators: Literal 2, Poetic 1"));
    }

    void reducedMotionStandsTheSkeletonsAndWheelStill()
    {
        // Set before the widgets are built, because they are checked straight after construction
        // with no event loop run in between.
        MotionPreference::instance().setAnimationsDisabled(true);
        ConsensusLoadingCards cards(2, ConsensusSketch::agreement);
        QVERIFY(!cards.isPulsing());
        QCOMPARE(cards.opacity(), 0.725);
        QCOMPARE(ConsensusLoadingCards::agreementSecondBar(0), 0.72);
        QCOMPARE(ConsensusLoadingCards::agreementSecondBar(1), 0.5);
        AnalysisReveal reveal(new QWidget);
        QCOMPARE(reveal.revealed(), 1.0);
        MotionPreference::instance().setAnimationsDisabled(false);
        // The same cards object starts pulsing when the preference changes, so it has to follow
        // the setting while alive and not just read it once.
        QVERIFY(cards.isPulsing());
    }

    void theIntroCountsTheVoicesThatFit()
    {
        TempPreferences prefs;
        // Clears what the service remembers before the view is built, since the phase check below
        // expects a view with no earlier result.
        CommentaryConsensusService::clearMemoryForTesting();
        QList<CommentaryVoice> many;
        for (int i = 0; i < 25; ++i) {
            CommentaryEntry entry;
            entry.author = QStringLiteral("Voice %1").arg(i);
            entry.text = QString(QStringLiteral("word ")).repeated(60);
            entry.bookName = QStringLiteral("Psalms");
            // Each entry is grouped alone and its single voice taken, so the list holds 25 voices
            // whatever grouping would do across entries.
            many.append(groupCommentaryVoices({entry}).first());
        }
        CommentaryConsensusView view(QStringLiteral("Psalms 23:1"), many);
        QCOMPARE(view.phase(), CommentaryConsensusView::Phase::idle);
        QVERIFY(textsIn(&view).contains(QStringLiteral("The first 21 of 25 voices fit in one comparison.")));
        auto *button = view.findChild<ConsensusButton *>(QStringLiteral("ConsensusCompareButton"));
        // The button counts the 21 voices that fit, not the 25 that were passed in.
        QCOMPARE(button->label(), QStringLiteral("Compare 21 commentators"));
        QVERIFY(button->isEnabledForTaps());

        // With one voice there is nothing to compare: the button stays but takes no taps, its
        // label turns singular, and no fit note appears because nothing was left out.
        CommentaryConsensusView lone(QStringLiteral("Psalms 23:1"), viewVoices(1));
        auto *disabled = lone.findChild<ConsensusButton *>(QStringLiteral("ConsensusCompareButton"));
        QCOMPARE(disabled->label(), QStringLiteral("Compare 1 commentator"));
        QVERIFY(!disabled->isEnabledForTaps());
        QVERIFY(!lone.findChild<KitText *>(QStringLiteral("ConsensusFitNote")));
    }

    void theResultListsWhatTheAnswerHolds()
    {
        const QList<CommentaryVoice> voices = viewVoices(2);
        std::optional<QString> chosen;
        // The result is handed over as a raw pointer, and the unique_ptr deletes it together with
        // its children.
        std::unique_ptr<QWidget> running(consensusResult({.answer = std::nullopt, .running = true, .digestVoices = voices}));
        QVERIFY(running->findChild<QWidget *>(QStringLiteral("ConsensusProgress")));
        QList<ConsensusLoadingCards *> skeletons = running->findChildren<ConsensusLoadingCards *>();
        QCOMPARE(skeletons.size(), 3);
        // The last skeleton stands in for the readings, so it sketches one placeholder for each of
        // the two voices.
        QCOMPARE(skeletons.last()->count(), 2);
        QCOMPARE(skeletons.last()->sketch(), ConsensusSketch::reading);

        // The callback writes to chosen by reference. chosen is declared before the widget and
        // therefore outlives it.
        std::unique_ptr<QWidget> done(consensusResult(
            {.onSelectSense = [&chosen](std::optional<QString> sense) { chosen = sense; }, .answer = viewAnswer(false),
             .digestVoices = voices}));
        // Without disagreements the section is not dropped: its heading remains, as the label list
        // below shows, and this note fills it.
        QVERIFY(done->findChild<KitText *>(QStringLiteral("ConsensusNoDisagreement")));
        QCOMPARE(done->findChildren<ConsensusReadingRow *>().size(), 2);
        QVERIFY(done->findChildren<ConsensusLoadingCards *>().isEmpty());
        QStringList labels;
        for (ConsensusSectionLabel *label : done->findChildren<ConsensusSectionLabel *>())
            labels << label->label();
        QCOMPARE(labels, (QStringList{"Where they agree", "Where they differ", "Each voice"}));
        // A legend chip picks its sense; only its readers stay, under its label.
        QList<QWidget *> chips = done->findChildren<QWidget *>(QStringLiteral("ConsensusLegendChip"));
        // There are seven chips although the answer uses two senses, so senses without a reader
        // get a chip too.
        QCOMPARE(chips.size(), 7);
        tap(chips.at(0));
        QCOMPARE(chosen, std::optional<QString>(QStringLiteral("literal")));
        std::unique_ptr<QWidget> filtered(
            consensusResult({.answer = viewAnswer(true), .selectedSense = QStringLiteral("literal"), .digestVoices = voices}));
        // Only voice 1 carries "literal", so voice 2's row disappears.
        QCOMPARE(filtered->findChildren<ConsensusReadingRow *>().size(), 1);
        QVERIFY(filtered->findChildren<ConsensusSectionLabel *>().last()->label() == QStringLiteral("Literal readings"));
        QVERIFY(!filtered->findChild<KitText *>(QStringLiteral("ConsensusNoDisagreement")));
        QVERIFY(filtered->findChild<QWidget *>(QStringLiteral("differ-0")));
        // A rebuilt result keeps an opened card open, without fading it in again.
        auto cards = std::make_shared<ConsensusCardMemory>();
        // Both results share this one memory object, which is the only thing that carries the open
        // state from the first widget to the rebuilt one.
        std::unique_ptr<QWidget> first(consensusResult({.answer = viewAnswer(true), .digestVoices = voices, .cards = cards}));
        first->findChild<QWidget *>(QStringLiteral("differ-0"))->findChild<ConsensusExpandableCard *>()->toggle();
        std::unique_ptr<QWidget> rebuilt(consensusResult({.answer = viewAnswer(true), .digestVoices = voices, .cards = cards}));
        QWidget *again = rebuilt->findChild<QWidget *>(QStringLiteral("differ-0"));
        QVERIFY(again->findChild<ConsensusExpandableCard *>()->isExpanded());
        // The static_cast relies on the widget named "differ-0" being the AnalysisReveal around
        // the card. The value is read at once, so 1.0 means that no fade was started.
        QCOMPARE(static_cast<AnalysisReveal *>(again)->revealed(), 1.0);
        // The memory is kept per card: opening the disagreement must not open the agreement.
        QVERIFY(!rebuilt->findChild<QWidget *>(QStringLiteral("agree-0"))->findChild<ConsensusExpandableCard *>()->isExpanded());
        // An inactive chip does nothing.
        chosen.reset();
        // The chip at index 3 belongs to a sense that neither voice carries. chosen was emptied
        // first, so a value here could only come from this tap.
        tap(done->findChildren<QWidget *>(QStringLiteral("ConsensusLegendChip")).at(3));
        QVERIFY(!chosen);
    }

    void aStackShowsSixAvatarsAndSpeaksEveryName()
    {
        const QList<CommentaryVoice> voices = viewVoices(9);
        ConsensusVoiceStack stack({1, 2, 3, 4, 5, 6, 7, 8, 9}, voices, {});
        QCOMPARE(stack.shownAvatars(), 6);
        // Nine voices less the six avatars leave "+3", while the accessible name still lists all
        // nine. Splitting at the comma works because the invented authors contain none.
        QCOMPARE(stack.moreText(), QStringLiteral("+3"));
        QCOMPARE(stack.accessibleName().split(QStringLiteral(", ")).size(), 9);
        QCOMPARE(consensusInitials(QStringLiteral("Matthew Henry")), QStringLiteral("MH"));
        // Words without a capital give no initials, so the result is empty.
        QCOMPARE(consensusInitials(QStringLiteral("the venerable bede")), QString());
    }

    void aCardClosedAgainShowsItsStack()
    {
        const QList<CommentaryVoice> voices = viewVoices(2);
        QWidget window;
        window.resize(400, 600);
        auto *column = new QVBoxLayout(&window);
        ConsensusExpandableCard *card =
            consensusAgreementCard(viewAnswer(false).agreements.first(), {voices, {}, {}});
        column->addWidget(card);
        column->addStretch(1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Animations run in real time here, so this check and those after each toggle are retried
        // until they hold.
        QTRY_VERIFY(card->findChild<ConsensusVoiceStack *>()->isVisible());
        card->toggle();
        // The evidence list need not exist yet on the first tries, so the pointer is tested before
        // isVisible is called on it.
        QTRY_VERIFY(card->findChild<ConsensusEvidenceList *>() && card->findChild<ConsensusEvidenceList *>()->isVisible());
        card->toggle();
        // Closing must remove the evidence list from the card, not merely hide it.
        QTRY_VERIFY(!card->findChild<ConsensusEvidenceList *>());
        QTRY_VERIFY(card->findChild<ConsensusVoiceStack *>()->isVisible());
        // A widget can count as visible while squeezed to no height, so the height is checked
        // separately.
        QVERIFY(card->findChild<ConsensusVoiceStack *>()->height() > 0);
    }

    void aCardEasesItsHeightBetweenItsParts()
    {
        // Animation time moves only through advance, which makes the heights at a given moment
        // repeatable. It is declared before the window and so outlives the card's animations.
        ManualAnimationClock clock;
        QWidget window;
        window.resize(400, 600);
        auto *column = new QVBoxLayout(&window);
        ConsensusExpandableCard *card =
            consensusAgreementCard(viewAnswer(false).agreements.first(), {viewVoices(2), {}, {}});
        column->addWidget(card);
        column->addStretch(1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *body = card->findChild<AnimatedHeightBox *>(QStringLiteral("ConsensusCardBody"));
        QVERIFY(body);
        // Measures the height the body asks its layout for at its present width, which is the
        // value the animation changes.
        const auto shown = [body] { return body->heightForWidth(body->width()); };
        const int closed = shown();
        card->toggle();
        // No time has passed since the toggle, so the body must still report its closed height
        // instead of jumping.
        QCOMPARE(shown(), closed);
        // 110 ms is taken as the midpoint, and the next 120 ms bring the total to 230 ms, by which
        // time the animation must be over.
        clock.advance(110ms);
        const int half = shown();
        clock.advance(120ms);
        const int open = shown();
        QVERIFY(!body->isAnimating());
        // Demands a real difference between closed and open, since the midpoint check would mean
        // little if both were nearly equal. With 100 closed and 200 open, half must lie between
        // 148 and 152.
        QVERIFY(open > closed + 20);
        // The size follows the time evenly.
        QVERIFY(qAbs(half - (closed + open) / 2) <= 2);

        // Closing has to run the same course backwards: the midpoint after 110 ms and exactly the
        // first height at the end.
        card->toggle();
        clock.advance(110ms);
        QVERIFY(qAbs(shown() - (closed + open) / 2) <= 2);
        clock.advance(120ms);
        QCOMPARE(shown(), closed);
    }

    void evidenceRowsFallBackToTheReading()
    {
        const QList<CommentaryVoice> voices = viewVoices(2);
        // Only voice 1 has a reading to fall back on; voice 2 gets nullopt.
        const ConsensusCardContext context{voices, {}, [](int number) -> std::optional<QString> {
                                               return number == 1 ? std::optional(QStringLiteral("Reads it plainly.")) : std::nullopt;
                                           }};
        // No quotes are passed and the claim shares nothing with the voices' text, so neither
        // voice has a line to show and both fallback notes must appear.
        ConsensusEvidenceList list({1, 2}, {}, QStringLiteral("unrelated claim"), context);
        const QStringList texts = textsIn(&list);
        QVERIFY(texts.contains(QStringLiteral("How the comparison read them")));
        QVERIFY(texts.contains(QStringLiteral("No single line of theirs states it.")));
        ConsensusEvidenceList quoted({1}, {{1, QStringLiteral("the lord is my shepherd")}}, QStringLiteral("x"), context);
        // The quote was given in lower case, but the highlight shows the commentary's own
        // spelling, so matching ignores case and the source text is what gets displayed.
        QCOMPARE(quoted.findChild<ConsensusQuote *>()->highlighted(), QStringLiteral("The Lord is my shepherd"));
        // A quote found in the text is not presented as a mere closest line.
        QVERIFY(!textsIn(&quoted).contains(QStringLiteral("Closest line in their commentary")));
    }
};

LECTORIO_TEST(CommentaryConsensusViewsTest)
#include "commentary_consensus_views_test.moc"
