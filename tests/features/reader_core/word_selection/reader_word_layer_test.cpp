/*
 * Drives the layer that holds pressed and selected words through a test rig and checks what it
 * changes. A typical test builds a verse into flow items, presses, taps or selects words by verse
 * id and token index, and builds again, because the items show the state at the time they were
 * built. Requests for a sheet or for verse sources land in lists on the rig, next to counters for
 * closes and cancelled presses. Prefetch answers come back through stored callbacks, so a test
 * decides when they arrive.
 */
#include "features/reader_core/application/word_selection/reader_word_layer.h"
#include "features/reader_core/application/word_selection/selection_band.h"
#include "word_layer_rig.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kLoved = QStringLiteral("For God so loved the world, that he gave");
const QString kLovedId = QStringLiteral("john:3:16");

// Keeps the order of the items, so a comparison checks the order of the band as well as its
// members.
QList<int> bandedTokens(const QList<VerseFlowItem> &items)
{
    QList<int> banded;
    for (const VerseFlowItem &item : items)
        if (item.selectionColor)
            banded.append(item.tokenIndex);
    return banded;
}

// Returns a reference into the caller's list, so the list must be a named variable that outlives
// the use, and assigning a new build to it ends the reference. A missing token aborts the run
// through qFatal, which does not return; that is why no value follows it.
const VerseFlowItem &itemOf(const QList<VerseFlowItem> &items, int token)
{
    for (const VerseFlowItem &item : items)
        if (item.tokenIndex == token)
            return item;
    qFatal("no item for token %d", token);
}

// The tests build the verse before they ask for its words. The order of the token list is kept in
// the result.
QList<WordStudySelection> wordsOf(const WordLayerRig &rig, const QString &verseId, const QList<int> &tokens)
{
    QList<WordStudySelection> words;
    for (const int token : tokens)
        words.append(rig.word(verseId, token));
    return words;
}

} // namespace

// QTest columns and QFETCH pass their values through the meta-type system, which this makes
// QList<int> known to. The macro specialises a template at global scope, so it has to stay outside
// the namespace above.
Q_DECLARE_METATYPE(QList<int>)

class ReaderWordLayerTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lexicalWordsFollowThePrefetchedMapAndTheStopList()
    {
        WordLayerRig rig;
        // Keys are the word in lower case, a bar and an index, so "God" with index 0 finds
        // "god|0". "and" is found as well, but its number is on the stop list, and "light" has no
        // entry at all.
        rig.prefetch("genesis", 1, {{1, {{"and|0", "G2532"}, {"god|0", "G2316"}}}});
        const auto lexical = [&](const QString &word) {
            return rig.layer->isLexicalWord(WordLayerRig::kTranslation, "genesis", 1, 1, word, 0);
        };
        QVERIFY(!lexical("and"));
        QVERIFY(lexical("God"));
        QVERIFY(!lexical("light"));
        // A verse never prefetched has no lexical word.
        QVERIFY(!rig.layer->isLexicalWord(WordLayerRig::kTranslation, "genesis", 1, 2, "God", 0));
    }

    void stopListNumbersAreNeverLexical()
    {
        const QStringList stopList{"G3588", "G2532", "G1722", "G1519", "G1537", "G1909", "G3754", "G3756", "G3361",
                                   "G1161", "G1063", "G3739", "G846",  "G0846", "G1473", "G4771", "H853",  "H0853",
                                   "H834",  "H0834", "H3605", "H4480", "H5921", "H413",  "H0413", "H3808"};
        // Each number gets a made-up word of its own, w0, w1 and so on, so one verse can hold the
        // whole list. Some numbers are listed with and without a leading zero, such as G846 and
        // G0846, because both spellings must be stopped.
        VerseAlignmentMap map;
        for (int i = 0; i < stopList.size(); ++i)
            map.insert(alignmentKey(QStringLiteral("w%1").arg(i), 0), stopList.at(i));
        WordLayerRig rig;
        rig.prefetch("genesis", 1, {{1, map}});
        for (int i = 0; i < stopList.size(); ++i)
            QVERIFY2(!rig.layer->isLexicalWord(WordLayerRig::kTranslation, "genesis", 1, 1, QStringLiteral("w%1").arg(i), 0),
                     qPrintable(stopList.at(i)));
        // The counter-check: without it, a function that stops every number would pass.
        QVERIFY(!ReaderWordLayer::isStopListStrong("G2316"));
    }

    void vulgateWordsAreLexicalOnlyWithPrefetchedForms()
    {
        WordLayerRig rig;
        rig.layer->prefetch().prefetchWindow({{.chapter = 1, .verses = {{1, "In principio creavit Deus caelum"}}}},
                                             "genesis", "vulgate");
        QCOMPARE(rig.latinAsked.size(), 1);
        QCOMPARE(rig.latinAsked.constFirst(), QStringList({"In", "principio", "creavit", "Deus", "caelum"}));
        // Asking for the forms is not enough. Until the answer arrives, no Latin word counts as
        // lexical.
        QVERIFY(!rig.layer->isLexicalWord("vulgate", "genesis", 1, 1, "Deus", 0));
        // The answer holds folded forms: lower case, with u for v. That is why "creavit" below
        // matches "creauit" and "Deus" matches "deus", while "principio" is not in the set and
        // stays plain.
        rig.latinDone.constFirst()(QSet<QString>{"deus", "creauit"});
        QVERIFY(rig.layer->isLexicalWord("vulgate", "genesis", 1, 1, "Deus", 0));
        QVERIFY(rig.layer->isLexicalWord("vulgate", "genesis", 1, 1, "creavit", 0));
        QVERIFY(!rig.layer->isLexicalWord("vulgate", "genesis", 1, 1, "principio", 0));
    }

    void band_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<bool>("number");
        QTest::addColumn<bool>("anchored");
        QTest::addColumn<QList<int>>("banded");
        QTest::addColumn<bool>("ownBand");
        // For(0) God(2) so(4) loved(6) the(8) world(10) ,(11) that(13) he(15) gave(17)
        QTest::newRow("run bands the comma, not the space after") << QList<int>{6, 10} << false << false
                                                                  << QList<int>{6, 7, 8, 9, 10, 11} << false;
        QTest::newRow("one word does not band its comma") << QList<int>{10} << false << false << QList<int>{10} << false;
        // With a verse number in front, a lone first word is drawn through its wordBox and no item
        // carries a selection colour. The next row shows that a second word brings the ordinary
        // band back.
        QTest::newRow("first word alone paints its own band") << QList<int>{0} << true << false << QList<int>{} << true;
        QTest::newRow("two words band number and first word") << QList<int>{0, 2} << true << false
                                                              << QList<int>{0, 1, 2} << false;
        // No word is selected here; the sources anchor alone bands all 18 tokens, spaces included.
        QTest::newRow("anchored verse is banded whole")
            << QList<int>{} << false << true << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}
            << false;
    }

    void band()
    {
        QFETCH(QList<int>, selected);
        QFETCH(bool, number);
        QFETCH(bool, anchored);
        QFETCH(QList<int>, banded);
        QFETCH(bool, ownBand);
        WordLayerRig rig;
        const std::optional<int> inlineNumber = number ? std::optional(16) : std::nullopt;
        // This build comes first because the words to select are looked up in the verse. Its items
        // are thrown away, and the second build below shows the selection.
        rig.build("john", 3, 16, kLoved, inlineNumber);
        if (!selected.isEmpty())
            rig.layer->_replaceAllWordSelections(wordsOf(rig, kLovedId, selected));
        if (anchored)
            rig.layer->setSourcesAnchorVerseId(kLovedId);
        const QList<VerseFlowItem> items = rig.build("john", 3, 16, kLoved, inlineNumber);
        QCOMPARE(bandedTokens(items), banded);
        QCOMPARE(items.constFirst().wordBox == VerseWordBox::band, ownBand);
    }

    void runEndsTakeNoGestures()
    {
        WordLayerRig rig;
        rig.build("john", 3, 16, kLoved);
        rig.layer->_replaceAllWordSelections(wordsOf(rig, kLovedId, {2, 8}));
        QList<VerseFlowItem> items = rig.build("john", 3, 16, kLoved);
        // Tokens 2 and 8 are the ends of the run. The word inside it at 4 and the word outside it
        // at 0 both keep their gestures.
        QVERIFY(!itemOf(items, 2).wordGestures);
        QVERIFY(!itemOf(items, 8).wordGestures);
        QVERIFY(itemOf(items, 4).wordGestures);
        QVERIFY(itemOf(items, 0).wordGestures);
        // An end moved onto the comma leaves the last word its gestures.
        rig.layer->_replaceAllWordSelections(wordsOf(rig, kLovedId, {6, 10}));
        items = rig.build("john", 3, 16, kLoved);
        QVERIFY(!itemOf(items, 6).wordGestures);
        QVERIFY(itemOf(items, 10).wordGestures);
    }

    void underlines()
    {
        const QString text = QStringLiteral("And God said, Let there be light");
        const QString id = QStringLiteral("genesis:1:3");
        // And(0) God(2) said(4) ,(5) Let(7) there(9) be(11) light(13)
        WordLayerRig rig;
        rig.layer->setSurfaces(nullptr);
        rig.prefetch("genesis", 1, {{3, {{"and|0", "G2532"}, {"god|0", "G2316"}, {"light|0", "H0216"}}}});
        // Both words carry a coloured mark, but only token 2 also has a lexicon number. That lets
        // the test tell a mark that gives way to the lexicon underline from one that stays.
        rig.decorations.insert(2, {.underlineColor = 0xFFFFE66D});
        rig.decorations.insert(4, {.underlineColor = 0xFFFFE66D});
        rig.build("genesis", 1, 3, text);

        // Pinning turns the lexicon underlines on without any press. Token 2 then loses its mark
        // colour to the muted line, and token 0 gets no line because G2532 is a stop-list number.
        rig.pinned = true;
        QList<VerseFlowItem> items = rig.build("genesis", 1, 3, text);
        QCOMPARE(itemOf(items, 2).wordUnderline, VerseWordUnderline::lexical);
        QCOMPARE(itemOf(items, 2).underlineInk, VerseWordInk::muted);
        QVERIFY(!itemOf(items, 2).underlineColor);
        QCOMPARE(itemOf(items, 13).wordUnderline, VerseWordUnderline::lexical);
        QCOMPARE(itemOf(items, 0).wordUnderline, VerseWordUnderline::none);
        // A mark where no lexicon underline applies keeps its own.
        QCOMPARE(itemOf(items, 4).underlineColor, std::optional<VerseRgba>(0xFFFFE66D));

        // A selection alone does not bring the lexicon underlines back, so token 2 shows its mark
        // colour again.
        rig.pinned = false;
        rig.layer->_replaceAllWordSelections(wordsOf(rig, id, {2, 4}));
        items = rig.build("genesis", 1, 3, text);
        QCOMPARE(itemOf(items, 13).wordUnderline, VerseWordUnderline::none);
        QCOMPARE(itemOf(items, 2).underlineColor, std::optional<VerseRgba>(0xFFFFE66D));

        // A long press held on any word turns them on for the verse, even one like "said" that has
        // no number itself.
        rig.longPress(id, 4);
        items = rig.build("genesis", 1, 3, text);
        QCOMPARE(itemOf(items, 2).wordUnderline, VerseWordUnderline::lexical);
        QCOMPARE(itemOf(items, 13).wordUnderline, VerseWordUnderline::lexical);
        QVERIFY(itemOf(items, 4).longPressed);

        // The study's aligned group keeps its heavier line once the press is over.
        rig.longPress(id, 2);
        WordStudyResult result;
        // The aligned group names its words by text and index, and they need not be neighbours:
        // god is token 2 and light is token 13. It is drawn in the text ink, which tells it from
        // the muted lexicon line.
        result.alignment = WordStudyVerseAlignment{.source = "kjv", .tokens = {{"god", 0}, {"light", 0}}};
        rig.layer->_applyWordStudyAlignment(result, rig.word(id, 2));
        rig.layer->wordLongPressReleased(id, 2);
        QVERIFY(!rig.layer->underlineMode());
        items = rig.build("genesis", 1, 3, text);
        QCOMPARE(itemOf(items, 2).wordUnderline, VerseWordUnderline::aligned);
        QCOMPARE(itemOf(items, 13).wordUnderline, VerseWordUnderline::aligned);
        QCOMPARE(itemOf(items, 2).underlineInk, VerseWordInk::text);
        QCOMPARE(itemOf(items, 0).wordUnderline, VerseWordUnderline::none);
    }

    void tappingTheOpenWordAgainChangesNothing()
    {
        WordLayerRig rig;
        rig.pinned = true;
        rig.prefetch("john", 3, {{16, {{"god|0", "G2316"}, {"loved|0", "G0025"}}}});
        rig.build("john", 3, 16, kLoved);
        rig.layer->wordTapped(kLovedId, 2);
        QCOMPARE(rig.surfaces.sheets.size(), 1);
        QCOMPARE(rig.surfaces.sheets.constFirst().kind, WordSurfaceKind::wordStudy);
        QCOMPARE(rig.counted, QStringList{"word"});

        // The second tap on the same word opens no sheet and adds no count.
        rig.layer->wordTapped(kLovedId, 2);
        QCOMPARE(rig.surfaces.sheets.size(), 1);
        QCOMPARE(rig.counted, QStringList{"word"});

        // Another word replaces the open one: a second sheet is requested and the first is closed
        // once. The use is not counted again, and the selection holds the new word alone, not a
        // run from 2 to 6.
        rig.layer->wordTapped(kLovedId, 6);
        QCOMPARE(rig.surfaces.sheets.size(), 2);
        QCOMPARE(rig.surfaces.sheets.constLast().selection.word, QStringLiteral("loved"));
        QCOMPARE(rig.counted, QStringList{"word"});
        QCOMPARE(rig.surfaces.closes, 1);
        QCOMPARE(rig.layer->selectedWordIds(), QStringList{"john:3:16|6"});
    }

    void aWholeVerseAsksForItsSources()
    {
        WordLayerRig rig;
        rig.build("john", 3, 16, kLoved);
        // Tokens 0 and 17 are the first and last words of the verse, so the run covers all of it.
        // The request then goes to the verse sources without a source word, and no sheet opens or
        // use is counted.
        rig.layer->_replaceAllWordSelections(wordsOf(rig, kLovedId, {0, 17}));
        QCOMPARE(rig.layer->_syncWordStudySheetForSelection(), WordDispatchOutcome::verseSources);
        QCOMPARE(rig.sources.size(), 1);
        QCOMPARE(rig.sources.constFirst().verse.verse, 16);
        QVERIFY(!rig.sources.constFirst().sourceWord);
        QVERIFY(rig.surfaces.sheets.isEmpty());
        QVERIFY(rig.counted.isEmpty());
    }

    void twoWordsOfOneVerseGiveWordActions()
    {
        WordLayerRig rig;
        rig.build("john", 3, 16, kLoved);
        rig.layer->_replaceAllWordSelections(wordsOf(rig, kLovedId, {4, 10}));
        QCOMPARE(rig.layer->_syncWordStudySheetForSelection(), WordDispatchOutcome::wordActions);
        const WordSurfaceRequest &request = rig.surfaces.sheets.constLast();
        QCOMPARE(request.kind, WordSurfaceKind::wordActions);
        QVERIFY(request.showToggle);
        QVERIFY(!request.allowToggleBack);
        QVERIFY(!request.range);
        // The text is read from the verse between tokens 4 and 10, so it includes the unselected
        // words but not the comma after "world". The two ids below are built from the same ends,
        // so another run in this verse gets different ones.
        QCOMPARE(request.selection.word, QStringLiteral("so loved the world"));
        QCOMPARE(request.selection.interactionId, QStringLiteral("merged|john:3:16|4|10"));
        QCOMPARE(request.key, QStringLiteral("multi|john:3:16|4|john:3:16|10"));
        QCOMPARE(rig.counted, QStringList{"word_actions"});
    }

    void wordsOfSeveralVersesCountARange()
    {
        WordLayerRig rig;
        rig.build("john", 3, 3, "Jesus answered and said unto him,");
        rig.build("john", 3, 4, "Nicodemus saith unto him, How can a man be born?");
        rig.build("john", 3, 5, "Jesus answered, Verily, verily, I say unto thee.");
        // From "said" in verse 3 (token 6) to "Verily" in verse 5 (token 5); the last index is the smaller.
        rig.layer->_replaceAllWordSelections({rig.word("john:3:3", 6), rig.word("john:3:5", 5)});
        rig.layer->_syncWordStudySheetForSelection();
        const WordSurfaceRequest &request = rig.surfaces.sheets.constLast();
        QCOMPARE(request.range, std::optional(ReaderStudyRange{"john", 3, 3, 5, WordLayerRig::kTranslation}));
        QVERIFY(!request.showToggle);
        // Verse 3 gives its text from "said" to its end, verse 4 gives all of it, and verse 5
        // stops at "Verily" without the comma after it. Verse 4 has no selected word; its text
        // comes from the scope kept when it was built.
        QCOMPARE(request.selection.word,
                 QStringLiteral("said unto him, Nicodemus saith unto him, How can a man be born? Jesus answered, Verily"));
        QCOMPARE(rig.counted, QStringList{"range"});
        // Without the middle verse's scope the words are joined.
        rig.scopes.remove("john:3:4");
        QCOMPARE(rig.layer->_buildMergedSelection(rig.layer->selectionsInOrder()).word, QStringLiteral("said Verily"));
    }

    void aTapWithThePillOffAsksForTheVerseSources()
    {
        WordLayerRig rig;
        rig.prefetch("john", 3, {{16, {{"god|0", "G2316"}}}});
        rig.build("john", 3, 16, kLoved);
        Markup first;
        first.id = "m1";
        Markup second;
        second.id = "m2";
        // Two marks lie on the tapped word, and the request takes the id of the first one in the
        // list. The word goes along as the source word but does not become selected.
        rig.marksByToken.insert(2, {first, second});
        rig.layer->wordTapped(kLovedId, 2);
        QCOMPARE(rig.sources.size(), 1);
        QCOMPARE(rig.sources.constFirst().sourceWord->word, QStringLiteral("God"));
        QCOMPARE(rig.sources.constFirst().markId, std::optional<QString>("m1"));
        QVERIFY(!rig.layer->hasActiveWordSelection());
        QVERIFY(rig.surfaces.sheets.isEmpty());

        // A playing chapter takes the tap.
        rig.seeks = true;
        rig.layer->wordTapped(kLovedId, 4);
        QCOMPARE(rig.sources.size(), 1);
    }

    void dismissingTheSheetClearsTheSelectionUnlessReplaced()
    {
        WordLayerRig rig;
        rig.build("john", 3, 16, kLoved);
        rig.longPress(kLovedId, 4);
        // A copy is needed, because the second long press puts its own callback in the rig.
        // Running the old one afterwards imitates a late dismissal of the first sheet, which must
        // not clear the selection of word 8.
        const std::function<void()> firstClosed = rig.surfaces.closed;
        QCOMPARE(rig.drawerBlocks, 1);
        rig.longPress(kLovedId, 8);
        firstClosed();
        QCOMPARE(rig.layer->selectedWordIds(), QStringList{"john:3:16|8"});
        // The current sheet's own callback does clear the selection, and it also gives back the
        // hold that blocked the drawer.
        rig.surfaces.closed();
        QVERIFY(!rig.layer->hasActiveWordSelection());
        QCOMPARE(rig.layer->drawerSelectionHolds(), 0);
        QCOMPARE(rig.drawerBlocks, 0);
    }

    void aNewChapterClearsEverything()
    {
        WordLayerRig rig;
        rig.build("john", 3, 16, kLoved);
        rig.longPress(kLovedId, 6);
        // Building again with the word selected gives the checks below a token key to find, so its
        // later absence shows that the clear removed it.
        rig.build("john", 3, 16, kLoved);
        QVERIFY(rig.layer->hasTokenKey("john:3:16|6"));
        QVERIFY(rig.layer->isWordStudySurfaceOpen());
        rig.layer->_clearWordInteractionsAndSelections();
        QVERIFY(!rig.layer->hasActiveWordSelection());
        QVERIFY(!rig.layer->activeWordInteractionId());
        QVERIFY(!rig.layer->hasTokenKeys());
        QVERIFY(rig.scopes.isEmpty());
        QVERIFY(!rig.layer->isWordStudySurfaceOpen());
        QCOMPARE(rig.surfaces.closes, 1);
        QCOMPARE(rig.drawerBlocks, 0);
    }

    void aPinchOnlyDropsThePress()
    {
        WordLayerRig rig;
        rig.build("john", 3, 16, kLoved);
        // The press starts before the pinch. The long press that follows during the pinch has to
        // drop it rather than select the word, and the later tap must do nothing.
        rig.layer->wordPressed(kLovedId, 6);
        QCOMPARE(rig.layer->activeWordInteractionId(), std::optional<QString>("john:3:16|6"));
        rig.pinch = true;
        rig.layer->wordLongPressed(kLovedId, 6);
        QVERIFY(!rig.layer->activeWordInteractionId());
        QVERIFY(!rig.layer->hasActiveWordSelection());
        rig.layer->wordTapped(kLovedId, 6);
        QVERIFY(rig.sources.isEmpty());
        QVERIFY(rig.surfaces.sheets.isEmpty());
    }

    // What happens before the finger on verse 16 is checked.
    void theVersePressedLook_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("pressed");
        QTest::newRow("finger down") << "" << "" << true;
        QTest::newRow("finger lifted") << "" << "end 16" << false;
        QTest::newRow("another verse lifted") << "" << "end 17" << true;
        QTest::newRow("inside the word selection") << "select" << "" << false;
        QTest::newRow("through one of its words") << "" << "word" << false;
        QTest::newRow("a scroll starts") << "" << "scroll" << false;
        QTest::newRow("a pinch starts") << "" << "pinch" << false;
    }
    void theVersePressedLook()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, pressed);
        WordLayerRig rig;
        rig.build("john", 3, 16, kLoved);
        rig.build("john", 3, 17, kLoved);
        if (before == "select") {
            rig.longPress(kLovedId, 6);
            rig.layer->wordLongPressReleased(kLovedId, 6);
            // Makes sure that the long press is over and only the selection is left, so that the
            // selection alone is what suppresses the pressed look.
            QVERIFY(rig.layer->hasActiveWordSelection() && !rig.layer->activeWordInteractionId());
        }
        rig.layer->versePressed(kLovedId);
        if (after == "end 16")
            rig.layer->versePressEnded(kLovedId);
        if (after == "end 17")
            rig.layer->versePressEnded(QStringLiteral("john:3:17"));
        if (after == "word")
            rig.layer->wordPressed(kLovedId, 6);
        if (after == "scroll")
            rig.layer->dropShortPress();
        if (after == "pinch")
            rig.layer->_dropPressStateForPinch();
        QCOMPARE(rig.layer->isVersePressed(kLovedId), pressed);
        // Verse 17 is built but never pressed, so it must not show the look in any row.
        QVERIFY(!rig.layer->isVersePressed(QStringLiteral("john:3:17")));
    }

    void aScrollLetsAShortPressGoAndKeepsALongPressedWord_data()
    {
        QTest::addColumn<bool>("longPress");
        QTest::newRow("short press") << false;
        QTest::newRow("long press") << true;
    }
    void aScrollLetsAShortPressGoAndKeepsALongPressedWord()
    {
        QFETCH(bool, longPress);
        WordLayerRig rig;
        rig.build("john", 3, 16, kLoved);
        rig.layer->versePressed(QStringLiteral("john:3:17"));
        if (longPress)
            rig.longPress(kLovedId, 6);
        else
            rig.layer->wordPressed(kLovedId, 6);
        // A scroll drops the press on the verse in both rows. The word press goes only when it is
        // short; a long-pressed word stays active.
        rig.layer->dropShortPress();
        QVERIFY(!rig.layer->pressedVerseId());
        QCOMPARE(rig.layer->activeWordInteractionId().has_value(), longPress);
        QCOMPARE(rig.layer->activeWordIsLongPress(), longPress);
    }

    void aPinchDropsThePendingHighlightAndEveryPress()
    {
        WordLayerRig rig;
        rig.build("john", 3, 16, kLoved);
        rig.layer->versePressed(QStringLiteral("john:3:17"));
        rig.longPress(kLovedId, 6);
        // Taken after the long press, so cancels made on the way here do not count and the pinch
        // has to add exactly one. Unlike a scroll, a pinch also ends a long press.
        const int cancelsBefore = rig.pressCancels;
        rig.layer->_dropPressStateForPinch();
        QCOMPARE(rig.pressCancels, cancelsBefore + 1);
        QVERIFY(!rig.layer->pressedVerseId());
        QVERIFY(!rig.layer->activeWordInteractionId());
        QVERIFY(!rig.layer->activeWordIsLongPress());
    }

    void aScrollWithNothingPressedRedrawsNothing()
    {
        WordLayerRig rig;
        QSignalSpy changed(rig.layer.get(), &ReaderWordLayer::changed);
        rig.layer->dropShortPress();
        // Lets queued calls run first, so that a signal emitted later from the event loop would
        // still be counted.
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 0);
    }

    void pointsNearTheSelection()
    {
        WordLayerRig rig;
        rig.build("john", 3, 16, kLoved);
        rig.layer->setSurfaces(nullptr);
        rig.longPress(kLovedId, 6);
        rig.build("john", 3, 16, kLoved);
        // The rectangle spans 100 to 140 across and 100 to 120 down. A point 5 outside its right
        // edge still counts and one 7 outside does not. (94, 94) lies 6 outside on both axes and
        // counts, so the margin applies to each axis on its own.
        rig.rects.insert("john:3:16|6", QRectF(100, 100, 40, 20));
        QVERIFY(rig.layer->_isGlobalPositionWithinActiveWordSelection({145, 110}));
        QVERIFY(!rig.layer->_isGlobalPositionWithinActiveWordSelection({147, 110}));
        QVERIFY(rig.layer->_isGlobalPositionWithinActiveWordSelection({94, 94}));
        // A handle has a wider margin than a word: with its left edge at 300, a point at 291
        // counts and one at 289 does not.
        rig.layer->setSelectionHandleRects(QRectF(300, 200, 10, 30), std::nullopt);
        QVERIFY(rig.layer->_isGlobalPositionWithinActiveWordSelection({291, 210}));
        QVERIFY(!rig.layer->_isGlobalPositionWithinActiveWordSelection({289, 210}));
        rig.layer->_clearWordSelections();
        // This point lies inside the word's rectangle, which the rig still has, so the answer
        // depends on the selection and not just on the geometry.
        QVERIFY(!rig.layer->_isGlobalPositionWithinActiveWordSelection({120, 110}));
    }

    void prefetchAsksOncePerChapterInTheWindow()
    {
        WordLayerRig rig;
        WordStudyPrefetch &prefetch = rig.layer->prefetch();
        const PrefetchChapter one{.chapter = 1, .verses = {{1, "a"}, {2, "b"}}};
        const PrefetchChapter two{.chapter = 2, .verses = {{1, "c"}}};
        prefetch.prefetchWindow({one}, "genesis", "kjv");
        // The first request has no answer yet, and the same window still must not ask a second
        // time.
        prefetch.prefetchWindow({one}, "genesis", "kjv");
        QCOMPARE(rig.aligns.size(), 1);
        QCOMPARE(rig.aligns.constFirst().verses, QList<int>({1, 2}));
        rig.aligns[0].done({{1, {{"light|0", "H0216"}}}, {2, {}}});

        // Chapter 1 is still in the window and already answered, so only chapter 2 is asked for.
        prefetch.prefetchWindow({one, two}, "genesis", "kjv");
        QCOMPARE(rig.aligns.size(), 2);
        QCOMPARE(rig.aligns.constLast().chapter, 2);
        QVERIFY(prefetch.verseStrongMaps().contains("kjv|genesis|1|1"));
        QCOMPARE(prefetch.strongForVerseToken("genesis", 1, "light", 1, "kjv", 1), std::optional<QString>("H0216"));

        // Chapter 2 leaves the window before its answer comes.
        prefetch.prefetchWindow({one}, "genesis", "kjv");
        // A late answer for a chapter outside the window is thrown away: it leaves neither a verse
        // map nor a chapter key.
        rig.aligns[1].done({{1, {{"dark|0", "H2822"}}}});
        QVERIFY(!prefetch.verseStrongMaps().contains("kjv|genesis|2|1"));
        QVERIFY(!prefetch.alignedChapterKeys().contains("kjv|genesis|2"));

        // A new translation drops the maps of the old one and asks for the same chapter again. The
        // chapter key for web is already there although its request has had no answer.
        prefetch.prefetchWindow({one}, "genesis", "web");
        for (auto it = prefetch.verseStrongMaps().cbegin(); it != prefetch.verseStrongMaps().cend(); ++it)
            QVERIFY(!it.key().startsWith("kjv|genesis|1|"));
        QCOMPARE(prefetch.alignedChapterKeys(), QSet<QString>{"web|genesis|1"});
        QCOMPARE(rig.aligns.constLast().translation, QStringLiteral("web"));
        QVERIFY(!prefetch.latinTokenHasData("lux"));
        // Neither translation used here is the vulgate, so no Latin forms were asked for.
        QVERIFY(rig.latinAsked.isEmpty());
    }
};

LECTORIO_TEST(ReaderWordLayerTest)
#include "reader_word_layer_test.moc"
