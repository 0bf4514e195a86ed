// The summary of an entry: its read view with contents and embeds, the
// switch into the note editor and back, the lists of citations, words and
// topics, and the recording's play bar.

#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/journal/application/journal_audio_service.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/presentation/widgets/journal_audio_play_bar.h"
#include "features/journal/presentation/widgets/journal_cited_rows.h"
#include "features/journal/presentation/widgets/journal_cited_sections.h"
#include "features/journal/presentation/widgets/journal_reader_scroll.h"
#include "features/journal/presentation/widgets/journal_summary_panel.h"
#include "services/study/bible_study_store.h"
#include "services/study/notes/note_document.h"
#include "features/study/presentation/widgets/note_text_edit.h"
#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/controls/scrub_slider.h"
#include "shared/widgets/navigation/contents/letter_index_views.h"
#include "shared/widgets/navigation/contents/letter_quick_scroller.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "journal_test_backend.h"
#include "support/booted_window.h"
#include "support/fake_audio_queue_player.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The ref defaults to an empty object, which suits an embed that points to no passage, such as the
// image in the contents test.
NoteBlock summaryEmbed(NoteEmbedSource source, const QString &label, Json ref = Json::object())
{
    NoteBlock block;
    block.isEmbed = true;
    block.source = source;
    block.label = label;
    block.ref = std::move(ref);
    return block;
}

// A bold line reads as a heading.
NoteBlock summaryHeading(const QString &text)
{
    NoteBlock block = NoteBlock::textBlock(text);
    // The bold attribute covers the text alone; the line break that ends the line is an insert of
    // its own without attributes.
    block.ops = Json::array({Json{{"insert", text.toStdString()}, {"attributes", {{"bold", true}}}}, Json{{"insert", "\n"}}});
    return block;
}

QString summaryDocument(QList<NoteBlock> blocks) { return NoteDocument{std::move(blocks)}.encode(); }

// Keeps the order of the reader's anchors, so a comparison with these labels also checks the order
// of the contents.
QStringList anchorLabels(const JournalReaderScroll *reader)
{
    QStringList labels;
    for (const LetterAnchorRef &anchor : reader->anchors())
        labels.append(anchor.label);
    return labels;
}

// findChildren searches the whole tree below the section, so the parent check limits the result to
// the section's own rows. Hidden rows are left out, which makes this what a reader would see.
template <typename Row> QList<JournalRowTexts> rowTexts(QWidget &section)
{
    QList<JournalRowTexts> texts;
    for (Row *row : section.findChildren<Row *>())
        if (!row->isHidden() && row->parent() == &section)
            texts.append(row->texts());
    return texts;
}

// Like rowTexts but returns the widgets and includes hidden ones. The section still owns them, so
// the tests fetch them only after the rows have settled.
template <typename Row> QList<Row *> rowsOf(QWidget &section)
{
    QList<Row *> rows;
    for (Row *row : section.findChildren<Row *>())
        if (row->parent() == &section)
            rows.append(row);
    return rows;
}

// A step a test lets go of: awaiting it waits until `release`.
class SummaryGate final : public QObject {
    Q_OBJECT
public:
    // The flag is tested first because a signal sent before anyone waits is lost: without it, a
    // wait that starts after release would never end.
    QCoro::Task<> wait()
    {
        if (!released)
            co_await qCoro(this, &SummaryGate::opened);
    }
    void release()
    {
        // Set before the signal, so that code resumed by it, or a wait begun during it, already
        // finds the gate open.
        released = true;
        Q_EMIT opened();
    }
    // Public so that a test can set it back to false and hold up the next step as well.
    bool released = false;

Q_SIGNALS:
    void opened();
};

