/*
 * Plays the matching game through its real widgets: taps and drops go in, and the model, the row
 * faces, the snack bar and two callback counters are read back. Placing the last open sense
 * triggers the check by itself. Right senses lock, wrong ones give their colours back to the
 * palette, and a fully locked board reports itself solved once. Each test builds its own GameRig,
 * so no game state passes between tests, but the order of placements within a test matters.
 */
#include "features/synthesis/presentation/widgets/devotional_synthesis_game.h"
#include "features/synthesis/presentation/widgets/synthesis_game_parts.h"
#include "models/analysis/interpretive_sense_colors.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "support/test_registry.h"
#include "synthesis_samples.h"

#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Colours are named by the sense they belong to, so place("literal", "literal") is a right answer
// and place("literal", "symbolic") a wrong one.
quint32 colourOf(const char *key) { return interpretiveSenseColor(QString::fromLatin1(key)); }

// The game of John 3:16's three senses in a window of its own.
struct GameRig {
    QWidget window;
    // Not deleted here: adding it to the layout makes it a child of the window, which destroys it.
    DevotionalSynthesisGame *game;
    int solved = 0;
    int chimes = 0;

    // Passing false gives the game as hard mode plays it, without the hint. The callbacks capture
    // this, so the rig has to stay where it was built; its QWidget member already rules out
    // copying.
    explicit GameRig(bool showHint = true)
    {
        window.resize(480, 900);
        auto *column = new QVBoxLayout(&window);
        game = new DevotionalSynthesisGame({.senses = threeJohnSenses(),
                                            .passageRef = QStringLiteral("John 3:16"),
                                            .passageText = kJohn316Text,
                                            .highlights = {{QStringLiteral("loved"), QStringLiteral("literal")},
                                                           {QStringLiteral("only begotten Son"), QStringLiteral("typological")},
                                                           {QStringLiteral("the world"), QStringLiteral("symbolic")}},
                                            .onSolved = [this] { ++solved; },
                                            .showHint = showHint,
                                            .chime = [this] { ++chimes; }});
        column->addWidget(game);
        // A child's isVisible() is true only while its window is shown, and the clicks aim at the
        // centre of laid-out widgets, so the window must be up before a test begins.
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }

    void tapSwatch(const char *colourKey)
    {
        SynthesisPaletteSwatch *swatch = game->swatchOf(colourOf(colourKey));
        // A failed QVERIFY returns from this helper only. The calling test goes on, with the
        // failure recorded.
        QVERIFY(swatch);
        QTest::mouseClick(swatch, Qt::LeftButton, {}, swatch->rect().center());
    }
    void tapRow(const char *key)
    {
        SynthesisLabelRow *row = game->rowOf(QString::fromLatin1(key));
        QVERIFY(row);
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    }
    // Puts the colour of `colourKey` on the sense `key` by taps.
    void place(const char *key, const char *colourKey)
    {
        // The swatch has to come first: a row tapped with nothing selected stays empty, or gives
        // up the colour it holds.
        tapSwatch(colourKey);
        tapRow(key);
    }
    // A drop of the colour on the row, as a drag ends there; whether the row took it.
    bool drop(const char *key, const char *colourKey)
    {
        SynthesisLabelRow *row = game->rowOf(QString::fromLatin1(key));
        QMimeData mime;
        // The colour travels as hexadecimal text without a prefix, so 0xFF3B82F6 is sent as
        // "ff3b82f6". The row has to parse it in the same base.
        mime.setData(synthesisColourMimeType(), QByteArray::number(colourOf(colourKey), 16));
        QDragEnterEvent enter(row->rect().center(), Qt::MoveAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(row, &enter);
        // A row refuses a colour at the enter event already, and Qt then delivers no drop to it.
        // Returning here keeps to that order.
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(row->rect().center()), Qt::MoveAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(row, &dropped);
        return dropped.isAccepted();
    }
    // No bar gives an empty string, which lets a test wait for a message to disappear as well as
    // to appear.
    [[nodiscard]] QString snack() const
    {
        SnackBar *bar = SnackBar::shownOver(game);
        return bar ? bar->message() : QString();
    }
    [[nodiscard]] bool used(const char *colourKey) const { return game->swatchOf(colourOf(colourKey))->isUsed(); }
};

} // namespace

class SynthesisGameTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void allWrongReturnsEveryColourToThePalette()
    {
        GameRig rig;
        rig.place("literal", "typological");
        rig.place("typological", "symbolic");
        // Has to be checked before the third placement, because that one completes the board and
        // the check then empties the palette's used marks.
        QVERIFY(rig.used("typological") && rig.used("symbolic") && !rig.used("literal"));
        rig.place("symbolic", "literal");
        QTRY_COMPARE(rig.snack(), QStringLiteral("Not quite — study the highlights and try again."));
        for (const char *key : {"literal", "typological", "symbolic"}) {
            QVERIFY2(!rig.used(key), key);
            QVERIFY(!rig.game->model().assignedTo(QString::fromLatin1(key)));
            QVERIFY(!rig.game->model().isLocked(QString::fromLatin1(key)));
        }
        QCOMPARE(rig.game->model().attempts(), 1);
        // One failed check is not enough for the hint, even in a game that allows it.
        QVERIFY(!rig.game->showsHint());
        QCOMPARE(rig.solved, 0);
    }

    void oneRightLocksAndTheOthersCountAsMisplacedAgain()
    {
        GameRig rig;
        // Literal is right and the other two are swapped, so one of three locks and the message
        // counts 3 - 1 = 2.
        rig.place("literal", "literal");
        rig.place("typological", "symbolic");
        rig.place("symbolic", "typological");
        QTRY_COMPARE(rig.snack(), QStringLiteral("2 still misplaced — the rest locked in!"));
        QVERIFY(rig.game->model().isLocked(QStringLiteral("literal")));
        QVERIFY(rig.used("literal"));
        QVERIFY(rig.game->rowOf(QStringLiteral("literal"))->face().locked);
        QVERIFY(!rig.game->showsHint());
        // The locked row no longer reacts; the second check, both wrong, still counts two.
        rig.tapRow("literal");
        QVERIFY(rig.game->model().isLocked(QStringLiteral("literal")));
        // Two placements now complete the board, since the locked literal already counts as
        // filled.
        rig.place("typological", "symbolic");
        rig.place("symbolic", "typological");
        QTRY_COMPARE(rig.snack(), QStringLiteral("2 still misplaced — the rest locked in!"));
        QCOMPARE(rig.game->model().attempts(), 2);
        // From the second failed check the hint shows.
        QVERIFY(rig.game->showsHint());
        QVERIFY(rig.game->findChild<QWidget *>(QStringLiteral("SynthesisHint"))->isVisible());
        rig.place("typological", "typological");
        rig.place("symbolic", "symbolic");
        QVERIFY(rig.game->model().isSolved());
        // The solved board no longer says that two are misplaced.
        QTRY_COMPARE(rig.snack(), QString());
        QVERIFY(!rig.game->showsHint());
        QVERIFY(!rig.game->findChild<QWidget *>(QStringLiteral("SynthesisHint"))->isVisible());
        QCOMPARE(rig.solved, 1);
        QCOMPARE(rig.chimes, 1);
        // Nothing is left to check: more taps change nothing.
        rig.tapSwatch("literal");
        rig.tapRow("symbolic");
        QCOMPARE(rig.solved, 1);
        QCOMPARE(rig.chimes, 1);
    }

    void hardModeNeverHints()
    {
        GameRig rig(false);
        // Each round shifts the colours by one sense, so none is right and nothing locks. Three
        // failed checks go past the second, from which the hint would otherwise show.
        for (int round = 0; round < 3; ++round) {
            rig.place("literal", "typological");
            rig.place("typological", "symbolic");
            rig.place("symbolic", "literal");
        }
        QCOMPARE(rig.game->model().attempts(), 3);
        QVERIFY(!rig.game->showsHint());
        QVERIFY(!rig.game->findChild<QWidget *>(QStringLiteral("SynthesisHint"))->isVisible());
    }

    void swatchesAndRowsTakeAndGiveBackTheirColours()
    {
        GameRig rig;
        rig.tapSwatch("literal");
        QCOMPARE(rig.game->model().selected(), colourOf("literal"));
        QVERIFY(rig.game->swatchOf(colourOf("literal"))->isSelected());
        // A selected swatch tapped again deselects.
        rig.tapSwatch("literal");
        QVERIFY(!rig.game->model().selected());
        // A row tapped with nothing selected stays empty.
        rig.tapRow("literal");
        QVERIFY(!rig.game->model().assignedTo(QStringLiteral("literal")));
        rig.place("literal", "symbolic");
        QCOMPARE(rig.game->model().assignedTo(QStringLiteral("literal")), colourOf("symbolic"));
        QCOMPARE(rig.game->rowOf(QStringLiteral("literal"))->face().assigned, colourOf("symbolic"));
        // A used swatch does nothing.
        rig.tapSwatch("symbolic");
        // If a used swatch could be selected, one colour could end up on two senses.
        QVERIFY(!rig.game->model().selected());
        // The assigned row, tapped, frees its colour.
        rig.tapRow("literal");
        QVERIFY(!rig.game->model().assignedTo(QStringLiteral("literal")));
        QVERIFY(!rig.used("symbolic"));
        // One filled row out of three never completes the board, so taking a colour back costs no
        // attempt.
        QCOMPARE(rig.game->model().attempts(), 0);
    }

    void aDropReplacesARowsColourAndALockedRowRefusesIt()
    {
        GameRig rig;
        QVERIFY(rig.drop("literal", "symbolic"));
        QCOMPARE(rig.game->model().assignedTo(QStringLiteral("literal")), colourOf("symbolic"));
        // A drop overwrites without freeing the row first. The replaced colour must return to the
        // palette, or symbolic could no longer be placed and the board never completed.
        QVERIFY(rig.drop("literal", "typological"));
        QCOMPARE(rig.game->model().assignedTo(QStringLiteral("literal")), colourOf("typological"));
        QVERIFY(!rig.used("symbolic"));
        QVERIFY(rig.used("typological"));
        // Complete with literal right, so that it locks.
        QVERIFY(rig.drop("literal", "literal"));
        QVERIFY(rig.drop("typological", "symbolic"));
        // This third drop completes the board and runs the check before sendEvent returns, so the
        // lock can be read on the next line without waiting.
        QVERIFY(rig.drop("symbolic", "typological"));
        QVERIFY(rig.game->model().isLocked(QStringLiteral("literal")));
        QVERIFY(!rig.drop("literal", "symbolic"));
        // A locked sense has no assigned colour: the lock is kept apart from the assignments, so
        // an empty assignment alone does not mean an open row.
        QVERIFY(!rig.game->model().assignedTo(QStringLiteral("literal")));
        QVERIFY(rig.game->model().isLocked(QStringLiteral("literal")));
        // The refused drag must not leave the row highlighted as a possible target.
        QVERIFY(!rig.game->rowOf(QStringLiteral("literal"))->isHovered());
        // A drop on the other rows solves the board, with one chime.
        QVERIFY(rig.drop("typological", "typological"));
        QVERIFY(rig.drop("symbolic", "symbolic"));
        QCOMPARE(rig.solved, 1);
        QCOMPARE(rig.chimes, 1);
    }

    void thePaletteShowsTheSameOrderEveryTime()
    {
        // Both games are alive at once and show the same passage, so a shuffle drawing on shared
        // or random state would make their orders differ.
        GameRig first;
        GameRig second;
        QList<quint32> one;
        QList<quint32> two;
        for (SynthesisPaletteSwatch *swatch : first.game->swatches())
            one << swatch->colour();
        for (SynthesisPaletteSwatch *swatch : second.game->swatches())
            two << swatch->colour();
        QCOMPARE(one, two);
        // The swatches must also stand in the model's order; two equal but wrongly laid out
        // palettes would pass the comparison above.
        QCOMPARE(one, first.game->model().palette());
    }
};

LECTORIO_TEST(SynthesisGameTest)
#include "synthesis_game_test.moc"
