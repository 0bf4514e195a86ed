// The journal home's rules and parts: search and order, tabs, the grid's
// columns and cards, new entries and labels, the actions' rows and their
// changes on the store, the PDF's file name and paragraphs.

#include "features/journal/application/journal_card_text.h"
#include "features/journal/application/journal_entry_actions.h"
#include "features/journal/application/journal_home_rules.h"
#include "features/journal/application/journal_new_entries.h"
#include "features/journal/application/journal_pdf_text.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/presentation/widgets/journal_entries_grid.h"
#include "features/journal/presentation/widgets/journal_entry_card.h"
#include "features/journal/presentation/widgets/journal_kind_tabs.h"
#include "features/journal/presentation/widgets/journal_note_source.h"
#include "features/journal/presentation/widgets/journal_state_views.h"
#include "features/journal/presentation/widgets/journal_youtube_link_bar.h"
#include "services/study/bible_study_store.h"
#include "services/study/notes/note_document.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/text/kit_text.h"
#include "journal_test_backend.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Each text becomes a block of its own, so two texts give a note of two blocks, encoded as an
// entry's content holds it.
QString homeNote(const QStringList &texts)
{
    NoteDocument document;
    for (const QString &text : texts)
        document.blocks.append(NoteBlock::textBlock(text));
    return document.encode();
}

JournalEntry homeEntry(const QString &id, JournalEntryKind kind, const QString &at, const QString &title)
{
    JournalEntry entry = journalEntryAt(id, kind, at);
    entry.title = title;
    return entry;
}

QStringList homeIds(const QList<JournalEntry> &entries)
{
    QStringList ids;
    for (const JournalEntry &entry : entries)
        ids.append(entry.id);
    return ids;
}

// Members are built in the order they are declared and destroyed in reverse, so the store is made
// after the preferences and the backend and goes before them. The sign-in is in the constructor's
// body, so it happens when the store already exists.
struct HomeStoreRig {
    HomeStoreRig() { backend.signIn(QStringLiteral("home@example.org")); }
    // Waits until the store has taken the entry, then returns the caller's own value rather than
    // one read back, so tests can compare the stored entry with what went in.
    JournalEntry add(const JournalEntry &entry)
    {
        runWithin(store->addEntry(entry), 10s);
        return entry;
    }
    TempPreferences prefs;
    JournalTestBackend backend;
    std::unique_ptr<JournalStore> store = std::make_unique<JournalStore>();
};

} // namespace

class JournalHomeTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Five entries share the word in different places: a in its title, b in its label, c in its
    // note, d in the title of a locked entry, and e only in its subtitle. Their dates rise from a
    // to e, and the list is passed newest first.
    void searchMatchesTitleLabelAndNotesButNeverALockedEntry()
    {
        JournalEntry titled = homeEntry("a", JournalEntryKind::youtube, "2025-03-01T09:00:00Z", "Grace abounding");
        JournalEntry labelled = homeEntry("b", JournalEntryKind::note, "2025-03-02T09:00:00Z", "Sunday");
        labelled.label = QStringLiteral("grace");
        JournalEntry noted = homeEntry("c", JournalEntryKind::note, "2025-03-03T09:00:00Z", "Monday");
        noted.content = homeNote({QStringLiteral("Saved by GRACE through faith")});
        JournalEntry locked = homeEntry("d", JournalEntryKind::note, "2025-03-04T09:00:00Z", "Grace, locked");
        locked.locked = true;
        JournalEntry other = homeEntry("e", JournalEntryKind::note, "2025-03-05T09:00:00Z", "Works");
        other.subtitle = QStringLiteral("grace in the subtitle is not searched");
        const QList<JournalEntry> all{other, locked, noted, labelled, titled};

        // One matcher serves all the searches here, so the last check meets whatever it kept from
        // the earlier ones.
        const JournalEntryMatcher matcher;
        // The query loses its outer spaces before it is used. Letter case does not matter to the
        // match, as "grace" finds both "Grace" and "GRACE".
        const QString query = journalSearchQuery(QStringLiteral(" grace "));
        QCOMPARE(query, QStringLiteral("grace"));
        // Entry d is left out for its lock and e because subtitles are not searched.
        QCOMPARE(homeIds(matcher.ordered(all, query, std::nullopt)), (QStringList{"c", "b", "a"}));
        // An empty query lets every entry through, the locked one included: the lock hides an
        // entry from a search, not from the plain list.
        QCOMPARE(homeIds(matcher.ordered(all, QString(), std::nullopt)), (QStringList{"e", "d", "c", "b", "a"}));
        // The kind narrows the query's matches further: of c, b and a, only a is a video.
        QCOMPARE(homeIds(matcher.ordered(all, query, JournalEntryKind::youtube)), (QStringList{"a"}));
        QVERIFY(matcher.ordered(all, QStringLiteral("nothing like it"), std::nullopt).isEmpty());
        // The projection is kept per content: an edited note is searched anew.
        noted.content = homeNote({QStringLiteral("Mercy")});
        // The entry keeps its id and date and changes only its content, so a projection kept by id
        // alone would still find the old text.
        QVERIFY(!matcher.matches(noted, query, std::nullopt));
    }

    // The oldest entry is pinned and the newest is not. Pinning therefore has to outweigh the
    // date, while the two pinned entries stay newest first between themselves: mid from June 2024,
    // then old from January.
    void pinnedEntriesComeFirstInUpdateOrder()
    {
        JournalEntry oldPinned = homeEntry("old", JournalEntryKind::note, "2024-01-01T09:00:00Z", "Old");
        oldPinned.pinned = true;
        JournalEntry newerPinned = homeEntry("mid", JournalEntryKind::note, "2024-06-01T09:00:00Z", "Mid");
        newerPinned.pinned = true;
        const JournalEntry fresh = homeEntry("new", JournalEntryKind::note, "2025-01-01T09:00:00Z", "New");
        QCOMPARE(homeIds(JournalEntryMatcher().ordered({fresh, newerPinned, oldPinned}, QString(), std::nullopt)),
                 (QStringList{"mid", "old", "new"}));
    }

    void tabsFollowTheKindsPresent()
    {
        const JournalEntry video = homeEntry("v", JournalEntryKind::youtube, "2025-03-01T09:00:00Z", "V");
        const JournalEntry note = homeEntry("n", JournalEntryKind::note, "2025-03-02T09:00:00Z", "N");
        // A single kind leaves nothing to choose between, so there are no tabs at all, not even
        // one for that kind.
        QVERIFY(journalTabKinds({note}).isEmpty());
        // The tabs have an order of their own: the video comes first in the list, but the note's
        // kind comes first in the result.
        QCOMPARE(journalTabKinds({video, note}), (QList<JournalEntryKind>{JournalEntryKind::note, JournalEntryKind::youtube}));
        // Starts as a kind that neither entry has, so both later values, no kind and note, can
        // only have come from the callback.
        std::optional<JournalEntryKind> heard = JournalEntryKind::drawing;
        JournalKindTabs tabs({video, note}, JournalEntryKind::youtube, [&heard](std::optional<JournalEntryKind> kind) { heard = kind; });
        // "All" stands before the kinds, so index 0 reports no kind, index 1 the note and index 2
        // the video.
        QCOMPARE(tabs.labels(), (QStringList{"All", "Note", "Video"}));
        tabs.show();
        QVERIFY(!tabs.tabs().at(0)->isSelected());
        QVERIFY(tabs.tabs().at(2)->isSelected());
        QTest::mouseClick(tabs.tabs().at(0), Qt::LeftButton);
        QVERIFY(!heard);
        QTest::mouseClick(tabs.tabs().at(1), Qt::LeftButton);
        QCOMPARE(heard, std::optional<JournalEntryKind>(JournalEntryKind::note));
        // With one kind the bar takes no height either, so it leaves no empty strip above the
        // entries.
        JournalKindTabs single({note}, std::nullopt, {});
        QVERIFY(single.tabs().isEmpty());
        QCOMPARE(single.height(), 0);
    }

    void gridColumnsAndRoundRobinPlaces()
    {
        // The widths 744 and 745 pin the exact step from two columns to three. At 300 there are
        // still two, so a narrow width does not fall to one.
        for (const auto &[width, columns] : std::initializer_list<std::pair<double, int>>{{744, 2}, {745, 3}, {3000, 8}, {300, 2}})
            QCOMPARE(journalMasonryColumns(width), columns);
        QList<JournalEntry> entries;
        for (int i = 0; i < 5; ++i) {
            JournalEntry entry = homeEntry(QString::number(i), JournalEntryKind::note, "2025-03-01T09:00:00Z",
                                           QStringLiteral("Entry %1").arg(i));
            // Only the first entry has a long note, so its card can differ in height from its
            // neighbours, and the place below it has to follow that card's own height.
            if (i == 0)
                entry.content = homeNote({QString(600, QLatin1Char('x'))});
            entries.append(entry);
        }
        JournalEntriesGrid grid(entries, {}, {});
        // The insets on both sides are added to 745, so the columns themselves get exactly the
        // width at which three fit.
        grid.resize(2 * JournalEntriesGrid::kSideInset + 745, 2000);
        grid.show();
        QCOMPARE(grid.columns(), 3);
        const QRect first = grid.cards().at(0)->geometry();
        const QRect fourth = grid.cards().at(3)->geometry();
        // Cards are dealt out in turn, whatever their heights: with three columns the card at
        // index 3 goes to column 3 mod 3 = 0, under the first.
        QCOMPARE(fourth.left(), first.left());
        // QRect::bottom() is the last row inside the rectangle, one less than top plus height, so
        // one is added before the gap.
        QCOMPARE(fourth.top(), first.bottom() + 1 + JournalEntriesGrid::kGap);
        QVERIFY(grid.cards().at(1)->geometry().left() > first.right());
    }

    // The same video is shown locked and then open, so the lock alone accounts for what is missing
    // from the first card.
    void cardsShowStatusPreviewAndHideWhatALockHides()
    {
        JournalEntry video = homeEntry("v", JournalEntryKind::youtube, "2025-03-09T12:00:00", "A locked sermon");
        video.sourceUrl = QStringLiteral("https://youtu.be/abcdefghijk");
        video.label = QStringLiteral("Advent");
        video.pinned = true;
        video.locked = true;
        video.content = homeNote({QStringLiteral("Hidden preview")});
        const JournalEntryCard locked(video, {}, {});
        // A locked card keeps its date, the word "Locked" and its kind. The title, the label and
        // the note's preview are absent, and so is the thumbnail, since a picture would give the
        // video away as well.
        QCOMPARE(locked.shownTexts(), (QStringList{"Mar 9, 2025", "Locked", "Video"}));
        QCOMPARE(locked.marks(), (QStringList{"pin", "lock"}));
        QVERIFY(!locked.thumbnail());
        video.locked = false;
        const JournalEntryCard open(video, {}, {});
        QVERIFY(open.thumbnail());
        // The address is built from the video id in the link: the "abcdefghijk" after youtu.be/
        // becomes the folder name in the picture's path.
        QCOMPARE(open.thumbnail()->address(), QStringLiteral("https://i.ytimg.com/vi/abcdefghijk/hqdefault.jpg"));

        // Each status puts its text third on the card. Only processing swaps the kind's mark for a
        // progress mark; the failed and rejected cards keep the kind's.
        for (const auto &[status, text] : std::initializer_list<std::pair<JournalIngestStatus, const char *>>{
                 {JournalIngestStatus::processing, "Summarizing\u2026"},
                 {JournalIngestStatus::failed, "Failed \u2014 tap to retry"},
                 {JournalIngestStatus::rejected, "Not added \u2014 off-topic or unavailable"}}) {
            JournalEntry sermon = homeEntry("s", JournalEntryKind::uploadAudio, "2025-03-09T12:00:00", "Sermon");
            sermon.status = status;
            const JournalEntryCard card(sermon, {}, {});
            QCOMPARE(card.shownTexts().at(2), QString::fromUtf8(text));
            QCOMPARE(card.marks(), QStringList{status == JournalIngestStatus::processing ? "progress" : "kind"});
        }

        JournalEntry note = homeEntry("n", JournalEntryKind::note, "2025-03-09T12:00:00", "Grace\u2026");
        note.content = homeNote({QStringLiteral("Grace and peace"), QStringLiteral("The second line")});
        // The title "Grace…" is a cut form of the note's first line, so the preview skips that
        // line rather than say it twice and begins with the second.
        QCOMPARE(journalCardPreview(note), QStringLiteral("The second line"));
        note.content = homeNote({QString(1000, QLatin1Char('y'))});
        // The preview is cut at 280 characters, so a note of 1000 does not reach the card whole.
        QCOMPARE(journalCardPreview(note).size(), 280);
        JournalEntry noLink = homeEntry("u", JournalEntryKind::uploadAudio, "2025-03-09T12:00:00", "Upload");
        // The message turns on whether there is something to try again. Without a link the audio
        // is gone and has to be provided anew; with a link and no stated reason the general
        // message is given.
        QCOMPARE(journalFailedMessage(noLink),
                 QStringLiteral("Upload failed. The audio wasn't saved \u2014 please record or upload it again."));
        noLink.sourceUrl = QStringLiteral("https://youtu.be/nothing");
        noLink.kind = JournalEntryKind::youtube;
        QCOMPARE(journalFailedMessage(noLink), QStringLiteral("Something went wrong."));
        // A video entry that has no link gives no thumbnail address, so callers have to handle the
        // empty optional.
        QVERIFY(!journalCardThumbnailUrl(homeEntry("x", JournalEntryKind::youtube, "2025-03-09T12:00:00", "X")));
    }

    void stateViewsOfferWhatTheEntryAllows()
    {
        int deletes = 0;
        int retries = 0;
        JournalEntry upload = homeEntry("u", JournalEntryKind::uploadAudio, "2025-03-09T12:00:00", "Upload");
        upload.status = JournalIngestStatus::failed;
        // The view comes back as a plain pointer without a parent, and the test takes ownership of
        // it.
        std::unique_ptr<JournalMessageView> unsaved(journalFailedView(upload, [&retries] { ++retries; }, [&deletes] { ++deletes; }));
        // An upload without a link has nothing to fetch again, so Retry is not offered, nor is the
        // option to watch the video instead.
        QCOMPARE(unsaved->actions(), QStringList{"Delete"});
        QCOMPARE(unsaved->message(), QStringLiteral("Upload failed. The audio wasn't saved \u2014 please record or upload it again."));
        QVERIFY(!unsaved->findChild<JournalWatchInstead *>());
        unsaved->show();
        QTest::mouseClick(unsaved->button(QStringLiteral("Delete")), Qt::LeftButton);
        QCOMPARE(deletes, 1);

        JournalEntry video = homeEntry("v", JournalEntryKind::youtube, "2025-03-09T12:00:00", "Video");
        video.status = JournalIngestStatus::failed;
        video.sourceUrl = QStringLiteral("https://youtu.be/abcdefghijk");
        video.moderationReason = QStringLiteral("The video has no captions.");
        std::unique_ptr<JournalMessageView> linked(journalFailedView(video, [&retries] { ++retries; }, [] {}));
        // With a link both actions are there, Retry first. The reason stored on the entry takes
        // the place of the general message, and the video can still be watched instead.
        QCOMPARE(linked->actions(), (QStringList{"Retry", "Delete"}));
        QCOMPARE(linked->message(), QStringLiteral("The video has no captions."));
        QVERIFY(linked->findChild<JournalWatchInstead *>());
        linked->show();
        QTest::mouseClick(linked->button(QStringLiteral("Retry")), Qt::LeftButton);
        QCOMPARE(retries, 1);

        QTemporaryDir folder;
        const JournalDrawingView missing(folder.filePath(QStringLiteral("gone.png")));
        // A path with no file behind it yields a view that says so in text, and showsDrawing()
        // tells the two states apart.
        QVERIFY(!missing.showsDrawing());
        QVERIFY(missing.findChild<KitText *>());
        QCOMPARE(missing.findChild<KitText *>()->text(), QStringLiteral("The drawing file is missing."));
        QImage sketch(40, 30, QImage::Format_ARGB32);
        sketch.fill(Qt::black);
        QVERIFY(sketch.save(folder.filePath(QStringLiteral("sketch.png"))));
        JournalDrawingView drawing(folder.filePath(QStringLiteral("sketch.png")));
        drawing.resize(400, 300);
        QVERIFY(drawing.showsDrawing());
        // Zoom is held between 1.0 and kMaxZoom: a factor of 100 stops at the upper end, and a
        // factor of 0.001 from there stops at 1.0 instead of shrinking the drawing further.
        drawing.zoomBy(100, QPointF(200, 150));
        QCOMPARE(drawing.zoom(), JournalDrawingView::kMaxZoom);
        drawing.zoomBy(0.001, QPointF(200, 150));
        QCOMPARE(drawing.zoom(), 1.0);
    }

    void newEntriesAndLabels()
    {
        // Only the last extension is dropped, so the earlier dot in "sermon.final" stays. A name
        // that is nothing but an extension is kept whole, as the title would otherwise be empty.
        QCOMPARE(journalFileTitle(QStringLiteral("sermon.final.mp3")), QStringLiteral("sermon.final"));
        QCOMPARE(journalFileTitle(QStringLiteral(".m4a")), QStringLiteral(".m4a"));
        const QString longTitle = journalFileTitle(QString(70, QLatin1Char('a')));
        // The ellipsis counts toward the limit: 70 letters become 57 and the ellipsis, 58 in all.
        QCOMPARE(longTitle.size(), 58);
        QVERIFY(longTitle.endsWith(QChar(0x2026)));
        const MicroDateTime now = journalMoment("2025-03-01T09:00:00.123456Z");
        const JournalEntry study = newJournalBibleStudyEntry(QStringLiteral("no-such-passage"), std::nullopt, now);
        // A passage id that is not known serves as the title itself, so the entry still has one.
        QCOMPARE(study.title, QStringLiteral("no-such-passage"));
        QCOMPARE(study.subtitle, QStringLiteral("Bible Study"));
        // The id is made from the moment in microseconds, so two entries made at the same
        // microsecond would share it.
        QCOMPARE(study.id, QStringLiteral("journal-") + QString::number(now.epochMicros));
        const JournalEntry upload = newJournalProcessingEntry(JournalEntryKind::uploadAudio, QStringLiteral("Uploaded audio"),
                                                              QStringLiteral("sermon"), std::nullopt, now);
        QCOMPARE(upload.status, JournalIngestStatus::processing);

        // Covers each reason to leave a label out: "Series A" belongs to the entry being edited,
        // the second "Series B" is a repeat, and the last label is empty. What remains is sorted,
        // so "Advent" comes before "Series B" although it was added later.
        QList<JournalEntry> entries;
        for (const auto &[id, label] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"self", "Series A"}, {"1", "Series B"}, {"2", "Advent"}, {"3", "Series B"}, {"4", ""}}) {
            JournalEntry entry = homeEntry(QString::fromLatin1(id), JournalEntryKind::note, "2025-03-01T09:00:00Z", "T");
            entry.label = QString::fromLatin1(label);
            entries.append(entry);
        }
        QCOMPARE(journalLabelSuggestions(entries, QStringLiteral("self")), (QStringList{"Advent", "Series B"}));
        // Twenty-four visible characters, however many code units they take.
        const QString flags = QString::fromUtf8("\xF0\x9F\x87\xAC\xF0\x9F\x87\xA7").repeated(30);
        // Each repeat is one visible character made of four UTF-16 units. The 30 repeats hold 120
        // units and are cut to 24 characters, or 96 units; a cut by units would stop after six
        // characters or split one.
        QCOMPARE(journalLabelLength(journalLabelClipped(flags)), kJournalLabelMaxLength);
        QCOMPARE(journalLabelClipped(flags).size(), 24 * 4);
    }

    // One entry is changed step by step and its rows are read again after each change; the texts
    // are compared in order, so the order of the rows counts too.
    void actionRowsFollowLockPinAndStatus()
    {
        JournalEntry entry = homeEntry("e", JournalEntryKind::youtube, "2025-03-01T09:00:00Z", "Sermon");
        entry.pinned = true;
        entry.locked = true;
        // The heading of a locked entry does not give away its title.
        QCOMPARE(journalEntryActionsHeading(entry), QStringLiteral("Locked entry"));
        QStringList texts;
        for (const JournalEntryActionRow &row : journalEntryActionRows(entry, QStringLiteral("share")))
            texts.append(row.text);
        // A lock leaves only what does not reveal or change the content: the pin, the lock itself
        // and deletion. The pin's row is worded for what it will do, so a pinned entry reads
        // "Unpin".
        QCOMPARE(texts, (QStringList{"Unpin", "Unlock", "Delete entry"}));
        entry.locked = false;
        entry.pinned = false;
        entry.label = QStringLiteral("Advent");
        texts.clear();
        for (const JournalEntryActionRow &row : journalEntryActionRows(entry, QStringLiteral("share")))
            texts.append(row.text);
        // The label row carries the present label, so it can be read without opening the form.
        QCOMPARE(texts, (QStringList{"Pin to top", "Edit label \u2014 Advent", "Lock entry", "Share as PDF", "Make a copy",
                                     "Delete entry"}));
        entry.status = JournalIngestStatus::processing;
        texts.clear();
        for (const JournalEntryActionRow &row : journalEntryActionRows(entry, QStringLiteral("share")))
            texts.append(row.text);
        // An entry still being processed cannot be copied.
        QVERIFY(!texts.contains(QStringLiteral("Make a copy")));
    }

    // The changes take the store and an id rather than an entry, so they start from what the store
    // holds at that moment. The local sermon stays at processing throughout and stands for the
    // outdated copy an open sheet would have.
    void pinLockAndLabelChangeOnlyTheirFieldOfTheCurrentEntry()
    {
        HomeStoreRig rig;
        JournalEntry sermon = homeEntry("journal-1", JournalEntryKind::youtube, "2025-03-01T09:00:00Z", "Sermon");
        sermon.status = JournalIngestStatus::processing;
        rig.add(sermon);
        rig.add(homeEntry("journal-2", JournalEntryKind::note, "2025-03-02T09:00:00Z", "Later"));
        // The ingest finishes while the sheet is open.
        runWithin(rig.store->updateEntry(sermon.copyWith({.transcript = QStringLiteral("For God so loved"),
                                                           .status = JournalIngestStatus::ready})),
                  10s);
        runWithin(toggleJournalPin(rig.store.get(), sermon.id), 10s);
        JournalEntry now = rig.store->byId(sermon.id).value();
        // Had the pin been written from the outdated copy, the status would be back at processing
        // and the transcript lost.
        QCOMPARE(now.status, JournalIngestStatus::ready);
        QCOMPARE(now.transcript, std::optional<QString>(QStringLiteral("For God so loved")));
        QVERIFY(now.pinned);
        // Pinning is not an edit, so the update time stays put.
        QCOMPARE(now.updatedAt, sermon.updatedAt);
        runWithin(toggleJournalPin(rig.store.get(), sermon.id), 10s);
        // Once unpinned, the sermon of 1 March falls back behind the entry of 2 March. A changed
        // update time would have left it in front.
        QCOMPARE(homeIds(rig.store->entries()), (QStringList{"journal-2", "journal-1"}));
        QCOMPARE(rig.store->byId(sermon.id)->updatedAt, sermon.updatedAt);

        // The label is trimmed before it is stored, and one made only of spaces clears it.
        runWithin(setJournalLabel(rig.store.get(), sermon.id, QStringLiteral("  Advent  ")), 10s);
        QCOMPARE(rig.store->byId(sermon.id)->label, QStringLiteral("Advent"));
        runWithin(setJournalLabel(rig.store.get(), sermon.id, QStringLiteral("  ")), 10s);
        QCOMPARE(rig.store->byId(sermon.id)->label, QString());
        runWithin(setJournalLocked(rig.store.get(), sermon.id, true), 10s);
        QVERIFY(rig.store->byId(sermon.id)->locked);

        // A gone entry is left alone.
        runWithin(rig.store->removeEntry(sermon.id), 10s);
        // The task still completes for an id the store no longer has, and the entry is not put
        // back.
        runWithin(toggleJournalPin(rig.store.get(), sermon.id), 10s);
        QVERIFY(!rig.store->byId(sermon.id));
    }

    // The source is given the store and the entry's id, so each save is applied to the entry as
    // stored, or to none once it has been removed.
    void theNoteSourceSavesThroughTheJournal()
    {
        HomeStoreRig rig;
        const JournalEntry note = rig.add(homeEntry("journal-9", JournalEntryKind::note, "2025-03-01T09:00:00Z", "Note"));
        JournalNoteSource source(rig.store.get(), note.id);
        const QString content = homeNote({QStringLiteral("Grace and peace")});
        // A blank title keeps the old one while the content is still saved, so clearing the title
        // does not leave the entry nameless.
        runWithin(source.save(nullptr, content, QStringLiteral("  ")), 10s);
        QCOMPARE(rig.store->byId(note.id)->title, QStringLiteral("Note"));
        QCOMPARE(rig.store->byId(note.id)->content, std::optional<QString>(content));
        // Unlike a pin, saving a note counts as an edit and moves the update time on.
        QVERIFY(rig.store->byId(note.id)->updatedAt.isAfter(note.updatedAt));
        runWithin(source.save(nullptr, content, QStringLiteral("Grace")), 10s);
        QCOMPARE(rig.store->byId(note.id)->title, QStringLiteral("Grace"));
        runWithin(rig.store->removeEntry(note.id), 10s);
        // A save that arrives after the removal is dropped, so a late save from an open editor
        // cannot bring a deleted note back.
        runWithin(source.save(nullptr, content, QStringLiteral("Back")), 10s);
        QVERIFY(!rig.store->byId(note.id));
        QVERIFY(rig.store->entries().isEmpty());
    }

    // The source has every optional part filled and is both pinned and locked, so anything absent
    // from the copy was left out on purpose rather than missing to begin with.
    void aCopyLeavesTheTimedPartsBehind()
    {
        JournalEntry video = homeEntry("journal-7", JournalEntryKind::youtube, "2025-03-01T09:00:00Z", "Sermon");
        video.sourceUrl = QStringLiteral("https://youtu.be/abcdefghijk");
        video.transcript = QStringLiteral("Words");
        video.timedTranscript = QStringLiteral("[]");
        video.references = QStringLiteral("{}");
        video.quiz = QStringLiteral("{}");
        video.pinned = true;
        video.locked = true;
        const MicroDateTime now = journalMoment("2025-04-01T09:00:00Z");
        const JournalEntry copy = duplicateJournalEntry(video, now);
        QCOMPARE(copy.title, QStringLiteral("Sermon (copy)"));
        // The link, the plain transcript and the status carry over, so the copy of a finished
        // entry is finished too.
        QCOMPARE(copy.sourceUrl, video.sourceUrl);
        QCOMPARE(copy.transcript, video.transcript);
        QCOMPARE(copy.status, video.status);
        QVERIFY(!copy.timedTranscript && !copy.references && !copy.quiz);
        QVERIFY(!copy.pinned && !copy.locked);
        // The copy is dated by the moment passed in, not by its source, and needs an id of its own
        // to stand beside it in the store.
        QCOMPARE(copy.updatedAt, now);
        QVERIFY(copy.id != video.id);
    }

    void pdfNamesFactsAndParagraphs()
    {
        JournalEntry entry = homeEntry("p", JournalEntryKind::note, "2025-03-09T12:00:00", "Grace & Truth: John 1");
        // Letters are lowered and each run of other characters becomes one hyphen, so " & " gives
        // a single hyphen and not three.
        QCOMPARE(journalPdfFilename(entry), QStringLiteral("grace-truth-john-1.pdf"));
        entry.title = QStringLiteral("!!!");
        // A title with nothing usable in it falls back to a fixed name, so the file is not called
        // just ".pdf".
        QCOMPARE(journalPdfFilename(entry), QStringLiteral("journal-entry.pdf"));
        entry.title = QString(50, QLatin1Char('a'));
        // The limit of 40 characters applies to the name before the extension is added.
        QCOMPARE(journalPdfFilename(entry), QString(40, QLatin1Char('a')) + QStringLiteral(".pdf"));
        QCOMPARE(journalPdfFactsLine(entry), QStringLiteral("Note \u00b7 Mar 9, 2025"));
        entry.label = QStringLiteral("Advent");
        // The label stands between the kind and the date; when it is empty its separator goes too,
        // as in the line before.
        QCOMPARE(journalPdfFactsLine(entry), QStringLiteral("Note \u00b7 Advent \u00b7 Mar 9, 2025"));
        // Any number of blank lines makes one break, and a line holding only a space counts as
        // blank. Each paragraph loses its outer spaces.
        QCOMPARE(journalPdfParagraphs(QStringLiteral("First\n\n\n  Second  \n \nThird")),
                 (QStringList{"First", "Second", "Third"}));
        // A single line break stays inside the paragraph.
        QCOMPARE(journalPdfParagraphs(QStringLiteral("one\ntwo")), QStringList{"one\ntwo"});
        QVERIFY(journalPdfParagraphs(QStringLiteral(" \n \n ")).isEmpty());
    }

    // The PDF set every line in the body face and dropped the points' bullets.
    void pdfLinesKeepTheirFormatting_data()
    {
        using Kind = JournalPdfLine::Kind;
        QTest::addColumn<QString>("ops");
        QTest::addColumn<QList<JournalPdfLine>>("lines");
        // In these ops the attributes on a line break describe the whole line it ends, while those
        // on text cover that text alone. A line with all its text bold is taken as a heading
        // although nothing marks it as one.
        QTest::newRow("bold line: heading")
            << R"([{"insert":"Key Points","attributes":{"bold":true}},{"insert":"\n"},{"insert":"Plain\n"}])"
            << QList<JournalPdfLine>{{Kind::heading, "Key Points"}, {Kind::paragraph, "Plain"}};
        QTest::newRow("header line: heading") << R"([{"insert":"Overview"},{"insert":"\n","attributes":{"header":2}}])"
                                              << QList<JournalPdfLine>{{Kind::heading, "Overview"}};
        // Bold on only part of a line does not make it a heading, and the two pieces are joined
        // into one line of text.
        QTest::newRow("partly bold: paragraph")
            << R"([{"insert":"Grace","attributes":{"bold":true}},{"insert":" is a gift\n"}])"
            << QList<JournalPdfLine>{{Kind::paragraph, "Grace is a gift"}};
        QTest::newRow("bullets")
            << R"([{"insert":"One"},{"insert":"\n","attributes":{"list":"bullet"}},{"insert":"Two"},{"insert":"\n","attributes":{"list":"bullet"}}])"
            << QList<JournalPdfLine>{{Kind::bullet, "One"}, {Kind::bullet, "Two"}};
        // The insert "Between\nC" ends one line and begins the next, so it has to be split before
        // the list mark is applied to C alone. The plain line between the items restarts the
        // count: A is 1, B is 2, C is 1 again.
        QTest::newRow("numbered, counted from one after a break")
            << R"([{"insert":"A"},{"insert":"\n","attributes":{"list":"ordered"}},{"insert":"B"},{"insert":"\n","attributes":{"list":"ordered"}},{"insert":"Between\nC"},{"insert":"\n","attributes":{"list":"ordered"}}])"
            << QList<JournalPdfLine>{{Kind::numbered, "A", 1},
                                     {Kind::numbered, "B", 2},
                                     {Kind::paragraph, "Between"},
                                     {Kind::numbered, "C", 1}};
    }
    void pdfLinesKeepTheirFormatting()
    {
        QFETCH(QString, ops);
        QFETCH(QList<JournalPdfLine>, lines);
        NoteDocument document;
        // The block's own text differs from its ops, so the word "ignored" would show up in the
        // result if the lines were read from the text while ops are present.
        NoteBlock block = NoteBlock::textBlock(QStringLiteral("ignored"));
        block.ops = Json::parse(ops.toStdString());
        document.blocks.append(block);
        QCOMPARE(journalPdfLines(document.encode()), lines);
        // A block without formatting reads as its paragraphs.
        QCOMPARE(journalPdfLines(QStringLiteral("First\n\nSecond")),
                 (QList<JournalPdfLine>{{JournalPdfLine::Kind::paragraph, "First"},
                                        {JournalPdfLine::Kind::paragraph, "Second"}}));
    }
};

LECTORIO_TEST(JournalHomeTest)
#include "journal_home_test.moc"
