/*
 * Drives a real original-text panel, and the functions that feed it, through Qt Test to check
 * which words light up, what the breakdown says and when the lexicon is asked. Many tests use a
 * rig that holds a tagged John, builds the panel and answers its lookups from a hash the test
 * fills first. A gate can hold those answers back, so a test acts while entries are pending and
 * then lets them land. Other tests build a panel or a breakdown by hand, to run without the tagged
 * pack or to feed in one token. Loading is asynchronous, so panel tests wait with QTRY macros or
 * turn the event loop before they read a result.
 */
#include "features/lexicon_text/presentation/widgets/lexicon_source_pills.h"
#include "features/reader_core/application/original_text/original_text_labels.h"
#include "features/reader_core/application/original_text/original_text_pieces.h"
#include "features/reader_core/original_text/original_text_rigs.h"
#include "features/verse_sheet/presentation/widgets/original_text/original_text_breakdown.h"
#include "features/verse_sheet/presentation/widgets/original_text/original_text_panel.h"
#include "features/verse_sheet/presentation/widgets/original_text/original_text_parts.h"
#include "features/verse_sheet/presentation/widgets/original_text/original_text_token_flow.h"
#include "services/asset_packs/asset_pack_changes.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/original_text/original_text_basis.h"
#include "services/bible/reader/reference_selection.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/cards/asset_pack_progress_card.h"
#include "shared/widgets/text/kit_text.h"
#include "support/fixture_assets.h"
#include "support/gate.h"
#include "support/held_pack_service.h"
#include "support/queued_work.h"
#include "support/temp_data_dir.h"
#include "support/test_registry.h"

#include <QTest>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Leaving out the number leaves the optional unset, which is not the same value as an empty
// string.
AlignedEnglishToken word(const QString &text, std::optional<QString> strong = std::nullopt)
{
    return {.text = text, .isWord = true, .strong = std::move(strong)};
}

// Spaces and punctuation are both gaps: gap(",") is the comma after a word, and a bare gap() is
// one space.
AlignedEnglishToken gap(const QString &text = QStringLiteral(" ")) { return {.text = text}; }

// The source serves as both id and label, so entries listed under one number need different
// sources to be told apart. The lemma is also built into the definition, so a distinct lemma such
// as λόγος3 shows which entry is on screen.
LexiconEntryRecord entryOf(const QString &source, const QString &lemma)
{
    LexiconEntryRecord entry;
    entry.sourceId = source;
    entry.sourceLabel = source;
    entry.lemma = lemma;
    entry.definition = QStringLiteral("definition of ") + lemma;
    return entry;
}

// Reads the pieces in flow order and keeps repeats, so a word lit twice is listed twice. Only the
// word part is taken: "loved" matches even when the piece carries a comma or full stop as its
// tail.
QStringList highlightedWords(const OriginalTextTokenFlow *flow)
{
    QStringList words;
    for (const OriginalTextFlowPiece &piece : flow->pieces())
        if (piece.highlighted)
            words.append(piece.word);
    return words;
}

// Returns the first piece whose word equals the text exactly, accents included, or -1 when there
// is none.
int pieceIndexOf(const OriginalTextTokenFlow *flow, const QString &text)
{
    for (qsizetype i = 0; i < flow->pieces().size(); ++i)
        if (flow->pieces().at(i).word == text)
            return int(i);
    return -1;
}

// The panel over the tagged John, asking a counted lexicon.
struct PanelRig {
    // Members are destroyed in reverse order, so the panel, declared after the pack and both
    // hashes, goes before the things its lookup reads.
    TaggedCorpusPack pack{{QStringLiteral("TAGNT_john.json")}};
    // Counts lookups by number. The count rises before the gate is awaited, so 1 means that the
    // question was asked, not that it was answered.
    QHash<QString, int> asked;
    // Read only after the gate has been passed. A number missing here answers with an empty list,
    // which is how a test gets the "No lexicon entry" text.
    QHash<QString, QList<LexiconEntryRecord>> entries;
    std::unique_ptr<OriginalTextPanel> panel;
    int expandCalls = 0;
    // Not owned. Null lets lookups answer without waiting; a test that wants them held sets it
    // before the panel can ask, because each lookup checks it as it runs.
    Gate *answers = nullptr;

    void open(int chapter, int verse, std::optional<OriginalTextSourceWord> sourceWord = std::nullopt,
              const QString &book = QStringLiteral("john"))
    {
        // The waiting form of build. Being loaded does not promise that the lexicon has answered,
        // so tests still wait for the breakdown's own text afterwards.
        build(chapter, verse, std::move(sourceWord), book, QSize(420, 900));
        QTRY_VERIFY_WITH_TIMEOUT(panel->isLoaded(), 10000);
    }