// The surroundings of a summary panel: preferences, backend, journal store, player and a window on
// screen. Members are built in the order they are declared, which matters because the player takes
// the store inside prefs, the path of artwork and the object behind fake. The panels keep pointers
// and a callback into this object, so it must stay where it is and outlive them.
struct SummaryRig {
    SummaryRig()
    {
        // All members are built by now, so here the journal store exists before the sign-in,
        // unlike in tests that load a store after it.
        backend.signIn(QStringLiteral("summary@example.org"));
        window.resize(900, 800);
        // A layout made with a widget as its parent installs itself there and is owned by it, so
        // the pointer need not be kept.
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        // Shown at a fixed size, because the scrolling and tapping tests need widgets that are
        // visible and laid out.
        window.show();
    }
    // Deletes the panels while the window, the player and the stores they point to are all still
    // alive.
    ~SummaryRig() { qDeleteAll(window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)); }
    // Each panel's entry under an id of its own.
    JournalSummaryPanel *panel(JournalEntry entry, bool hasAudio = false)
    {
        // Replaces whatever id the caller gave: the first panel of a rig gets journal-1, the next
        // journal-2. Tests that look an entry up later rely on this numbering.
        entry.id = QStringLiteral("journal-%1").arg(++panels);
        // Stored before the panel is built, so edits made in the panel have an entry to update.
        runWithin(store->addEntry(entry), 10s);
        auto *shown = new JournalSummaryPanel(entry, hasAudio,
                                              {.journal = store.get(), .player = &player, .editor = {.store = &studies},
                                               .embeds = {.openScripture = [this](const LetterScriptureRef &ref, const QString &) {
                                                   opened.append(ref);
                                               }}});
        // Adding the panel to the layout makes the window its parent and owner. A test may still
        // delete it early, which also removes it from the window.
        window.layout()->addWidget(shown);
        return shown;
    }

    TempPreferences prefs;
    JournalTestBackend backend;
    std::unique_ptr<JournalStore> store = std::make_unique<JournalStore>();
    BibleStudyStore studies{std::function<QList<Topic>()>{}};
    QTemporaryDir artwork;
    // Ownership passes to player in the next member; this plain pointer stays so that tests can
    // send positions and read the sources set. It is valid only as long as player is, and must be
    // declared before it.
    FakeAudioQueuePlayer *fake = new FakeAudioQueuePlayer;
    HymnAudioPlaybackStore player{std::unique_ptr<AudioQueuePlayer>(fake), &prefs.store(), artwork.path()};
    // Filled by the callback given to each panel, in the order in which passages were opened.
    QList<LetterScriptureRef> opened;
    int panels = 0;
    // Declared last and so destroyed first, before the objects its panels use.
    QWidget window;
};

// The id is a placeholder for entries that go through SummaryRig::panel, which assigns its own.
JournalEntry summaryEntry(JournalEntryKind kind, std::optional<QString> content)
{
    JournalEntry entry = journalEntryAt(QStringLiteral("journal-5"), kind, QStringLiteral("2025-03-01T09:00:00Z"));
    entry.title = QStringLiteral("Sunday");
    entry.content = std::move(content);
    return entry;
}

Letter summaryLetter(const QString &id, const QString &author, const QString &title)
{
    Letter letter;
    letter.id = id;
    letter.author = author;
    letter.title = title;
    return letter;
}

} // namespace

class JournalSummaryTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anEmptyNewNoteOpensWritingAndEverythingElseReading()
    {
        SummaryRig rig;
        // Two spaces count as no content, so a note like this opens in the editor straight away.
        JournalSummaryPanel *note = rig.panel(summaryEntry(JournalEntryKind::note, QStringLiteral("  ")));
        QVERIFY(note->isEditing());
        QVERIFY(note->editor());
        // Removed at once so that the second panel has the window to itself.
        delete note;
        // A recording without content is not opened for writing: it shows the hint text, and no
        // reader is built because there is nothing to scroll.
        JournalSummaryPanel *sermon = rig.panel(summaryEntry(JournalEntryKind::recordAudio, std::nullopt));
        QVERIFY(!sermon->isEditing());
        QCOMPARE(sermon->readView()->emptyText(), QStringLiteral("Nothing here yet \u2014 switch to Edit to write."));
        QVERIFY(!sermon->readView()->reader());
    }

    void theContentsListHeadingsAndScriptureEmbeds()
    {
        SummaryRig rig;
        const Json john{{"bookId", "john"}, {"chapter", 3}, {"verseStart", 16}};
        JournalSummaryPanel *one = rig.panel(summaryEntry(
            JournalEntryKind::youtube, summaryDocument({summaryHeading(QStringLiteral("Key points")),
                                                        NoteBlock::textBlock(QStringLiteral("God so loved the world."))})));
        QVERIFY(one->readView()->reader());
        QCOMPARE(anchorLabels(one->readView()->reader()), QStringList{"Key points"});
        // One heading is not worth a contents button; below, three anchors bring it up.
        QVERIFY(!one->readView()->reader()->contentsButton());
        delete one;

        JournalSummaryPanel *two = rig.panel(summaryEntry(
            JournalEntryKind::youtube,
            summaryDocument({summaryHeading(QStringLiteral("Key points")),
                             summaryEmbed(NoteEmbedSource::bible, QStringLiteral("John 3:16 (KJV)"), john),
                             summaryEmbed(NoteEmbedSource::image, QString()),
                             summaryEmbed(NoteEmbedSource::bible, QStringLiteral("Broken"), Json{{"bookId", "john"}})})));
        JournalReaderScroll *reader = two->readView()->reader();
        // The Scripture label is listed without its translation, so "John 3:16 (KJV)" becomes
        // "John 3:16". The image gets no anchor, while the embed with an incomplete reference is
        // still listed under its own label.
        QCOMPARE(anchorLabels(reader), (QStringList{"Key points", "John 3:16", "Broken"}));
        QVERIFY(reader->contentsButton());
        const QList<JournalReadEmbedCard *> cards = reader->findChildren<JournalReadEmbedCard *>();
        // Cards and anchors count differently: the image has a card but no anchor, and the heading
        // an anchor but no card.
        QCOMPARE(cards.size(), 3);
        // This embed has neither a picture to show nor a label, so the card falls back to a
        // general text.
        QVERIFY(!cards[1]->showsImage());
        QCOMPARE(cards[1]->shownLabel(), QStringLiteral("Attached image"));
        // A Scripture card opens its passage; one without its verse does nothing.
        cards[0]->activate();
        cards[2]->activate();
        // Two cards were activated but one passage opened: the last card's reference names a book
        // without chapter or verse.
        QCOMPARE(rig.opened.size(), 1);
        QCOMPARE(rig.opened[0].bookId, QStringLiteral("john"));
        QCOMPARE(rig.opened[0].chapterStart, 3);
        // The reference gave only a first verse, so the range ends where it starts, at 16.
        QCOMPARE(rig.opened[0].verseEnd, std::optional<int>(16));
    }

    void aLongSummaryScrubsJumpsAndReturnsToTheTop()
    {
        SummaryRig rig;
        QList<NoteBlock> blocks;
        // Twelve headings with three long paragraphs each make the text far taller than the 800
        // pixel window, so there is something to scrub.
        for (int point = 1; point <= 12; ++point) {
            blocks.append(summaryHeading(QStringLiteral("Point %1").arg(point)));
            for (int paragraph = 0; paragraph < 3; ++paragraph)
                blocks.append(NoteBlock::textBlock(
                    QStringLiteral("For God so loved the world, that he gave his only begotten Son. ").repeated(4)));
        }
        JournalSummaryPanel *panel = rig.panel(summaryEntry(JournalEntryKind::youtube, summaryDocument(blocks)));
        JournalReaderScroll *reader = panel->readView()->reader();
        QVERIFY(reader && reader->quickScroller() && reader->contentsButton());
        LetterQuickScroller *quick = reader->quickScroller();
        QScrollBar *bar = reader->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(quick->thumbShown());
        // Heading positions can be measured only after layout. The steps below depend on them, so
        // the test waits until there are twelve and the last one is set.
        QTRY_VERIFY(quick->offsets().size() == 12 && quick->offsets().last());
        QVERIFY(!reader->backToTopButton()->isShown());

        // Dragging the thumb scrubs the notes and names the heading under it.
        const QPoint grab = quick->thumbRect().center();
        QTest::mousePress(quick, Qt::LeftButton, {}, grab);
        QTest::mouseMove(quick, grab + QPoint(0, 300));
        QVERIFY(quick->dragging());
        // Confirms that the drag went past the limit for the back-to-top button, which the check
        // after the release depends on.
        QVERIFY(bar->value() > LetterBackToTopFab::kShowAfter);
        const QString label = quick->labelForOffset(bar->value());
        // Any later heading will do, since the exact one depends on font metrics; "Point 1" would
        // mean that the label had not followed the drag.
        QVERIFY2(label.startsWith(QStringLiteral("Point ")) && label != QStringLiteral("Point 1"), qPrintable(label));
        QTest::mouseRelease(quick, Qt::LeftButton, {}, grab + QPoint(0, 300));
        QTRY_VERIFY(reader->backToTopButton()->isShown());

        // The contents sheet opens at the heading reached and jumps to the one picked.
        const int reached = currentAnchorIndex(measureAnchorOffsets(reader->anchors(), *reader->scrollArea()), 12, bar->value());
        QVERIFY(reached > 0);
        reader->contentsButton()->open();
        QTRY_VERIFY(shownWidgetOf<LetterIndexSheet>(rig.window));
        LetterIndexSheet *sheet = shownWidgetOf<LetterIndexSheet>(rig.window);
        // The tiles are not assumed to exist as soon as the sheet does, so both the marked one and
        // the last one are awaited.
        QTRY_VERIFY(sheet->tile(reached) && sheet->tile(11));
        QVERIFY(static_cast<LetterIndexTile *>(sheet->tile(reached))->isCurrent());
        tap(sheet->tile(11));
        QTRY_VERIFY(!shownWidgetOf<LetterIndexSheet>(rig.window));
        // The target is worked out anew on each poll, so a late change in layout does not leave
        // the test comparing with an old position.
        QTRY_COMPARE(bar->value(), *anchorScrollTarget(reader->anchors()[11], *reader->scrollArea()));

        // At the end the thumb and the buttons stay clear of each other.
        bar->setValue(bar->maximum());
        // thumbRect is relative to the scroller itself, so it is shifted by the scroller's
        // position before it is compared with the geometry of the buttons.
        const QRect thumb = quick->thumbRect().translated(quick->pos());
        // The button's rectangle is shrunk by 8 pixels on each side, so the thumb may touch its
        // outer margin but not its middle.
        QVERIFY(!thumb.intersects(reader->backToTopButton()->geometry().adjusted(8, 8, -8, -8)));
        QVERIFY(!thumb.intersects(reader->contentsButton()->geometry()));
        reader->backToTopButton()->button()->click();
        QTRY_COMPARE(bar->value(), 0);
        QTRY_VERIFY(!reader->backToTopButton()->isShown());
    }

    void switchingEditOffSavesAndReadsTheSavedNotes()
    {
        SummaryRig rig;
        JournalSummaryPanel *panel = rig.panel(
            summaryEntry(JournalEntryKind::note, summaryDocument({NoteBlock::textBlock(QStringLiteral("First thoughts"))})));
        QVERIFY(!panel->isEditing());
        // The tap needs the switch to be really on screen, hence the wait with a generous limit.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(panel->editSwitch()), 15000);
        tap(panel->editSwitch());
        QTRY_VERIFY(panel->isEditing() && panel->editor());
        NoteInlineEditor *editor = panel->editor();
        QTRY_VERIFY(editor->textEdit()->toPlainText().contains(QStringLiteral("First thoughts")));
        // Typing starts at the cursor, so it is moved to the end first to give "First thoughts and
        // more".
        editor->textEdit()->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor->textEdit(), QStringLiteral(" and more"));
        // While editing, the switch belongs to the editor and not to the panel, so this is a
        // different widget from the one tapped above.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(editor->editSwitch()), 15000);
        tap(editor->editSwitch());
        QTRY_VERIFY(!panel->isEditing());
        // The rig's first panel has the id journal-1. The save may finish after the editor has
        // closed, so the stored entry is polled.
        QTRY_VERIFY(rig.store->byId(QStringLiteral("journal-1"))->content->contains(QStringLiteral("and more")));
        // The read view has to show the saved text and not the one it was first built with. Its
        // pointer and its items are checked first, because either may be missing while the panel
        // switches over.
        QTRY_VERIFY(panel->readView() && !panel->readView()->items().isEmpty()
                    && panel->readView()->items().first().text().contains(QStringLiteral("and more")));
    }

    void citationsLinkIntoTheLettersOnceTheyArrive()
    {
        // Declared before the loader and the sections that reach it by reference, so it is
        // destroyed after them.
        SummaryGate gate;
        QList<JournalCitation> citations{
            {.author = QStringLiteral("Augustine"), .work = QStringLiteral("Confessions"), .kind = CitationKind::book,
             .gloss = QStringLiteral("Our heart is restless"), .timestamp = 754},
            {.author = QStringLiteral("Ignatius of Antioch"), .kind = CitationKind::letter},
            {.author = QStringLiteral("Unknown preacher"), .kind = CitationKind::quote}};
        QStringList pushed;
        // Holds back the letters until the gate opens, which lets the test look at the rows both
        // before and after they arrive.
        auto loader = [&gate]() -> QCoro::Task<QList<Letter>> {
            QCoro::Task<> waiting = gate.wait();
            co_await std::move(waiting);
            co_return QList<Letter>{summaryLetter(QStringLiteral("aug-1"), QStringLiteral("Augustine of Hippo"),
                                                  QStringLiteral("Letter to Jerome")),
                                    summaryLetter(QStringLiteral("ign-1"), QStringLiteral("Ignatius of Antioch"),
                                                  QStringLiteral("To the Romans"))};
        };
        JournalCitationsSection section(citations, true, [&pushed](const QString &route) { pushed.append(route); }, loader);
        QList<JournalRowTexts> rows = rowTexts<JournalCitationRow>(section);
        QCOMPARE(rows.size(), 3);
        // The line joins author, work and time, with 754 seconds shown as 12:34. The second
        // citation has only an author, so its title is the bare name with no separators.
        QCOMPARE(rows[0].title, QStringLiteral("Augustine \u2014 Confessions  \u00b7  12:34"));
        QCOMPARE(rows[0].subtitle, QStringLiteral("Our heart is restless"));
        QCOMPARE(rows[1].title, QStringLiteral("Ignatius of Antioch"));
        // No link is offered yet, since nothing can match before the letters have loaded.
        QVERIFY(rows[0].extra.isEmpty() && rows[1].extra.isEmpty());
        QCOMPARE(section.findChild<JournalCitedSectionLabel *>()->text(), QStringLiteral("THEOLOGIANS CITED"));

        gate.release();
        // "Augustine" is found although the letter's author is "Augustine of Hippo", so a shorter
        // name is enough for a match.
        QTRY_COMPARE(rowTexts<JournalCitationRow>(section)[0].extra, QStringLiteral("More from this author in Letters"));
        const QList<JournalCitationRow *> tiles = rowsOf<JournalCitationRow>(section);
        QCOMPARE(tiles[1]->texts().extra, QStringLiteral("More from this author in Letters"));
        QVERIFY(tiles[2]->texts().extra.isEmpty());
        QCOMPARE(tiles[0]->icon(), QStringLiteral("menu_book"));
        QCOMPARE(tiles[1]->icon(), QStringLiteral("mail"));
        // Only rows with somewhere to go can be activated; the unknown preacher matched no letter.
        QVERIFY(tiles[0]->isActive() && !tiles[2]->isActive());
        tap(tiles[0]);
        tap(tiles[2]);
        // The tap on the inactive row pushes nothing. The route is made from the letter's full
        // author name, not from the shorter one cited.
        QCOMPARE(pushed, QStringList{"/letters/author/augustine_of_hippo"});

        // With no citations the section builds no widgets at all, not even its heading, so it
        // leaves no gap.
        JournalCitationsSection empty({}, true, {}, loader);
        QVERIFY(empty.findChildren<QWidget *>().isEmpty());
    }

    void wordsAndTopicsShowWhatTheyMatched()
    {
        TempPreferences prefs;
        BibleStudyStore studies{std::function<QList<Topic>()>{}};
        QStringList pushed;
        const auto open = [&pushed](const QString &route) { pushed.append(route); };
        const QList<JournalTopic> topics{{.topic = QStringLiteral("Grace"), .gloss = QStringLiteral("Unearned favour"),
                                          .timestamp = 65}};
        JournalTopicsSection unmatched(topics, false, studies, open);
        // The section was built with false as its second argument and so has no heading; the words
        // section below passes true and gets one.
        QCOMPARE(unmatched.findChildren<JournalCitedSectionLabel *>().size(), 0);
        const JournalWordRow *topicRow = rowsOf<JournalWordRow>(unmatched).value(0);
        QVERIFY(topicRow);
        // Without a matching topic only the time is left: 65 seconds read as 1:05.
        QCOMPARE(topicRow->texts().subtitle, QStringLiteral("1:05"));
        QVERIFY(!topicRow->isActive());
        const Topic sameName{.id = QStringLiteral("t1"), .name = QStringLiteral("GRACE")};
        const Topic otherName{.id = QStringLiteral("t2"), .name = QStringLiteral("Grace of God")};
        // A match whose name differs only in case adds nothing, as the row already shows that
        // name. A different name is put in front of the time.
        QCOMPARE(journalTopicSubtitle({topics[0], sameName}), QStringLiteral("1:05"));
        QCOMPARE(journalTopicSubtitle({topics[0], otherName}), QStringLiteral("Grace of God \u00b7 1:05"));

        int resolutions = 0;
        SummaryGate gate;
        // Counts its calls and waits at the gate, then resolves "agape" alone and answers nullopt
        // for other words, so both kinds of row appear in one list.
        auto resolver = [&resolutions, &gate](QList<JournalLexeme> lexemes) -> QCoro::Task<QList<ResolvedJournalLexeme>> {
            ++resolutions;
            QCoro::Task<> waiting = gate.wait();
            co_await std::move(waiting);
            QList<ResolvedJournalLexeme> resolved;
            for (const JournalLexeme &lexeme : lexemes)
                resolved.append({lexeme, lexeme.word == QLatin1String("agape")
                                             ? std::optional<FinderLemma>(FinderLemma{.strong = QStringLiteral("G26"),
                                                                                      .lemma = QStringLiteral("\u1f00\u03b3\u03ac\u03c0\u03b7"),
                                                                                      .translit = QStringLiteral("agap\u0113")})
                                             : std::nullopt});
            co_return resolved;
        };
        const QList<JournalLexeme> words{{.word = QStringLiteral("agape"), .language = LexemeLanguage::greek,
                                          .ref = QStringLiteral("John 3:16"), .gloss = QStringLiteral("love")},
                                         {.word = QStringLiteral("qqq"), .language = LexemeLanguage::hebrew}};
        JournalWordsSection section(words, true, open, resolver);
        // Until the finder answers, every word shows as unmatched.
        QCOMPARE(rowTexts<JournalWordRow>(section).size(), 2);
        QCOMPARE(rowTexts<JournalWordRow>(section)[0].title, QStringLiteral("agape"));
        QCOMPARE(section.findChild<JournalCitedSectionLabel *>()->text(), QStringLiteral("WORDS STUDIED"));
        gate.release();
        // Once resolved, the title changes from the word as heard to the lemma in its own script,
        // and the transliteration moves to the subtitle.
        QTRY_COMPARE(rowTexts<JournalWordRow>(section)[0].title, QStringLiteral("\u1f00\u03b3\u03ac\u03c0\u03b7"));
        QList<JournalWordRow *> rows = rowsOf<JournalWordRow>(section);
        QCOMPARE(rows[0]->texts().subtitle, QStringLiteral("agap\u0113 \u00b7 Greek \u00b7 John 3:16"));
        // A word that was not found keeps its own text and its language, but stays inactive.
        QCOMPARE(rows[1]->texts().title, QStringLiteral("qqq"));
        QVERIFY(rows[1]->texts().subtitle.startsWith(QStringLiteral("Hebrew")));
        QVERIFY(!rows[1]->isActive());
        tap(rows[1]);
        tap(rows[0]);
        // The unmatched row was tapped first and left no trace; the route of the other ends in the
        // number of its lemma.
        QCOMPARE(pushed, QStringList{"/lexicon/G26"});

        // The same list resolves once; a new one keeps the rows until it has.
        section.setLexemes(words);
        QCOMPARE(resolutions, 1);
        // The gate is closed again, because otherwise the next resolution could finish at once and
        // the state in between would not be seen.
        gate.released = false;
        section.setLexemes({words[1]});
        // Resolving starts inside setLexemes, so the count rises even though the gate still holds
        // back the result.
        QCOMPARE(resolutions, 2);
        // The two old rows stay up in the meantime, which spares the reader an empty or flickering
        // section.
        QCOMPARE(rowTexts<JournalWordRow>(section).size(), 2);
        gate.release();
        QTRY_COMPARE(rowTexts<JournalWordRow>(section).size(), 1);

        JournalWordsSection empty({}, true, open, resolver);
        QVERIFY(empty.findChildren<QWidget *>().isEmpty());
    }

    void playTimesReadAsMinutesOrHours_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "0:00";
        QTest::newRow("65 s") << qint64(65'000) << "1:05";
        // One millisecond short of an hour stays at 59:59: parts of a second are dropped and never
        // rounded up.
        QTest::newRow("under an hour") << qint64(3'599'999) << "59:59";
        // 3723 seconds are 1 hour, 2 minutes and 3 seconds; from an hour on, the minutes are
        // padded to two digits.
        QTest::newRow("3723 s") << qint64(3'723'000) << "1:02:03";
    }

    void playTimesReadAsMinutesOrHours()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(journalPlayTime(std::chrono::milliseconds(ms)), text);
    }

    void thePlayBarFollowsTheAppPlayer()
    {
        SummaryRig rig;
        JournalEntry entry = summaryEntry(JournalEntryKind::uploadAudio, std::nullopt);
        // The length 10 is given explicitly because the bytes contain zeros, and a plain C string
        // would end at the first one. The upload returns the value the entry keeps as its source,
        // so the panel plays a recording the backend really holds.
        entry.sourceUrl = runWithin(JournalAudioService::instance().uploadAudioBytes(
                                        QByteArray("ID3\x03\x00\x00\x00\x00\x00\x0f", 10) + QByteArray(2048, '\x55'), entry.id),
                                    10s);
        JournalSummaryPanel *panel = rig.panel(entry, true);
        // rig.panels still holds the number given to the panel just made, so this is the track id
        // of its entry.
        const QString trackId = journalTrackId(QStringLiteral("journal-%1").arg(rig.panels));
        JournalAudioPlayBar *bar = panel->playBar();
        QVERIFY(bar);
        // The entry has no stored duration and nothing is playing, so both times are zero and
        // there is no position to drag to.
        QCOMPARE(bar->timeText(), QStringLiteral("0:00 / 0:00"));
        QVERIFY(!bar->slider()->isEnabled());

        // Two quick presses load once.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(bar->button()), 15000);
        tap(bar->button());
        QTRY_VERIFY_WITH_TIMEOUT(isShown(bar->button()), 15000);
        tap(bar->button());
        QTRY_VERIFY(rig.player.isCurrentTrack(trackId));
        QTRY_VERIFY(!bar->isLoading());
        // Two taps but one source: the second must not start another load.
        QCOMPARE(rig.fake->sourcesSet.size(), 1);
        QCOMPARE(rig.player.currentTrack()->author, std::optional<QString>(QStringLiteral("Journal recording")));
        QTRY_COMPARE(bar->buttonIcon(), QStringLiteral("pause"));
        QVERIFY(bar->slider()->isEnabled());
        // The player reports the total and the position separately; 3,723,000 ms give 1:02:03 and
        // 65,000 ms give 1:05.
        rig.fake->emitDuration(3'723'000);
        rig.fake->emitPosition(65'000);
        QTRY_COMPARE(bar->timeText(), QStringLiteral("1:05 / 1:02:03"));
        tap(bar->button());
        QTRY_COMPARE(bar->buttonIcon(), QStringLiteral("play_arrow"));

        // Another track makes the bar idle.
        HymnTrack hymn;
        hymn.id = QStringLiteral("hymn:1");
        hymn.audioUri = QStringLiteral("https://example.org/hymn.mp3");
        runWithin(rig.player.playTrack(hymn), 10s);
        // The bar follows only its own track. With the hymn current it goes back to idle, and the
        // duration reported earlier is not kept.
        QTRY_VERIFY(!bar->slider()->isEnabled());
        QCOMPARE(bar->timeText(), QStringLiteral("0:00 / 0:00"));
    }

    void aRecordingThatCannotBeSignedSaysSo()
    {
        SummaryRig rig;
        JournalEntry entry = summaryEntry(JournalEntryKind::recordAudio, std::nullopt);
        // Another user's folder: the backend refuses to sign it.
        entry.sourceUrl = QStringLiteral("someone-else/journal-5.m4a");
        // A stored duration is shown before anything has loaded: 754,000 ms are 12:34, whereas the
        // bar in the previous test starts at 0:00.
        entry.durationMs = 754'000;
        JournalSummaryPanel *panel = rig.panel(entry, true);
        JournalAudioPlayBar *bar = panel->playBar();
        QCOMPARE(bar->timeText(), QStringLiteral("0:00 / 12:34"));
        QTRY_VERIFY_WITH_TIMEOUT(isShown(bar->button()), 15000);
        tap(bar->button());
        // The snack bar appears only after the failed request, so its pointer is tested before its
        // message is read on each poll.
        QTRY_VERIFY(SnackBar::shownOver(panel) && SnackBar::shownOver(panel)->message() == kJournalRecordingLoadFailed);
        // After the failure the bar must leave its loading state, and no track may have become
        // current in the player.
        QVERIFY(!bar->isLoading());
        QVERIFY(!rig.player.currentTrack());
    }
};

LECTORIO_TEST(JournalSummaryTest)
#include "journal_summary_test.moc"
