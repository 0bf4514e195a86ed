/*
 * Checks the widgets of the paths screens, from tints, tile labels and rails to the mode switch
 * and the trivia question view, and saves screenshots of them. The question view reports a pick
 * through a callback and shows it once its owner hands the changed content back, so a small
 * harness plays that owner. Whether a pick also reveals the answer depends on the content's
 * revealed value: unset leaves it to the view, while true or false is the owner's decision. Verses
 * arrive through a coroutine that the content supplies, which lets tests use real, empty or
 * failing loads. The screenshot tests wait for loads and animations to end before they save a
 * picture.
 */
#include "support/booted_window.h"
#include "features/living_scene/application/keyword_resolution.h"
#include "features/living_scene/presentation/widgets/keyword_reveal.h"
#include "features/paths/application/trivia_library.h"
#include "features/paths/presentation/widgets/path_list_tile.h"
#include "features/paths/presentation/widgets/path_tile_parts.h"
#include "features/paths/presentation/widgets/paths_mode_switch.h"
#include "features/paths/presentation/widgets/paths_styles.h"
#include "features/paths/presentation/widgets/trivia_question_view.h"
#include "path_progress_fixture.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/cards/interactive_card.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QAbstractButton>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The app's background behind a view, as a screen would give it.
class PathsHost final : public QWidget {
public:
    // The layout belongs to this widget, and whatever is added to column becomes its child and is
    // deleted with it. Hosts live on the stack, so the views that tests create with new need no
    // delete.
    PathsHost(QSize size, int margin)
    {
        resize(size);
        column = new QVBoxLayout(this);
        column->setContentsMargins(margin, margin, margin, margin);
        column->setSpacing(14);
    }
    QVBoxLayout *column;

protected:
    // Fills the whole area itself, so the screenshots show the views on the app's background
    // colour.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), AppColors::background()); }
};

StudyPath pathNumbered(int number, const QString &range, const QString &title = QStringLiteral("Man’s Chief End"))
{
    return {QStringLiteral("westminster-shorter-catechism"), number, title, range, {}};
}

// The flag after the progress is true for path 1 alone; the other three stay false. The status
// line tests need no more than this.
PathTileContent tileOf(PathTileState state, int number, const QString &range, PathProgress progress = {})
{
    return {pathNumbered(number, range), state, progress, number == 1, false, false, false};
}

TriviaQuestion sampleQuestion()
{
    TriviaQuestion q;
    q.id = QStringLiteral("genesis.2.1");
    q.book = QStringLiteral("genesis");
    q.chapter = 2;
    q.question = QStringLiteral("Out of what did the LORD God form man?");
    q.answer = QStringLiteral("The dust of the ground");
    q.wrong = {QStringLiteral("Clay"), QStringLiteral("Stones"), QStringLiteral("A rib")};
    q.verses = {7};
    q.difficulty = TriviaDifficulty::easy;
    q.explanation = QStringLiteral("Man is formed from the ground.");
    return q;
}

// The question is taken by value, so it lives in the coroutine's frame across the co_await even if
// the caller's copy is gone. Verses are kept from the first listed number to the last, so a list
// of 3 and 5 would also bring verse 4. The list must not be empty, since front() and back() are
// read.
QCoro::Task<TriviaVerses> kjvVersesOf(TriviaQuestion q)
{
    const QList<BibleVerseData> chapter =
            co_await BibleJsonService::instance().getChapterVerses(q.book, q.chapter, QStringLiteral("kjv"));
    TriviaVerses out;
    for (const BibleVerseData &verse : chapter)
        if (verse.number >= q.verses.front() && verse.number <= q.verses.back())
            out.append({verse.number, verse.text});
    co_return out;
}

QCoro::Task<TriviaVerses> failingVerses()
{
    // The co_await makes this a coroutine, so the exception is kept in the task and comes out
    // where the task is awaited, not at the call that creates it.
    co_await nextTurn();
    throw std::runtime_error("offline");
}