    // The panel shown at that size, still reading.
    void build(int chapter, int verse, std::optional<OriginalTextSourceWord> sourceWord, const QString &book, QSize size)
    {
        // The callbacks capture this rig by pointer, so the rig has to stay where it is for as
        // long as the panel lives.
        panel = std::make_unique<OriginalTextPanel>(
            OriginalTextPanelInputs{.bookId = book,
                                    .bookName = capRefBook(book),
                                    .chapter = chapter,
                                    .verse = verse,
                                    .translationId = QStringLiteral("kjv"),
                                    .sourceWord = sourceWord,
                                    .toggleExpanded = [this] { ++expandCalls; },
                                    .lookup = [this](QString strong) -> QCoro::Task<QList<LexiconEntryRecord>> {
                                        // The number is taken by value so that it lives in the
                                        // coroutine's frame across the wait below. The captured
                                        // pointer lives in the lambda object instead, which
                                        // therefore must outlast a lookup parked at the gate.
                                        ++asked[strong];
                                        if (answers)
                                            co_await answers->passed();
                                        co_return entries.value(strong);
                                    },
                                    .text = &BibleJsonService::instance()});
        // Sized before it is shown, so the first visible layout already has the size the test
        // asked for.
        panel->resize(size);
        panel->show();
    }
};

// The verses and the cards around them, where they stand in the panel.
QHash<QWidget *, QRect> versePlaces(OriginalTextPanel &panel)
{
    // Stays empty while neither verse is visible, and callers read that as "the verses are not up
    // yet". Each rectangle is mapped into the panel's coordinates, so a shift of any widget
    // between the verse and the panel shows up too. Two verses sharing a parent just insert the
    // same key twice.
    QHash<QWidget *, QRect> places;
    for (QWidget *verse : {static_cast<QWidget *>(panel.englishVerse()), static_cast<QWidget *>(panel.originalVerse())})
        if (verse && verse->isVisible())
            for (QWidget *shown : {verse, verse->parentWidget()})
                places.insert(shown, QRect(shown->mapTo(&panel, QPoint()), shown->size()));
    return places;
}