// A load that succeeds but finds nothing, which the answer panel must handle apart from an
// exception.
QCoro::Task<TriviaVerses> emptyVerses() { co_return TriviaVerses{}; }

// A caller that owns the pick, as the session and the tour do.
struct QuestionHarness {
    // Passing this before view exists works because the callback first touches view on a click,
    // after construction. The callback keeps that pointer, so a harness must not be copied or
    // moved.
    explicit QuestionHarness(TriviaQuestionContent content)
        : view(std::make_unique<TriviaQuestionView>(withPick(std::move(content), this)))
    {
        view->resize(420, 860);
    }
    // Records the option, then gives the view a copy of its own content with picked filled in.
    // Without that setContent() the view would report picks but never show one.
    static TriviaQuestionContent withPick(TriviaQuestionContent content, QuestionHarness *self)
    {
        content.onPick = [self](const QString &option) {
            self->picks.append(option);
            TriviaQuestionContent next = self->view->content();
            next.picked = option;
            self->view->setContent(next);
        };
        return content;
    }
    // The index follows the order of the options on screen, not the order of the question's own
    // answers.
    void pick(int index) { QTest::mouseClick(view->optionCards().at(index), Qt::LeftButton); }
    // Counts cards marked right or wrong. A card that is merely picked does not count, so 0 means
    // that nothing has been given away yet.
    [[nodiscard]] int coloured() const
    {
        int count = 0;
        for (TriviaOptionCard *card : view->optionCards())
            count += card->look() == TriviaOptionCard::Look::right || card->look() == TriviaOptionCard::Look::wrong;
        return count;
    }

    QStringList picks;
    std::unique_ptr<TriviaQuestionView> view;
};

// True while any option card is still changing its colours; a screenshot taken then would catch a
// shade in between.
bool optionsBlending(const TriviaQuestionView &view)
{
    const auto cards = view.optionCards();
    return std::any_of(cards.cbegin(), cards.cend(), [](const TriviaOptionCard *card) { return card->isBlending(); });
}

TriviaQuestionContent contentFor(TriviaQuestion q, std::optional<bool> revealed = std::nullopt)
{
    TriviaQuestionContent content;
    // Puts the right answer second, at index 1 and letter B. The options must be copied before the
    // question is moved into the content on the next line, or they would read from an emptied
    // object.
    content.options = {q.wrong[0], q.answer, q.wrong[1], q.wrong[2]};
    content.question = std::move(q);
    content.bookName = QStringLiteral("Genesis");
    content.revealed = revealed;
    content.showAnswerPanel = true;
    // Opening the verses in these tests yields an empty list unless the test sets another loader.
    content.loadVerses = [] { return emptyVerses(); };
    return content;
}

} // namespace

class PathsWidgetsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tintsAndLabels()
    {
        QCOMPARE(pathTint(1).rgba(), 0xFF1A4FB0u);
        // Path 10 has the tint of path 1, and number 0 that of path 9, so the tints repeat every
        // nine paths in both directions.
        QCOMPARE(pathTint(10).rgba(), 0xFF1A4FB0u);
        QCOMPARE(pathTint(9).rgba(), 0xFF5B2A86u);
        QCOMPARE(pathTint(0).rgba(), pathTint(9).rgba());
        // Numbers are padded to two digits but never cut, so 123 keeps all three.
        QCOMPARE(pathNumberLabel(1), QStringLiteral("PATH 01"));
        QCOMPARE(pathNumberLabel(12), QStringLiteral("PATH 12"));
        QCOMPARE(pathNumberLabel(123), QStringLiteral("PATH 123"));
        QCOMPARE(pathQuestionKindLabel(7), QStringLiteral("Interpretive Analysis"));
        // Tile content that names no kinds starts with all four, so a path is shown as mixed
        // unless it says otherwise.
        QCOMPARE(PathKindChips(PathTileContent{}.kinds).labels(),
                 (QStringList{"CATECHISM", "TOPIC QUIZ", "LEXICON", "CREED & CONFESSION"}));
        QCOMPARE(PathKindChips({PathQuestionKind::catechism, PathQuestionKind::lexicon}).labels(),
                 (QStringList{"CATECHISM", "LEXICON"}));
    }

    // States travel as int and are turned back into the enum in the test. An empty pill text means
    // that the tile must have no pill at all.
    void statusLines_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("range");
        QTest::addColumn<PathProgress>("progress");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("pill");
        const int done = int(PathTileState::done), active = int(PathTileState::active), locked = int(PathTileState::locked);
        // A finished path with a total of 0 has no score to show, so its line falls back to the
        // question range; with 4 of 6 the score takes the range's place.
        QTest::newRow("done without a total") << done << 1 << "Q. 1–3" << pathProgressOf(true, 0, 0, 0) << "Complete · Q. 1–3" << "";
        QTest::newRow("done with a score") << done << 2 << "Q. 4–6" << pathProgressOf(true, 0, 4, 6) << "Complete · 4 of 6 first try" << "";
        // A locked path names the one before it: number 3 opens after path 2.
        QTest::newRow("locked") << locked << 3 << "Q. 7–12" << PathProgress{} << "Opens after path 2 · Q. 7–12" << "";
        // The stored position counts from zero, so position 2 of 8 reads as "Question 3 of 8".
        // Having progress also turns the pill from "Start" into "Continue".
        QTest::newRow("under way") << active << 2 << "Q. 4–6" << pathProgressOf(false, 2, 1, 8) << "Question 3 of 8 · Q. 4–6" << "Continue";
        QTest::newRow("fresh") << active << 1 << "Q. 1–3" << PathProgress{} << "Start here · Q. 1–3" << "Start";
    }
    void statusLines()
    {
        QFETCH(int, state);
        QFETCH(int, number);
        QFETCH(QString, range);
        QFETCH(PathProgress, progress);
        QFETCH(QString, line);
        QFETCH(QString, pill);
        const PathTileContent content = tileOf(PathTileState(state), number, range, progress);
        QCOMPARE(pathTileStatusLine(content), line);
        PathListTile tile(content, {});
        // The pill is looked up in the built tile, so this checks that the widget exists as well
        // as its label.
        const auto pills = tile.findChildren<PathStartPill *>();
        QCOMPARE(pills.isEmpty() ? QString() : pills.front()->label(), pill);
    }

    // The first two flags are done and active. A done path lights both connectors, an active one
    // just the upper, which leads to it from the path before, and a path that is neither lights
    // none.
    void theRailLightsItsConnectors()
    {
        PathRail done({true, false, pathTint(1), true, true, false, false});
        QVERIFY(done.upperLit() && done.lowerLit());
        PathRail active({false, true, pathTint(1), true, true, false, false});
        QVERIFY(active.upperLit() && !active.lowerLit());
        PathRail locked({false, false, pathTint(1), true, true, false, false});
        QVERIFY(!locked.upperLit() && !locked.lowerLit());
    }

    // A click on the selected segment does nothing. A click on the other one reports the mode but
    // leaves the selection where it was, because the owner has to confirm it with setMode().
    void onlyTheUnselectedSegmentReacts()
    {
        QList<PathsMode> changes;
        PathsModeSwitch modes(PathsMode::catechism, [&](PathsMode mode) { changes.append(mode); });
        modes.resize(360, 44);
        modes.show();
        QVERIFY(QTest::qWaitForWindowExposed(&modes));
        QTest::mouseClick(modes.segment(PathsMode::catechism), Qt::LeftButton);
        QVERIFY(changes.isEmpty());
        QVERIFY(modes.segment(PathsMode::catechism)->isChecked());
        QTest::mouseClick(modes.segment(PathsMode::trivia), Qt::LeftButton);
        QCOMPARE(changes, QList<PathsMode>{PathsMode::trivia});
        QVERIFY(!modes.segment(PathsMode::trivia)->isChecked());
        modes.setMode(PathsMode::trivia);
        QVERIFY(modes.segment(PathsMode::trivia)->isChecked());
        // The fill is animated, so it needs a wait. The other segment is read straight afterwards,
        // so it must have emptied by the time this one is full.
        QTRY_COMPARE(modes.segment(PathsMode::trivia)->fill(), 1.0);
        QCOMPARE(modes.segment(PathsMode::catechism)->fill(), 0.0);
    }

    void aPickRevealsOnlyWhenTheRevealIsTheViews()
    {
        // Revealed is unset here, so the pick itself reveals: the chosen card turns wrong, the
        // answer's card turns right, and that makes 2 coloured cards.
        QuestionHarness tour(contentFor(sampleQuestion()));
        tour.pick(0);
        QCOMPARE(tour.picks, QStringList{QStringLiteral("Clay")});
        QVERIFY(tour.view->content().isRevealed());
        QCOMPARE(tour.coloured(), 2);
        QCOMPARE(tour.view->optionCards()[1]->look(), TriviaOptionCard::Look::right);
        QCOMPARE(tour.view->optionCards()[0]->look(), TriviaOptionCard::Look::wrong);
        // After the reveal the cards no longer take a pick, so the list stays at one entry.
        tour.pick(2);
        QCOMPARE(tour.picks.size(), 1);

        // Revealed is false here, so the owner holds the answer back. The pick is marked without
        // colour, there is no answer panel even though the content asks for one, and the choice
        // can still be changed.
        QuestionHarness session(contentFor(sampleQuestion(), false));
        session.pick(0);
        QVERIFY(!session.view->content().isRevealed());
        QCOMPARE(session.coloured(), 0);
        QCOMPARE(session.view->optionCards()[0]->look(), TriviaOptionCard::Look::picked);
        QVERIFY(!session.view->answerPanel());
        session.pick(1);
        QCOMPARE(session.picks.size(), 2);
        // The second pick takes the mark away from the first card, so just one option stands as
        // chosen.
        QCOMPARE(session.view->optionCards()[0]->look(), TriviaOptionCard::Look::plain);
    }

    // The letter comes from the answer's place among the options, here index 1 and so B. Picking
    // the answer marks the keyword as correct.
    void theKeywordLettersTheAnswer()
    {
        TriviaQuestionContent content = contentFor(sampleQuestion(), true);
        content.picked = content.question.answer;
        content.keyword = OriginalWord{QStringLiteral("עָפָר"), QStringLiteral("afar"), QStringLiteral("dust"), {}, true, {}};
        TriviaQuestionView view(content);
        QVERIFY(view.keywordReveal());
        QCOMPARE(view.keywordReveal()->content().answerLetter, QStringLiteral("B"));
        QVERIFY(view.keywordReveal()->content().correct);
        // Setting equal content must keep the same widget; building a new one would start its
        // reveal again.
        KeywordReveal *same = view.keywordReveal();
        view.setContent(content);
        QCOMPARE(view.keywordReveal(), same);

        // None of these options is the answer, so its position is not found and the letter becomes
        // "?" instead of a wrong one.
        content.options = {QStringLiteral("Clay"), QStringLiteral("Stones"), QStringLiteral("A rib"), QStringLiteral("Ash")};
        content.picked = QStringLiteral("Clay");
        TriviaQuestionView missing(content);
        QCOMPARE(missing.keywordReveal()->content().answerLetter, QStringLiteral("?"));
        QCOMPARE(triviaOptionLetter(-1), QStringLiteral("?"));
        QCOMPARE(triviaOptionLetter(3), QStringLiteral("D"));
    }

    // The panel loads its verses on the first click and then disables its button, so the second
    // click must leave the count at 1. The counter is declared before the panel because the loader
    // refers to it.
    void theAnswerPanelReadsOnce()
    {
        int loads = 0;
        TriviaAnswerPanel panel({false, QStringLiteral("A mist"), QString(), QStringLiteral("Genesis 2:6"), [&loads] {
                                     ++loads;
                                     return emptyVerses();
                                 }});
        QCOMPARE(panel.headline(), QStringLiteral("Answer: A mist"));
        // An empty explanation is left out rather than shown as a blank line.
        QVERIFY(!panel.showsExplanation());
        QCOMPARE(panel.readButton()->text(), QStringLiteral("Genesis 2:6 · Read"));
        QTest::mouseClick(panel.readButton(), Qt::LeftButton);
        QTRY_VERIFY(panel.verseState() != TriviaAnswerPanel::VerseState::loading);
        // An empty result gets the same message as a failed load, so the reader never faces an
        // empty space.
        QCOMPARE(panel.versesText(), QStringLiteral("The verses could not be loaded."));
        QCOMPARE(panel.readButton()->text(), QStringLiteral("Genesis 2:6"));
        QVERIFY(!panel.readButton()->isEnabled());
        QTest::mouseClick(panel.readButton(), Qt::LeftButton);
        QCOMPARE(loads, 1);

        TriviaAnswerPanel failing({true, QStringLiteral("A mist"), QStringLiteral("A mist watered the ground."),
                                   QStringLiteral("Genesis 2:6"), [] { return failingVerses(); }});
        // A right answer is not repeated in the headline; the form "Answer: …" is used when the
        // pick was wrong.
        QCOMPARE(failing.headline(), QStringLiteral("Correct"));
        QVERIFY(failing.showsExplanation());
        QTest::mouseClick(failing.readButton(), Qt::LeftButton);
        // The loader throws, and the panel has to catch that and end in the failed state instead
        // of staying on loading.
        QTRY_COMPARE(failing.verseState(), TriviaAnswerPanel::VerseState::failed);
        QCOMPARE(failing.versesText(), QStringLiteral("The verses could not be loaded."));
    }

    void screenshotOfAWrongAnswerWithItsVerses()
    {
        const QList<TriviaQuestion> chapter = runToEnd(TriviaLibrary::instance().chapter(QStringLiteral("genesis"), 2));
        QVERIFY(!chapter.isEmpty());
        const TriviaQuestion q = chapter.front();
        // The later checks rely on this library question: its verse 7 is what the panel loads, and
        // its keyword must be found.
        QCOMPARE(q.verses, QList<int>{7});
        const auto keyword = keywordForQuestion({q.id, q.book, q.chapter, q.question, q.answer, q.verses});
        QVERIFY(keyword);
        QCOMPARE(keyword->word.transliteration, QStringLiteral("afar"));

        PathsHost host(QSize(1280, 800), 0);
        TriviaQuestionContent content;
        content.question = q;
        content.options = q.options(7);
        content.bookName = QStringLiteral("Genesis");
        content.picked = q.wrong.front();
        content.revealed = true;
        content.showAnswerPanel = true;
        content.keyword = keyword->word;
        content.keywordRef = keywordReference(q.book, q.chapter, keyword->verse);
        // The question is captured by value and copied again into the coroutine, so a click at any
        // later time still has valid data.
        content.loadVerses = [q] { return kjvVersesOf(q); };
        auto *column = new QWidget;
        auto *centre = new QVBoxLayout(column);
        centre->setContentsMargins(0, 32, 0, 24);
        auto *view = new TriviaQuestionView(content);
        centre->addWidget(view);
        // Holds the column at 640 pixels in the middle of the 1280 pixel window, so the question
        // does not stretch across it.
        column->setFixedWidth(640);
        host.column->addWidget(column, 1, Qt::AlignHCenter);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(view->optionCards().size(), 4);
        int coloured = 0;
        for (TriviaOptionCard *card : view->optionCards())
            coloured += card->look() != TriviaOptionCard::Look::plain;
        // Four options with one wrong pick leave two plain cards: the pick and the answer are the
        // two that differ.
        QCOMPARE(coloured, 2);
        QTest::mouseClick(view->answerPanel()->readButton(), Qt::LeftButton);
        // The text comes from the app's Bible data and not from a stub, hence the longer limit of
        // 10 s.
        QTRY_COMPARE_WITH_TIMEOUT(view->answerPanel()->verseState(), TriviaAnswerPanel::VerseState::loaded, 10000);
        QVERIFY(view->answerPanel()->versesText().contains(QStringLiteral("formed man of the dust of the ground")));
        // The keyword reveal and the colours of the cards run on their own timing, so both must be
        // finished before the picture is taken.
        QTRY_VERIFY(view->keywordReveal()->progress() >= 1.0);
        QTRY_VERIFY(!optionsBlending(*view));
        QVERIFY(saveSettledShot(host, QStringLiteral("trivia-question-genesis-2-1280x800.png")));
    }

    void screenshotInModernWording()
    {
        const QList<TriviaQuestion> chapter = runToEnd(TriviaLibrary::instance().chapter(QStringLiteral("genesis"), 1));
        // The reworded copy below needs a question that carries modern wording, so this is checked
        // first.
        QVERIFY(!chapter.isEmpty() && chapter.front().hasModern());
        QVERIFY(modernWordingFor(QStringLiteral("web")));
        const TriviaQuestion q = chapter.front().inWording(true);
        QCOMPARE(q.answer, QStringLiteral("The heavens and the earth"));
        PathsHost host(QSize(420, 860), 20);
        TriviaQuestionContent content;
        content.question = q;
        // Options are taken from the reworded question, so they match the answer picked below in
        // the same wording.
        content.options = q.options(3);
        content.bookName = QStringLiteral("Genesis");
        // Revealed is not set, so this pick is enough for the view to reveal the answer and show
        // its panel.
        content.picked = q.answer;
        content.showAnswerPanel = true;
        content.loadVerses = [] { return emptyVerses(); };
        auto *view = new TriviaQuestionView(content);
        host.column->addWidget(view, 1);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(view->answerPanel()->headline(), QStringLiteral("Correct"));
        QTRY_VERIFY(!optionsBlending(*view));
        QVERIFY(saveSettledShot(host, QStringLiteral("trivia-question-modern-420x860.png")));
    }

    void screenshotOfTheTiles()
    {
        PathsHost host(QSize(420, 860), 16);
        // The list covers a full score, a partial score, a path under way at question 3 of 8 and a
        // locked one. The first flag after the progress is set for the top tile and the second for
        // the bottom one, where the rail begins and ends.
        const QList<PathTileContent> tiles{
                {pathNumbered(1, QStringLiteral("Q. 1–3")), PathTileState::done, pathProgressOf(true, 0, 3, 3), true, false, false, true},
                {pathNumbered(2, QStringLiteral("Q. 4–6"), QStringLiteral("What God Is")), PathTileState::done,
                 pathProgressOf(true, 0, 4, 6), false, false, true, false},
                {pathNumbered(3, QStringLiteral("Q. 7–12"), QStringLiteral("The Decrees and Creation")), PathTileState::active,
                 pathProgressOf(false, 2, 1, 8), false, false, true, false},
                {pathNumbered(4, QStringLiteral("Q. 13–19"), QStringLiteral("The Fall")), PathTileState::locked, {}, false,
                 true, false, false}};
        // The switch and the tiles get empty callbacks, since nothing is clicked here.
        host.column->addWidget(new PathsModeSwitch(PathsMode::catechism, {}));
        // Tiles stand edge to edge so that their rails join.
        auto *list = new QVBoxLayout;
        list->setSpacing(0);
        for (const PathTileContent &tile : tiles)
            list->addWidget(new PathListTile(tile, {}));
        host.column->addLayout(list);
        // Takes up the height left over, so the tiles stay together at the top and keep their
        // rails joined.
        host.column->addStretch(1);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(saveSettledShot(host, QStringLiteral("path-tiles-420x860.png")));
    }
};

LECTORIO_TEST(PathsWidgetsTest)
#include "paths_widgets_test.moc"