// What moved of the verses shown before, from where to where; empty when none did.
QString verseMoved(OriginalTextPanel &panel, const QList<QPointer<QWidget>> &shown, const QHash<QWidget *, QRect> &was)
{
    // Stops at the first difference. The list and the rectangles must come from the same
    // versePlaces call, since a widget unknown to the hash would be compared with an empty
    // rectangle.
    for (const QPointer<QWidget> &widget : shown) {
        // A QPointer turns null when its widget is deleted, so a verse that was rebuilt in the
        // same spot still counts as replaced.
        if (!widget || !widget->isVisible())
            return QStringLiteral("a verse shown before was replaced or hidden");
        const QRect before = was.value(widget.data());
        // Position and size are both compared exactly: a card that stays put but grows from
        // 400x120 to 400x121 is reported as moved.
        const QRect now(widget->mapTo(&panel, QPoint()), widget->size());
        if (now != before)
            return QStringLiteral("%1 moved from %2,%3 %4x%5 to %6,%7 %8x%9")
                .arg(QString::fromLatin1(widget->metaObject()->className()))
                .arg(before.x()).arg(before.y()).arg(before.width()).arg(before.height())
                .arg(now.x()).arg(now.y()).arg(now.width()).arg(now.height());
    }
    return {};
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot named without that ending. The tests share no members: each builds its own rig,
// panel or alignment on the stack, so a new test can be added without regard to what others leave
// in this object.
class OriginalTextPanelTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void englishWordsCarryTheirPunctuation()
    {
        OriginalTextAlignment alignment;
        // Seven tokens, numbered 0 to 6, fold into three pieces: punctuation becomes the tail of
        // the word before it, and a space becomes that word's spaceAfter.
        alignment.english = {word("God", "G2316"), gap(), word("so", "G3779"), gap(","), gap(), word("loved", "G0025"),
                             gap(".")};
        // The selected number lights "so", while the list in the last argument only dots its
        // words. The two marks are independent, which is why "loved" comes out dotted but not
        // highlighted.
        const QList<OriginalTextFlowPiece> pieces = englishFlowPieces(alignment, std::nullopt, QStringLiteral("G3779"),
                                                                      {QStringLiteral("G0025")});
        QCOMPARE(pieces.size(), 3);
        QCOMPARE(pieces.at(1).word, QStringLiteral("so"));
        QCOMPARE(pieces.at(1).tail, QStringLiteral(","));
        QVERIFY(pieces.at(1).highlighted);
        QVERIFY(pieces.at(1).spaceAfter);
        QCOMPARE(pieces.at(2).tail, QStringLiteral("."));
        QVERIFY(pieces.at(2).dotted && !pieces.at(2).highlighted);
        // The tap index counts tokens, not pieces. "loved" is piece 2 but token 5, and a tap has
        // to lead back to the token.
        QCOMPARE(pieces.at(2).tapIndex, 5);

        // The comma is in the word's tap target but outside its highlighted box.
        OriginalTextTokenFlow flow(pieces, kitFont(17), 1.65, Qt::LeftToRight, {});
        // The piece and word rectangles come from the layout, so the flow is given a width before
        // they are read.
        flow.resize(400, 100);
        QVERIFY(flow.pieceRect(1).width() > flow.wordRect(1).width());
        QCOMPARE(flow.pieceRect(1).left(), flow.wordRect(1).left());
    }

    void maqafBoundHebrewTouchesTheNextWord()
    {
        OriginalTextAlignment alignment;
        alignment.isHebrew = true;
        // Only the first word is bound to its neighbour. It gains the maqaf and loses its space,
        // the second keeps its space, and the third has none because nothing follows it. The third
        // also has an empty number, for the highlight check at the end.
        alignment.original = {{.surface = QStringLiteral("כָּל"), .strong = QStringLiteral("H3605"), .joinsNext = true},
                              {.surface = QStringLiteral("הָאָרֶץ"), .strong = QStringLiteral("H0776")},
                              {.surface = QStringLiteral("וְ"), .strong = QString()}};
        const QList<OriginalTextFlowPiece> pieces = originalFlowPieces(alignment, std::nullopt, QString());
        QCOMPARE(pieces.at(0).word, QStringLiteral("כָּל") + kHebrewMaqaf);
        QVERIFY(!pieces.at(0).spaceAfter);
        QVERIFY(pieces.at(1).spaceAfter);
        QVERIFY(!pieces.at(2).spaceAfter);
        // An empty selected number lights nothing, not the untagged word.
        QVERIFY(std::ranges::none_of(pieces, &OriginalTextFlowPiece::highlighted));
    }

    void basisNotesNameTheirWitnesses_data()
    {
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<bool>("departs");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("key");
        // The title depends only on the kind of note: one wording when the translation departs
        // from its usual text, another when other manuscripts merely vary.
        const QString departsTitle = QStringLiteral("The BSB follows a different manuscript here");
        const QString variantTitle = QStringLiteral("Other manuscripts read differently here");
        // Both witnesses are found inside running text, and their names are joined with a middle
        // dot.
        QTest::newRow("LXX and DSS") << QStringList{"departs:cf. LXX and DSS"} << true << departsTitle
                                     << "LXX Septuagint · DSS Dead Sea Scrolls";
        // An abbreviation has to match as a whole word. "MTS" begins with "MT" but must not be
        // explained as the Masoretic Text, so the key stays empty.
        QTest::newRow("MTS is not MT") << QStringList{"variant:MTS reads so"} << false << variantTitle << "";
        // The notes name SP first and MT second, yet MT leads the key: the order comes from the
        // table of witnesses, not from the notes.
        QTest::newRow("in table order") << QStringList{"variant:SP", "variant:MT has"} << false << variantTitle
                                        << "MT Masoretic Text · SP Samaritan Pentateuch";
    }
    void basisNotesNameTheirWitnesses()
    {
        QFETCH(QStringList, notes);
        QFETCH(bool, departs);
        QFETCH(QString, title);
        QFETCH(QString, key);
        QList<TextBasisNote> parsed;
        // The text before the first colon picks the kind and the rest is the note, so "departs:cf.
        // LXX and DSS" becomes a departing note reading "cf. LXX and DSS". Any other prefix counts
        // as a variant.
        for (const QString &note : notes)
            parsed.append({.kind = note.startsWith("departs") ? TextBasisKind::departs : TextBasisKind::variant,
                           .note = note.section(':', 1)});
        QCOMPARE(basisNotesDepart(parsed), departs);
        QCOMPARE(basisNoteTitle(parsed), title);
        QCOMPARE(basisWitnessKey(parsed), key);
    }

    void italicSpansKeepOtherTags()
    {
        // Only the i tags are consumed. The b tags stay in the text as written, an italic run may
        // cross a line break, and no empty span follows the closing tag at the end.
        const QList<LexiconTextSpan> spans = italicSpans(QStringLiteral("Or <i>so</i> and <b>x</b> <i>a\nb</i>"));
        QCOMPARE(spans, (QList<LexiconTextSpan>{{.text = "Or "},
                                                {.text = "so", .italic = true},
                                                {.text = " and <b>x</b> "},
                                                {.text = "a\nb", .italic = true}}));
    }

    void theSourceWordSeedsAndTapsLightBothSides()
    {
        PanelRig rig;
        // Filled before the panel opens, because a source word makes the panel ask for its number
        // without any tap.
        rig.entries.insert(QStringLiteral("G0025"), {entryOf("Strong", "ἀγαπάω")});
        // The 0 is a zero-based occurrence: the first "loved" in the verse.
        rig.open(3, 16, OriginalTextSourceWord{QStringLiteral("loved"), 0});
        OriginalTextPanel &panel = *rig.panel;
        QVERIFY(panel.message().isEmpty());
        QCOMPARE(panel.selectedStrong(), std::optional<QString>(QStringLiteral("G0025")));
        QCOMPARE(highlightedWords(panel.englishVerse()), QStringList{"loved"});
        QCOMPARE(highlightedWords(panel.originalVerse()), QStringList{"ἠγάπησεν"});
        QTRY_VERIFY(panel.breakdown()->findChild<OriginalTextLexiconCard *>());
        QTRY_VERIFY(panel.breakdown()->shownTexts().contains("ἀγαπάω"));
        QCOMPARE(rig.asked.value("G0025"), 1);
        // Seeding the selection is not a tap, so the sheet must not have been asked to expand yet.
        QCOMPARE(rig.expandCalls, 0);

        // A tap on the Greek article lights every word of its number and expands the sheet once.
        panel.tapOriginal(pieceIndexOf(panel.originalVerse(), "τὸν"));
        QCOMPARE(panel.selectedStrong(), std::optional<QString>(QStringLiteral("G3588")));
        // Highlighting goes by number, not by spelling: ὁ and τὸν are different forms that share
        // G3588, so tapping one lights both.
        QCOMPARE(highlightedWords(panel.originalVerse()), (QStringList{"ὁ", "τὸν"}));
        QCOMPARE(rig.expandCalls, 1);
        // The rig has no entries under G3588, so its lookup returns an empty list and the
        // breakdown names the number it could not find.
        QTRY_VERIFY(panel.breakdown()->shownTexts().contains(
            QStringLiteral("No lexicon entry for G3588 on this device.")));
    }

    void theThirdOccurrenceSeedsTheThirdMatch()
    {
        PanelRig rig;
        // Occurrences count from zero, so 2 asks for the third "Word" in the verse.
        rig.open(1, 1, OriginalTextSourceWord{QStringLiteral("Word"), 2});
        const OriginalTextAlignment &alignment = *rig.panel->alignment();
        // englishFor lists the positions of the English tokens with that number, and its element 2
        // is the third. All three share G3056, so comparing the selected number alone could not
        // tell which of them was seeded.
        QCOMPARE(rig.panel->englishIndex(), std::optional<qsizetype>(alignment.englishFor("G3056").at(2)));
    }

    void anUntaggedWordHasNoOriginal()
    {
        PanelRig rig;
        rig.open(1, 1);
        OriginalTextPanel &panel = *rig.panel;
        QVERIFY(panel.breakdown()->shownTexts().contains("Tap a word above to see its breakdown."));
        // "the" before "Word" carries no number in the fixture's map.
        qsizetype untagged = -1;
        // There is no break, so the last word without a number is the one used. An unset number
        // and an empty one are treated alike.
        for (qsizetype i = 0; i < panel.alignment()->english.size(); ++i)
            if (panel.alignment()->english.at(i).isWord && !panel.alignment()->english.at(i).strong.value_or("").size())
                untagged = i;
        // Guards the fixture: with no untagged word the index would still be -1 and the tap below
        // would mean nothing.
        QVERIFY(untagged >= 0);
        panel.tapEnglish(untagged);
        QCOMPARE(panel.selectedStrong(), std::nullopt);
        const QString expected = QStringLiteral("No original-language word behind “") + panel.alignment()->english.at(untagged).text
                                 + QStringLiteral("” — a supplied word, an article, or a seam between verses.");
        QVERIFY(panel.breakdown()->shownTexts().contains(expected));
        QVERIFY(!panel.breakdown()->findChild<OriginalTextLexiconCard *>());
    }

    void aTokenWithoutNumberShowsNoLexiconCard()
    {
        PanelRig rig;
        rig.open(1, 1);
        OriginalTextPanel &panel = *rig.panel;
        // The second "ὁ" has no number.
        panel.tapOriginal(6);
        // A token can be shown in the breakdown while no number is selected, so the two have to be
        // checked separately.
        QCOMPARE(panel.selectedStrong(), std::nullopt);
        QVERIFY(panel.breakdown()->shownTexts().contains(QStringLiteral("ὁ")));
        QVERIFY(!panel.breakdown()->findChild<OriginalTextLexiconCard *>());
        // The panel opened without a source word, so an empty count shows that this tap started no
        // lookup at all.
        QVERIFY(rig.asked.isEmpty());
    }

    void aTokenWithoutNumberStillShowsItsWord()
    {
        // Handed to the breakdown by address, so it is declared first and outlives it.
        const OriginalTextEntries none{.strong = QString(), .entries = QList<LexiconEntryRecord>()};
        OriginalTextBreakdown breakdown({.token = AlignedOriginalToken{.surface = "ὁ", .strong = "", .morph = "T-NSM",
                                                                       .gloss = "the", .translit = "ho"},
                                         .englishWord = QStringLiteral("the"),
                                         .script = originalTextScriptStyle(nullptr, false),
                                         .entries = &none});
        const QStringList shown = breakdown.shownTexts();
        // A failure prints all the texts shown, joined with bars, so the missing line can be
        // compared with what appeared.
        for (const QString &line : {QStringLiteral("ὁ"), QStringLiteral("ho"), QStringLiteral("→ the")})
            QVERIFY2(shown.contains(line), qPrintable(shown.join('|')));
        // Found by object name and checked only for having text, so the wording of the parsed form
        // can change without breaking this test.
        const KitText *parse = breakdown.findChild<KitText *>(QStringLiteral("OriginalTextParseLine"));
        QVERIFY(parse && !parse->text().isEmpty());
        QVERIFY(!breakdown.findChild<OriginalTextLexiconCard *>());
    }

    void theSameNumberKeepsItsEntriesAndPill()
    {
        PanelRig rig;
        // G3056 gets three sources and G1722 only two, so a choice of the third source is valid
        // for one and out of range for the other.
        rig.entries.insert(QStringLiteral("G3056"),
                           {entryOf("one", "λόγος1"), entryOf("two", "λόγος2"), entryOf("three", "λόγος3")});
        rig.entries.insert(QStringLiteral("G1722"), {entryOf("one", "ἐν1"), entryOf("two", "ἐν2")});
        rig.open(1, 1);
        OriginalTextPanel &panel = *rig.panel;
        panel.tapOriginal(4);
        // The pills appear with the entries, so this wait makes sure there are sources to choose
        // from before one is selected.
        QTRY_VERIFY(panel.breakdown()->findChild<LexiconSourcePills *>());
        // Sources count from zero, so 2 picks λόγος3.
        panel.selectSource(2);
        QVERIFY(panel.breakdown()->shownTexts().contains("λόγος3"));
        panel.tapOriginal(7);
        QTRY_VERIFY(panel.breakdown()->shownTexts().contains("λόγος3"));
        // Tokens 4 and 7 share G3056. The second tap keeps both the chosen source and the entries
        // already fetched, so the count stays at 1.
        QCOMPARE(rig.asked.value("G3056"), 1);
        panel.tapOriginal(0);
        // The remembered choice of index 2 does not fit G1722's two entries, so its first entry is
        // shown instead.
        QTRY_VERIFY(panel.breakdown()->shownTexts().contains("ἐν1"));
        // The gloss of the first token.
        QVERIFY(panel.breakdown()->shownTexts().contains(QStringLiteral("→ In")));
    }

    // A word pressed while the last word's entries are on their way is still
    // tapped when the finger lifts after they arrive.
    void aTapSurvivesTheEntriesArriving()
    {
        PanelRig rig;
        Gate answers;
        rig.answers = &answers;
        rig.entries.insert(QStringLiteral("G3056"), {entryOf("one", "λόγος1")});
        rig.open(1, 1);
        OriginalTextPanel &panel = *rig.panel;
        panel.tapOriginal(4);
        // The selection changes at once, while the lookup is still held at the gate; only the
        // entries are late.
        QCOMPARE(panel.selectedStrong(), std::optional<QString>(QStringLiteral("G3056")));
        OriginalTextTokenFlow *greek = panel.originalVerse();
        QWindow *window = panel.windowHandle();
        // Mouse events go to the window, so the middle of the first Greek word is mapped from the
        // verse into the panel's coordinates.
        const QPoint at = greek->mapTo(&panel, greek->wordRect(0).center().toPoint());
        // Press and release use the same point with the entries landing in between. If the verse
        // were rebuilt or shifted meanwhile, the release would not finish a tap on the word that
        // took the press, and G1722 would not be selected.
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        answers.open();
        QTRY_VERIFY(panel.breakdown()->shownTexts().contains("λόγος1"));
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        QCOMPARE(panel.selectedStrong(), std::optional<QString>(QStringLiteral("G1722")));
        QCOMPARE(highlightedWords(panel.originalVerse()), QStringList{"Ἐν"});
    }

    // A control the breakdown offers while a word's entries are on their way is
    // the one a press still reaches once they arrive: the breakdown is not
    // replaced under a finger.
    void theBreakdownsControlsOutliveTheEntriesArriving()
    {
        PanelRig rig;
        Gate answers;
        rig.answers = &answers;
        rig.entries.insert(QStringLiteral("G3056"), {entryOf("one", "λόγος1")});
        rig.open(1, 1);
        OriginalTextPanel &panel = *rig.panel;
        panel.tapOriginal(4);
        // Gives the panel a turn to show the tapped word's breakdown, so the controls collected
        // next are those offered during loading.
        QCoreApplication::processEvents();
        QList<QPointer<QWidget>> offered;
        // Whatever accepts focus or tracks hovering counts as a control; plain labels may be
        // rebuilt freely.
        for (QWidget *control : panel.breakdown()->findChildren<QWidget *>())
            if (control->focusPolicy() != Qt::NoFocus || control->testAttribute(Qt::WA_Hover))
                offered.append(control);
        answers.open();
        QTRY_VERIFY(panel.breakdown()->shownTexts().contains("λόγος1"));
        // The pointer is null if the control was deleted, and the ancestor check also catches one
        // that survived but was taken out of the breakdown.
        for (const QPointer<QWidget> &control : offered)
            QVERIFY2(control && panel.breakdown()->isAncestorOf(control),
                     "a control shown while the entries loaded was replaced when they arrived");
    }

    // The word's lexicon entries land after the verses show, the word the sheet
    // opened on or one tapped: from the turn the verses show, nothing of them
    // moves or changes size, turn by turn, until well after the entries are in
    // (the panel scrolls, so a breakdown that grows below cannot squeeze them).
    void theVersesStayAsTheEntriesLand_data()
    {
        QTest::addColumn<bool>("tapped");
        QTest::newRow("the word it opens on") << false;
        QTest::newRow("a tapped word") << true;
    }
    void theVersesStayAsTheEntriesLand()
    {
        QFETCH(bool, tapped);
        PanelRig rig;
        Gate answers;
        rig.answers = &answers;
        rig.entries.insert(QStringLiteral("G0025"), {entryOf("one", "ἀγαπάω1"), entryOf("two", "ἀγαπάω2")});
        std::optional<OriginalTextSourceWord> opensOn;
        if (!tapped)
            opensOn = OriginalTextSourceWord{QStringLiteral("loved"), 0};
        // build rather than open: a panel seeded with a word may hold its verses back until the
        // gate opens, so waiting here for it to load could time out.
        rig.build(3, 16, opensOn, QStringLiteral("john"), QSize(420, 420));
        OriginalTextPanel &panel = *rig.panel;
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        if (tapped) {
            QTRY_VERIFY_WITH_TIMEOUT(panel.isLoaded() && panel.englishVerse(), 10000);
            panel.tapEnglish(OriginalTextLabels::indexOfWord(*panel.alignment(), QStringLiteral("loved"), 0).value());
        }
        // A count of 1 shows that the lookup has started. Since the gate is still closed, it is
        // now held there and nothing can land early.
        QTRY_VERIFY_WITH_TIMEOUT(rig.asked.value(QStringLiteral("G0025")) == 1, 10000);
        // Lets pending layout work finish, so the rectangles recorded next are settled ones and
        // not a passing state.
        drainQueuedWork();
        QList<QPointer<QWidget>> shown;
        QHash<QWidget *, QRect> places = versePlaces(panel);
        for (QWidget *widget : places.keys())
            shown.append(widget);
        // Stays null when no verse is showing yet, which switches off the last check, as there is
        // no earlier breakdown to compare with.
        const QPointer<OriginalTextBreakdown> shownBreakdown = places.isEmpty() ? nullptr : panel.breakdown();

        answers.open();
        const auto landed = [&panel] {
            return panel.breakdown() && panel.breakdown()->shownTexts().contains(QStringLiteral("ἀγαπάω1"));
        };
        int after = 0;
        // Allows up to 2000 turns for the entries to land, then stops at 20 turns counted from the
        // one where they did, so a late relayout is still seen. Leaving the loop proves nothing by
        // itself, hence the check on landed() after it.
        for (int turn = 0; turn < 2000 && after < 20; ++turn) {
            QCoreApplication::processEvents();
            if (shown.isEmpty() && panel.englishVerse()) {
                // First shown now: the word the sheet opened on is shown whole with them.
                QVERIFY2(landed(), "the verses showed before the word they opened on had its entries");
                // The new page has come to rest.
                drainQueuedWork();
                // For a seeded word the baseline is taken only now, when the verses first appear.
                places = versePlaces(panel);
                for (QWidget *widget : places.keys())
                    shown.append(widget);
            }
            // Compared on each turn, not just at the end, so a verse that jumps and comes back
            // within a few turns still fails.
            const QString moved = verseMoved(panel, shown, places);
            QVERIFY2(moved.isEmpty(), qPrintable(QStringLiteral("turn %1: %2").arg(turn).arg(moved)));
            if (landed())
                ++after;
        }
        QVERIFY(landed());
        // Without a recorded verse the comparisons above would have passed with nothing to
        // compare.
        QVERIFY(!shown.isEmpty());
        // The breakdown the sheet opened with is the one it keeps.
        if (!tapped && shownBreakdown)
            QVERIFY2(shownBreakdown == panel.breakdown(), "the breakdown shown with the verses was replaced");
    }

    // Without the tagged text, the download offer is chosen once the store has
    // read the device's packs: while the read is held the panel still shows its
    // ring, or a card that keeps its size once the read lands.
    void theDownloadOfferWaitsForThePackRead()
    {
        const FixtureAssets withoutTaggedText({QStringLiteral("tagged_text")});
        TempDataDir nothingInstalled;
        // Drops text that earlier tests loaded, which could otherwise serve this verse although
        // the tagged text is gone.
        resetOriginalTextCaches();
        Gate gate;
        // Counts the pack reads now held at the gate: up before the wait, down after it. The gate
        // and this counter are captured by reference, so both are declared before the store that
        // uses them.
        int waiting = 0;
        AssetPackStore store(std::make_shared<HeldPackService>([&gate, &waiting]() -> QCoro::Task<> {
            ++waiting;
            co_await gate.passed();
            --waiting;
        }));
        OriginalTextPanel panel({.bookId = QStringLiteral("john"),
                                 .bookName = QStringLiteral("John"),
                                 .chapter = 3,
                                 .verse = 16,
                                 .translationId = QStringLiteral("kjv"),
                                 .packs = &store,
                                 .text = &BibleJsonService::instance()});
        panel.resize(420, 700);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QTRY_VERIFY_WITH_TIMEOUT(waiting > 0, 10000);
        drainQueuedWork();
        // Extra turns with the read still held, to give a card that is offered too early the
        // chance to appear before the state is recorded.
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents();
        // Recorded before the gate opens, because afterwards the panel is loaded either way.
        const bool stillReading = !panel.isLoaded();
        // Gives an empty rectangle when the card is missing or hidden, so "no card" can be
        // compared like any other size and place.
        const auto offerRect = [&panel] {
            auto *offer = panel.findChild<AssetPackProgressCard *>(QStringLiteral("OriginalTextDownload"));
            return offer && offer->isVisible() ? QRect(offer->mapTo(&panel, QPoint()), offer->size()) : QRect();
        };
        const QRect held = offerRect();

        gate.open();
        QTRY_VERIFY_WITH_TIMEOUT(store.loaded() && panel.isLoaded(), 10000);
        drainQueuedWork();
        QVERIFY(panel.offersDownload());
        const QRect read = offerRect();
        QVERIFY2(read.isValid(), "no download card shows once the packs are read");
        // Passes if the panel was still reading during the hold. If it had already loaded, the
        // card must match exactly: one that went from 380x90 to 380x140 fails, and so does one
        // that was not there before, reported as 0x0.
        QVERIFY2(stillReading || held == read,
                 qPrintable(QStringLiteral("the download card went from %1x%2 to %3x%4 once the packs were read")
                                .arg(held.width()).arg(held.height()).arg(read.width()).arg(read.height())));
    }

    void theGlossLine_data()
    {
        QTest::addColumn<QString>("gloss");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("shown");
        // A gloss that is only a bracketed note counts as untranslated, and the English word is
        // not used in its place although there is one.
        QTest::newRow("only a note") << "<obj.>" << "loved" << "→ not rendered in English";
        // An empty gloss, unlike a note, falls back to the English word or words passed in.
        QTest::newRow("empty takes the English") << "" << "so loved" << "→ so loved";
        // A real gloss wins over the English, so "love" is shown and not "loved".
        QTest::newRow("its own") << "love" << "loved" << "→ love";
    }
    void theGlossLine()
    {
        QFETCH(QString, gloss);
        QFETCH(QString, english);
        QFETCH(QString, shown);
        const OriginalTextEntries none{.strong = "G0025", .entries = QList<LexiconEntryRecord>()};
        OriginalTextBreakdown breakdown({.token = AlignedOriginalToken{.surface = "ἠγάπησεν", .strong = "G0025", .gloss = gloss},
                                         .englishWord = english,
                                         .script = originalTextScriptStyle(nullptr, false),
                                         .entries = &none});
        QVERIFY2(breakdown.shownTexts().contains(shown), qPrintable(breakdown.shownTexts().join('|')));
    }

    // Without the tagged text the panel says it is not downloaded and offers
    // the download; once installed, the verse is read again.
    void aVerseWithoutTheTaggedTextOffersItsDownload()
    {
        const FixtureAssets withoutTaggedText({QStringLiteral("tagged_text")});
        TempDataDir nothingInstalled;
        resetOriginalTextCaches();
        AssetPackStore store;
        OriginalTextPanel panel({.bookId = QStringLiteral("john"),
                                 .bookName = QStringLiteral("John"),
                                 .chapter = 3,
                                 .verse = 16,
                                 .translationId = QStringLiteral("kjv"),
                                 .packs = &store,
                                 .text = &BibleJsonService::instance()});
        // This panel is never shown, so loading must not depend on its being visible.
        QTRY_VERIFY(panel.isLoaded());
        QVERIFY(panel.offersDownload());
        QCOMPARE(panel.message(), QStringLiteral("Download it to read this verse word by word in the original language."));
        QVERIFY(panel.findChild<AssetPackProgressCard *>(QStringLiteral("OriginalTextDownload")));

        // The pack has to be in place before the change is announced on the next line, since the
        // announcement is what sets off the new read.
        const TaggedCorpusPack downloaded{{QStringLiteral("TAGNT_john.json")}};
        AssetPackChanges::instance().notifyListeners();
        // No English verse exists while the download is on offer, so its appearance marks the end
        // of the second read.
        QTRY_VERIFY(panel.englishVerse());
        QVERIFY(!panel.offersDownload());
        QVERIFY(panel.message().isEmpty());
    }

    // The hint over the original words promises only what a tap there can light.
    void theTapHintSaysWhatATapLights_data()
    {
        QTest::addColumn<bool>("untagged");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<bool>("englishNumbered");
        QTest::addColumn<QString>("hint");
        // Each row sets three independent facts: whether the original is flagged as untagged,
        // whether its one word shares the English number, and whether the English word has a
        // number at all.
        QTest::newRow("both sides tagged") << false << true << true
                                           << "Tap either the English or the original word — each highlights its match "
                                              "on the other side and shows the breakdown below.";
        // Untagged text can still hold a linked word, so the flag and the link are both needed to
        // choose this wording.
        QTest::newRow("untagged Greek, a word linked by its form")
            << true << true << true
            << "Tap an English word to see the Greek word behind it below. The Greek here is not tagged word by word, "
               "so "
               "only a word standing in its dictionary form lights up its English.";
        QTest::newRow("untagged Greek, nothing linked") << true << false << true
                                                        << "Tap an English word to see the Greek word behind it below. "
                                                           "The Greek here is not tagged word by word, so "
                                                           "its words light up no English.";
        // Here the original word has its number but the English has none, so a tap could light
        // nothing and the hint offers none.
        QTest::newRow("no English number")
            << false << true << false << "No English word of this verse is tied to its Greek word here.";
    }
    void theTapHintSaysWhatATapLights()
    {
        QFETCH(bool, untagged);
        QFETCH(bool, linked);
        QFETCH(bool, englishNumbered);
        QFETCH(QString, hint);
        OriginalTextAlignment alignment;
        alignment.untagged = untagged;
        // One word on each side is enough: with both flags on they share G0025, and switching one
        // off removes the number from that side alone.
        alignment.english = {word("loved", englishNumbered ? std::optional(QStringLiteral("G0025")) : std::nullopt)};
        alignment.original = {AlignedOriginalToken{.surface = QStringLiteral("ἠγάπησεν"),
                                                   .strong = linked ? QStringLiteral("G0025") : QString()}};
        QCOMPARE(OriginalTextLabels::tapHint(alignment), hint);
    }

    // Over the built-in Greek, which carries no numbers, the panel does not promise matches.
    void theBuiltInGreekPromisesNoMatch()
    {
        // No tagged pack is created in this test, and the reset keeps numbers read by an earlier
        // one from standing in for the built-in text.
        resetOriginalTextCaches();
        OriginalTextPanel panel({.bookId = QStringLiteral("john"),
                                 .bookName = QStringLiteral("John"),
                                 .chapter = 1,
                                 .verse = 1,
                                 .translationId = QStringLiteral("kjv"),
                                 .text = &BibleJsonService::instance()});
        QTRY_VERIFY_WITH_TIMEOUT(panel.englishVerse(), 10000);
        const KitText *hint = panel.findChild<KitText *>(QStringLiteral("OriginalTextTapHint"));
        QVERIFY(hint);
        QVERIFY2(!hint->text().contains(QStringLiteral("its match on the other side")), qPrintable(hint->text()));
        // Only the opening is checked, because both hints for untagged Greek begin this way and
        // differ later on.
        QVERIFY(hint->text().startsWith(QStringLiteral("Tap an English word")));
    }

    void aVerseWithoutOriginalSaysSo()
    {
        // John is in the tagged text, its 3:17 is not.
        PanelRig rig;
        // A missing verse still ends in the loaded state, so the wait inside open succeeds and the
        // message can be read.
        rig.open(3, 17);
        QCOMPARE(rig.panel->message(),
                 QStringLiteral("This verse is not in the original-language text behind this translation."));
        // The message takes the place of the verses: no English flow is built, not even for the
        // translation's own words.
        QVERIFY(!rig.panel->englishVerse());
    }

    // A downloaded pack without the book said the verse was missing from the original.
    void aBookTheTaggedTextLacksSaysSo()
    {
        // The order matters: the usual tagged text is taken away and the caches dropped before the
        // rig brings its own pack. That leaves a device which has John but not Genesis, a
        // different case from having no tagged text at all.
        const FixtureAssets withoutTaggedText({QStringLiteral("tagged_text")});
        resetOriginalTextCaches();
        PanelRig rig;
        rig.open(1, 1, std::nullopt, QStringLiteral("genesis"));
        QCOMPARE(rig.panel->message(),
                 QStringLiteral("The tagged Greek and Hebrew text on this device has no Genesis. The server offers none for it yet."));
        // The tagged text is already present and lacks only this book, so the panel explains that
        // instead of offering a download.
        QVERIFY(!rig.panel->offersDownload());
    }
};

// The include after this line brings in the meta-object code for the class above, which is needed
// because a Q_OBJECT class is defined in a source file and not in a header.
LECTORIO_TEST(OriginalTextPanelTest)
#include "original_text_panel_test.moc"
