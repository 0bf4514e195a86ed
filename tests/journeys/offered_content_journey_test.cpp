/*
 * Drives a single program window, served from a local content folder, through installing
 * commentaries and translations, and checks that cards, catalogue, picker and reader agree with
 * what is hosted. Qt Test runs the private slots in the order they are declared, and they share
 * one journey, so a slot starts from whatever the slots before it left installed, open or
 * selected. The removal slot needs the commentary installed by the first one, and the catalogue
 * slot needs the Browse view opened just before it. The expected lists of hosted translations are
 * read from the folder named by LECTORIO_CONTENT, while commentaries and picker entries are
 * checked by fixed ids.
 */
#include "journey_offered_texts.h"

#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

// The local backend as `run.sh --local-backend` starts it, serving the build's
// content folder: each kind it offers installs from its catalogue and opens.
class OfferedContentJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs none of the test slots when this one fails, which is why they dereference
    // _journey without testing it.
    void initTestCase() { QVERIFY((_journey = bootPastFirstRun(JourneyBackend::content))); }
    void cleanupTestCase()
    {
        // The null test covers a boot that gave no journey, and the shot has to come before the
        // reset destroys the window. When the shot fails the macro returns early, and the journey
        // is then destroyed with the test object.
        QVERIFY(_journey && _journey->saveScreen(QStringLiteral("offered-content")));
        _journey.reset();
    }

    // Installs both offered commentaries one after the other, then opens a verse that each one
    // covers and looks for its author on the sheet. Scofield is left installed for the next slot.
    void commentariesInstallAndAnswerTheirVerses()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        // The helpers that return a string give an empty one when the step worked and the reason
        // when it did not, so the result serves both as the condition and as the failure text.
        const QString opened = openCatalogueFromLibraries(journey, QStringLiteral("Commentaries"));
        QVERIFY2(opened.isEmpty(), qPrintable(opened));
        QTRY_VERIFY_WITH_TIMEOUT(commentaryCard(window, QStringLiteral("scofield")), 20000);
        // QCOMPARE looks once and does not poll, so the count relies on the wait above having seen
        // a card first.
        QCOMPARE(shownWidgetOf<CommentaryCatalogScreen>(window)->cards().size(), 2);
        for (const QString id : {QStringLiteral("scofield"), QStringLiteral("tdavid")}) {
            QVERIFY(scrollIntoViewOnWindow(window, commentaryCard(window, id)->downloadButton()));
            // The click is given a finder instead of a pointer, so the button is looked up when it
            // is needed, and the finder yields null while the card is absent.
            JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
                CatalogCard *card = commentaryCard(window, id);
                return card ? card->downloadButton() : nullptr;
            });
            // Waiting for the badge inside the loop lets one installation finish before the next
            // is started.
            QTRY_VERIFY_WITH_TIMEOUT(commentaryCard(window, id) && commentaryCard(window, id)->installedBadge(), 40000);
        }
        QVERIFY(saveSettledShot(window, QStringLiteral("offered-commentaries-installed-1280x800.png")));

        // Installed, each answers its verses on the verse sheet beside the built-in one.
        const QString toBible = journey.clickRailEntry(QStringLiteral("Bible"));
        QVERIFY2(toBible.isEmpty(), qPrintable(toBible));
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<BibleScreen>(window), 20000);
        // A verse to open, the word handed to the sheet helper, and a part of the author's name
        // that must then appear. The names on the sheet are joined and searched, so Genesis 1:2
        // passes as soon as one of them contains Scofield, whatever other voices stand beside it.
        struct Stop {
            const char *book;
            int chapter;
            int verse;
            const char *word;
            const char *author;
        };
        for (const Stop &stop : {Stop{"genesis", 1, 2, "earth", "Scofield"}, Stop{"psalms", 23, 1, "my", "Spurgeon"}}) {
            const QString clicked = openVerseSheet(window, QString::fromLatin1(stop.book), stop.chapter, stop.verse,
                                                   QString::fromLatin1(stop.word));
            QVERIFY2(clicked.isEmpty(), qPrintable(clicked));
            QTRY_VERIFY2_WITH_TIMEOUT(shownCommentators(window).join(u' ').contains(QLatin1String(stop.author)),
                                      qPrintable(shownCommentators(window).join(QStringLiteral(", "))), 20000);
        }
        // The Treasury's card is a page on: the built-in Concise Commentary's comes first.
        auto *pager = shownWidgetOf<VerseSheetBody>(window)->content()->findChild<CommentaryVoicePager *>();
        const QStringList commentators = shownCommentators(window);
        // Finds the first voice naming Spurgeon; the loop ends there because the index is no
        // longer negative. In a list of two with Spurgeon second, treasury becomes 1, and it stays
        // -1 when no name matches.
        int treasury = -1;
        for (int i = 0; i < commentators.size() && treasury < 0; ++i)
            if (commentators[i].contains(QStringLiteral("Spurgeon")))
                treasury = i;
        QVERIFY2(treasury >= 0, qPrintable(commentators.join(QStringLiteral(", "))));
        // With the pager on page 0 and the target at 1 this clicks once; with the target already
        // in front it does not click at all. Waiting for the page number after each click keeps
        // the pager and the loop counter in step.
        for (int page = pager->page(); page < treasury; ++page) {
            JOURNEY_CLICK(window, pager->footer()->nextChevron());
            QTRY_COMPARE(pager->page(), page + 1);
        }
        QVERIFY(saveSettledShot(window, QStringLiteral("offered-treasury-psalm-23-1-1280x800.png")));
        // The later slots use the same window, so the sheet is closed before this one ends.
        const QString closed = closeInspectorOnWindow(window, *shownWidgetOf<BibleScreen>(window));
        QVERIFY2(closed.isEmpty(), qPrintable(closed));
    }

    // Removed, Scofield's notes still answer Genesis 1:2 from the catalogue; the card says they are read online.
    void aRemovedCommentaryIsCountedAsReadOnline()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        const QString opened = openCatalogueFromLibraries(journey, QStringLiteral("Commentaries"));
        QVERIFY2(opened.isEmpty(), qPrintable(opened));
        // Relies on the installation made by the slot before; without it there is no badge and
        // this wait runs out.
        QTRY_VERIFY_WITH_TIMEOUT(commentaryCard(window, QStringLiteral("scofield"))
                                     && commentaryCard(window, QStringLiteral("scofield"))->installedBadge(),
                                 20000);
        QVERIFY(scrollIntoViewOnWindow(window, commentaryCard(window, QStringLiteral("scofield"))->installedBadge()));
        // Pressing the installed badge leads to the dialog whose Remove action is pressed next.
        // Both finders return null until their widget is there.
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            CatalogCard *card = commentaryCard(window, QStringLiteral("scofield"));
            return card ? card->installedBadge() : nullptr;
        });
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            AlertDialogPanel *dialog = shownWidgetOf<AlertDialogPanel>(window);
            return dialog ? dialog->action(QStringLiteral("Remove")) : nullptr;
        });
        // The card offering the download again is the sign that the removal went through. The
        // verse sheet is opened only after that, so its second voice can no longer be the
        // installed copy.
        QTRY_VERIFY_WITH_TIMEOUT(commentaryCard(window, QStringLiteral("scofield"))
                                     && commentaryCard(window, QStringLiteral("scofield"))->actionLabel()
                                            == QStringLiteral("Download"),
                                 20000);

        const QString toBible = journey.clickRailEntry(QStringLiteral("Bible"));
        QVERIFY2(toBible.isEmpty(), qPrintable(toBible));
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<BibleScreen>(window), 20000);
        const QString clicked = openVerseSheet(window, QStringLiteral("genesis"), 1, 2, QStringLiteral("earth"));
        QVERIFY2(clicked.isEmpty(), qPrintable(clicked));
        // Exactly two voices are expected at this verse, which also keeps the card indexes 0 and 1
        // used below in range.
        QTRY_VERIFY2_WITH_TIMEOUT(shownCommentators(window).size() == 2,
                                  qPrintable(shownCommentators(window).join(QStringLiteral(", "))), 20000);
        auto *pager = shownWidgetOf<VerseSheetBody>(window)->content()->findChild<CommentaryVoicePager *>();
        QVERIFY(pager);
        // The device's own voice first, then the one from the catalogue, each saying where it is read.
        QVERIFY2(!pager->card(0)->captionText().contains(QStringLiteral("Read online")),
                 qPrintable(pager->card(0)->captionText()));
        QVERIFY(pager->card(1)->voice().author.contains(QStringLiteral("Scofield")));
        // The second card's caption is read only once its page has been turned to, and the shot
        // then shows that same card.
        JOURNEY_CLICK(window, pager->footer()->nextChevron());
        QTRY_COMPARE(pager->page(), 1);
        QVERIFY2(pager->card(1)->captionText().endsWith(QStringLiteral(" \u00B7 Read online")),
                 qPrintable(pager->card(1)->captionText()));
        QVERIFY(saveSettledShot(window, QStringLiteral("commentary-read-online-genesis-1-2-1280x800.png")));
        const QString closedSheet = closeInspectorOnWindow(window, *shownWidgetOf<BibleScreen>(window));
        QVERIFY2(closedSheet.isEmpty(), qPrintable(closedSheet));
        // Waits until no snack bar is left over the window, so that none stands in the next slot's
        // way or in its picture.
        QTRY_VERIFY_WITH_TIMEOUT(!SnackBar::shownOver(&window), 10000);
    }

    // Every era of "Through the centuries" counts what its shelves hold, the Middle Ages too.
    void everyEraCountsItsShelves()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        const QString toLibraries = journey.clickRailEntry(QStringLiteral("Libraries"));
        QVERIFY2(toLibraries.isEmpty(), qPrintable(toLibraries));
        LibraryCenturyList *centuries = nullptr;
        // The order of the chain matters: the library and its intro are known to exist before the
        // century list is taken from the intro, and the wait goes on while the list is null.
        QTRY_VERIFY_WITH_TIMEOUT(shownLibrary(window) && shownLibrary(window)->intro()
                                     && (centuries = shownLibrary(window)->intro()->centuryList()),
                                 20000);
        QVERIFY(scrollIntoViewOnWindow(window, centuries));
        QVERIFY(saveSettledShot(window, QStringLiteral("library-centuries-1280x800.png")));
        // Each entry is the row's object name, a space and the count shown. A row without a count
        // therefore ends in a space, which is what the last loop looks for.
        QStringList counts;
        for (const QWidget *row : centuries->rows())
            counts.push_back(row->objectName() + QLatin1Char(' ') + LibraryCenturyList::countShown(row));
        // value(1) gives an empty string when there are fewer than two rows, so a short list fails
        // the comparison instead of reading out of range. It also rules out an empty list, which
        // the loop below would let through.
        QCOMPARE(counts.value(1), QStringLiteral("CenturyRow:medieval 4"));
        for (const QString &count : counts)
            QVERIFY2(!count.endsWith(QLatin1Char(' ')), qPrintable(counts.join(QStringLiteral(", "))));
    }

    // The server hosts the translations of the build's content folder: the
    // Browse card counts those, not every translation the app could download.
    void theTranslationCardCountsWhatTheServerHosts()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        const QString toLibraries = journey.clickRailEntry(QStringLiteral("Libraries"));
        QVERIFY2(toLibraries.isEmpty(), qPrintable(toLibraries));
        SegmentedTabButton *browse = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((browse = libraryViewButton(window, 1)), 20000);
        QVERIFY(scrollIntoViewOnWindow(window, browse));
        JOURNEY_CLICK(window, browse);
        LibraryBrowseCard *card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = browseCardTitled(window, QStringLiteral("Bible Translations"))), 20000);
        QStringList hosted;
        // A translation counts as hosted when the folder named by its id holds an index.json. The
        // list keeps the order of downloadableBibleTranslations(), and that order matters because
        // the card's samples are compared with its first entries.
        const QDir content(qEnvironmentVariable("LECTORIO_CONTENT") + QStringLiteral("/bibles/translations"));
        for (const BibleTranslation &translation : downloadableBibleTranslations())
            if (content.exists(translation.id + QStringLiteral("/index.json")))
                hosted.append(translation.abbreviation);
        // These two checks are about the folder, not the card. It must hold the RV1909 and must
        // lack at least one downloadable translation; were all of them hosted, the count below
        // could not tell hosted from downloadable.
        QVERIFY(hosted.contains(QStringLiteral("RV1909")));
        QVERIFY(hosted.size() < downloadableBibleTranslations().size());
        // One hosted text has to read "1 translation available remotely", and three "3
        // translations available remotely".
        QCOMPARE(card->data().subtitle, QString::number(hosted.size())
                                            + (hosted.size() == 1 ? QStringLiteral(" translation available remotely")
                                                                  : QStringLiteral(" translations available remotely")));
        // mid() returns what there is when the list is shorter than the limit, so a small folder
        // is compared by its whole list.
        QCOMPARE(card->shownSamples(), hosted.mid(0, kBrowseCardSampleLimit));
        QVERIFY(scrollIntoViewOnWindow(window, card));
        QVERIFY(saveSettledShot(window, QStringLiteral("library-browse-local-server-1280x800.png")));
    }

    // Its catalogue offers to download only what the server hosts: every other row says so at
    // once, with no download button that could only fail.
    void theTranslationCatalogueOffersWhatTheServerHosts()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        // Starts in the Browse view that the slot before left open, and looks for the card at once
        // without navigating or waiting.
        LibraryBrowseCard *card = browseCardTitled(window, QStringLiteral("Bible Translations"));
        QVERIFY(card && scrollIntoViewOnWindow(window, card));
        JOURNEY_CLICK(window, card);
        // Ids are collected here, not the abbreviations the card shows, because the rows below are
        // matched by translation id.
        QStringList hosted;
        const QDir content(qEnvironmentVariable("LECTORIO_CONTENT") + QStringLiteral("/bibles/translations"));
        for (const BibleTranslation &translation : downloadableBibleTranslations())
            if (content.exists(translation.id + QStringLiteral("/index.json")))
                hosted.append(translation.id);
        // The rows are searched for again at each call, so a list rebuilt during the wait is not
        // read through old pointers.
        const auto rows = [&] { return window.findChildren<BibleTranslationRow *>(); };
        // True once each row that is not hosted carries the refusal text. The final test for rows
        // is needed because the loop finds nothing wrong in an empty catalogue, which would
        // otherwise count as answered before it was filled.
        const auto answered = [&] {
            for (BibleTranslationRow *row : rows())
                if (!hosted.contains(row->translation().id) && row->statusText() != QStringLiteral("Not on this server"))
                    return false;
            return !rows().isEmpty();
        };
        QTRY_VERIFY_WITH_TIMEOUT(answered() && pagesSettledIn(window), 30000);
        for (BibleTranslationRow *row : rows()) {
            // The comparison works both ways: a hosted row without a button fails, and so does a
            // row with a button whose text is not hosted.
            const bool offered = hosted.contains(row->translation().id);
            QVERIFY2((row->controlButton() != nullptr) == offered, qPrintable(row->translation().id));
        }
        QVERIFY(saveSettledShot(window, QStringLiteral("translation-catalogue-with-server-1280x800.png")));
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Bible")));
    }

    // The reader's picker offers what can be read here: the built-in texts,
    // the Reina-Valera the server hosts to download, and marks the texts with
    // none here (the Vulgate, the Geneva Bible, a translation the server does
    // not host) as not available; choosing one of those changes nothing.
    void thePickerMarksWhatCannotBeRead()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Bible")));
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0, 20000);
        // Kept for the end of the slot, where the refused choices must have left the reader on
        // this same text.
        const QString before = reader->translationId();
        JOURNEY_CLICK(window, reader->header()->pill());
        TranslationDropdownPanel *panel = nullptr;
        // Captures panel by reference and reads it when called, so it may run only after panel is
        // set. In the wait below the assignment comes first, and && stops there while the picker
        // is not shown. An id without a row gives false, so the wait also needs the rows to exist.
        const auto notAvailable = [&](const QString &id) {
            TranslationPickerRow *row = panel->list()->rowFor(id);
            return row && row->shownTexts().contains(QStringLiteral("Not available here"));
        };
        // The server answers for the texts it streams and offers: it has no NKJV, CSB or ASV.
        QTRY_VERIFY_WITH_TIMEOUT((panel = shownWidgetOf<TranslationDropdownPanel>(window)) && pagesSettledIn(window) &&
                                     notAvailable(QStringLiteral("asv")) && notAvailable(QStringLiteral("nkjv")) &&
                                     notAvailable(QStringLiteral("csb")),
                                 20000);
        const QString notInEdition = QStringLiteral("Not included in this edition");
        const QString notOnServer = QStringLiteral("Not on this server");
        // The two reasons are told apart for each id. Note that rv and rv1909 are separate
        // entries: the first must be refused here, the second must be readable further down.
        for (const auto &[id, reason] :
             {std::pair{"vulgate", notInEdition}, std::pair{"geneva", notInEdition}, std::pair{"rv", notInEdition},
              std::pair{"bsb", notInEdition}, std::pair{"nasb", notInEdition}, std::pair{"nbla", notInEdition},
              std::pair{"nkjv", notOnServer}, std::pair{"csb", notOnServer}, std::pair{"asv", notOnServer}}) {
            // Passing this check also proves that the row exists, so the lookup that follows is
            // used without a null test.
            QVERIFY2(notAvailable(QString::fromLatin1(id)), id);
            TranslationPickerRow *row = panel->list()->rowFor(QString::fromLatin1(id));
            QVERIFY2(row->shownTexts().contains(reason), id);
            // A text that cannot be read shows only its reason, no "Online" promise beside it.
            const auto *online = row->findChild<TranslationOnlineTag *>();
            // isVisibleTo(row) asks whether the tag would show whenever its row does, so the
            // answer does not depend on the widgets around the row being visible.
            QVERIFY2(!online || !online->isVisibleTo(row), id);
        }
        for (const char *id : {"kjv", "web", "rv1909"})
            QVERIFY2(!notAvailable(QString::fromLatin1(id)), id);
        TranslationPickerRow *nasb = panel->list()->rowFor(QStringLiteral("nasb"));
        QVERIFY(scrollIntoViewOnWindow(window, nasb));
        QVERIFY(saveSettledShot(window, QStringLiteral("translation-picker-nasb-1280x800.png")));
        JOURNEY_CLICK(window, nasb);
        // Nothing is expected to change, so there is no condition to wait for; the events queued
        // by the click are run once before looking.
        QCoreApplication::processEvents();
        // Comparing with the earlier pointer asks for the same picker, not merely for some picker
        // being open.
        QVERIFY(shownWidgetOf<TranslationDropdownPanel>(window) == panel);
        QVERIFY(scrollIntoViewOnWindow(window, panel->list()->rowFor(QStringLiteral("nbla"))));
        QVERIFY(saveSettledShot(window, QStringLiteral("translation-picker-nbla-1280x800.png")));
        TranslationPickerRow *offered = panel->list()->rowFor(QStringLiteral("rv1909"));
        // The text control is what sets the two kinds of row apart: the text offered for download
        // has a visible one, the Vulgate has none.
        QVERIFY(offered->textControl() && offered->textControl()->isVisibleTo(offered));
        QVERIFY(!panel->list()->rowFor(QStringLiteral("vulgate"))->textControl());
        TranslationPickerRow *vulgate = panel->list()->rowFor(QStringLiteral("vulgate"));
        QVERIFY(scrollIntoViewOnWindow(window, vulgate));
        QVERIFY(saveSettledShot(window, QStringLiteral("translation-picker-unavailable-1280x800.png")));
        JOURNEY_CLICK(window, vulgate);
        // The tap is taken and nothing follows: the picker stays, the reader keeps its text.
        QCoreApplication::processEvents();
        QVERIFY(shownWidgetOf<TranslationDropdownPanel>(window) == panel);
        pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY(!shownWidgetOf<TranslationDropdownPanel>(window));
        // The reader is looked up again and its verses awaited, so the id compared next belongs to
        // a reader with a chapter loaded.
        QTRY_VERIFY((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0);
        QCOMPARE(reader->translationId(), before);
    }

    // Downloads the Spanish text through the catalogue, picks it in the reader and opens a verse
    // known by its opening words. The reader stays on this translation afterwards, so a following
    // slot cannot assume the KJV.
    void theReinaValeraDownloadsAndReads()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        JOURNEY_CHECK(downloadTranslation(journey, QStringLiteral("rv1909")));
        QCOMPARE(translationRow(window, QStringLiteral("rv1909"))->translation().name, QStringLiteral("Reina-Valera 1909"));
        QVERIFY(saveSettledShot(window, QStringLiteral("offered-reina-valera-downloaded-1280x800.png")));

        // The reader's pill switches to it, and John 3:16 reads in Spanish.
        const QString toBible = journey.clickRailEntry(QStringLiteral("Bible"));
        QVERIFY2(toBible.isEmpty(), qPrintable(toBible));
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0, 20000);
        JOURNEY_CLICK(window, reader->header()->pill());
        TranslationDropdownPanel *panel = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((panel = shownWidgetOf<TranslationDropdownPanel>(window)) && pagesSettledIn(window), 10000);
        TranslationPickerRow *pick = panel->list()->rowFor(QStringLiteral("rv1909"));
        QVERIFY(pick);
        QVERIFY(scrollIntoViewOnWindow(window, pick));
        JOURNEY_CLICK(window, pick);
        // The id tells which text is chosen, and the verse count that a chapter is loaded; the
        // verse is picked only when both hold.
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->translationId() == "rv1909"
                                     && reader->chapterVerseCount() > 0,
                                 20000);
        const QString picked = pickVerseOnWindow(window, *reader, QStringLiteral("john"), 3, 16);
        QVERIFY2(picked.isEmpty(), qPrintable(picked));
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("john"), 3, 16)), 20000);
        // The verse is fetched anew at each poll and only its beginning is compared. The failure
        // message shows the text that was found instead.
        QTRY_VERIFY2(shownVerseFrom(*reader, QStringLiteral("john:3:16"), QStringLiteral("Porque"))
                         .startsWith(QStringLiteral("Porque de tal manera amó Dios al mundo")),
                     qPrintable(shownVerseFrom(*reader, QStringLiteral("john:3:16"), QStringLiteral("Porque"))));
        QVERIFY(saveSettledShot(window, QStringLiteral("offered-reina-valera-john-3-16-1280x800.png")));
    }

    // The Hebrew text beside the KJV pairs the verses as they are numbered in
    // each: a titled psalm's Hebrew title stands under the English title,
    // each English verse over its own Hebrew, and the superscription is whole.
    void theHebrewBesideTheKjvPairsItsVerses()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        JOURNEY_CHECK(downloadTranslation(journey, QStringLiteral("wlc")));

        const QString toBible = journey.clickRailEntry(QStringLiteral("Bible"));
        QVERIFY2(toBible.isEmpty(), qPrintable(toBible));
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0, 20000);
        // The KJV read, with the WLC beside it.
        TranslationDropdownPanel *panel = nullptr;
        // Hands its result back through the captured panel pointer. That pointer belongs to one
        // opening of the picker, so this is called again each time the picker is needed.
        const auto openPicker = [&] {
            JOURNEY_CLICK(window, reader->header()->pill());
            QTRY_VERIFY_WITH_TIMEOUT((panel = shownWidgetOf<TranslationDropdownPanel>(window)) && pagesSettledIn(window),
                                     10000);
        };
        // Brings the slot to the same start whichever text the reader was left on, and is skipped
        // when that is already the KJV.
        if (reader->translationId() != QLatin1String("kjv")) {
            openPicker();
            TranslationPickerRow *kjv = panel->list()->rowFor(QStringLiteral("kjv"));
            QVERIFY(scrollIntoViewOnWindow(window, kjv));
            JOURNEY_CLICK(window, kjv);
            QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->translationId() == "kjv"
                                         && reader->chapterVerseCount() > 0,
                                     20000);
        }
        openPicker();
        JOURNEY_CHECK(setParallelOnWindow(window, true));
        // The chip chooses the text read alongside. It is looked up through the panel now shown
        // and counts only when visible within it, so a row that has no chip or a hidden one keeps
        // the wait going.
        const auto wlcChip = [&]() -> QWidget * {
            auto *shown = shownWidgetOf<TranslationDropdownPanel>(window);
            TranslationPickerRow *wlc = shown ? shown->list()->rowFor(QStringLiteral("wlc")) : nullptr;
            return wlc && wlc->secondChip() && wlc->secondChip()->isVisibleTo(shown) ? wlc->secondChip() : nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(wlcChip(), 10000);
        QVERIFY(scrollIntoViewOnWindow(window, wlcChip()));
        JOURNEY_CLICK_FOUND(window, wlcChip);
        // The store is asked because it holds the choice itself. The picker may have closed on the
        // click or stayed open, and Escape is pressed only in the second case.
        QTRY_COMPARE_WITH_TIMEOUT(window.services()->translationStore().secondTranslationId(), QStringLiteral("wlc"),
                                  10000);
        if (shownWidgetOf<TranslationDropdownPanel>(window))
            pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY(!shownWidgetOf<TranslationDropdownPanel>(window));

        // titleVerses is how many verses the Hebrew numbering spends on the title, so the KJV's
        // verse v is the Hebrew's v + titleVerses: 3:1 pairs with 3:2, and 51:1 with 51:3. An
        // empty shot means no picture is saved.
        struct Psalm {
            int number;
            int titleVerses;
            QString shot;
        };
        for (const Psalm &psalm : {Psalm{3, 1, QString()}, Psalm{51, 2, QStringLiteral("parallel-kjv-wlc-psalm-51-1280x800.png")}}) {
            JOURNEY_CHECK(pickVerseOnWindow(window, *reader, QStringLiteral("psalms"), psalm.number, 1));
            QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("psalms"), psalm.number, 1)), 20000);
            QList<std::pair<int, QString>> rows;
            // Four rows are the title and the first three verses, which keeps at(0) to at(3) in
            // range. None may still hold the pending text, or the placeholder would be compared
            // with the Hebrew.
            QTRY_VERIFY_WITH_TIMEOUT((rows = shownParallelRows(*reader, psalm.number)).size() >= 4
                                         && std::none_of(rows.cbegin(), rows.cend(),
                                                         [](const auto &r) { return r.second == kParallelPendingText; }),
                                     20000);
            // Under the English title, the Hebrew title; under verse v, the Hebrew of verse v + its title's verses.
            const QString title = psalm.titleVerses == 1 ? hebrewVerse(psalm.number, 1)
                                                         : hebrewVerse(psalm.number, 1) + QLatin1Char(' ')
                                                               + hebrewVerse(psalm.number, 2);
            // The title's row has the number 0. Only its end is compared, so something may stand
            // before the Hebrew; for Psalm 51 that end is the first two Hebrew verses joined by a
            // space.
            QCOMPARE(rows.at(0).first, 0);
            QVERIFY2(rows.at(0).second.endsWith(title), qPrintable(rows.at(0).second));
            for (int i = 1; i < 4; ++i) {
                const int verse = rows.at(i).first;
                QCOMPARE(verse, i);
                // For Psalm 51 and verse 2 this is Hebrew verse 4, so the row must read 4, two
                // spaces and that verse. The emptiness check makes sure there is real text to
                // compare with.
                const QString hebrew = hebrewVerse(psalm.number, verse + psalm.titleVerses);
                QVERIFY(!hebrew.isEmpty());
                QCOMPARE(rows.at(i).second,
                         QString::number(verse + psalm.titleVerses) + QStringLiteral("  ") + hebrew);
            }
            // The superscription is whole, however many lines it takes.
            BibleVerseSuperscription *superscription = nullptr;
            // The reader may hold several superscriptions. Among the visible ones that start above
            // verse 1, the lowest is kept, as the nearest to that verse. With the verse at 300,
            // titles at 40 and 250 give the one at 250, and a title at 700 is passed over. All
            // positions are mapped to the reader so that they can be compared.
            for (BibleVerseSuperscription *shown : reader->findChildren<BibleVerseSuperscription *>())
                if (shown->isVisible() && shown->mapTo(reader, QPoint(0, 0)).y() < tileTop(*reader, psalm.number, 1)
                    && (!superscription || shown->mapTo(reader, QPoint(0, 0)).y() > superscription->mapTo(reader, QPoint(0, 0)).y()))
                    superscription = shown;
            QVERIFY(superscription);
            const QString shownTitle = superscription->shownText();
            // The closing words show that the text itself is complete; the measurement below shows
            // that it is also given the room to be seen.
            QVERIFY2(shownTitle.endsWith(psalm.number == 51 ? QStringLiteral("BATH-SHEBA.") : QStringLiteral("HIS SON.")),
                     qPrintable(shownTitle));
            const KitText *lines = superscription->textView();
            // Measures the height the text needs at its present width. The view must be at least
            // that tall, and its bottom must not reach below the top of verse 1: a title needing
            // 60 px and given 40 fails, with both figures in the message.
            const int needed = KitText::heightFor(lines->text(), lines->style(), lines->width());
            QVERIFY2(lines->height() >= needed && superscription->mapTo(reader, QPoint(0, superscription->height())).y()
                                                      <= tileTop(*reader, psalm.number, 1),
                     qPrintable(QStringLiteral("the title takes %1 px and is given %2").arg(needed).arg(lines->height())));
            if (psalm.number == 51) {
                // Marked on the KJV's 51:1 from its sheet: on those words, and on the Hebrew's 51:3 beside them.
                JOURNEY_CHECK(markVerseFromItsSheet(window, QStringLiteral("psalms"), 51, 1, QStringLiteral("mercy")));
                // The sheet is closed and the reader looked up again before its marks are read.
                JOURNEY_CHECK(closeInspectorOnWindow(window, *shownWidgetOf<BibleScreen>(window)));
                QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("psalms"), 51, 1)), 20000);
                QTRY_VERIFY_WITH_TIMEOUT(markedWords(*reader, QStringLiteral("psalms:51:1")).contains(QStringLiteral("mercy")),
                                         10000);
                // Verse 1 plus two title verses gives Hebrew verse 3, and all of that verse must
                // be marked. The row of verse 2 must give an empty string, which shows that the
                // mark did not spread to its neighbour.
                QTRY_COMPARE_WITH_TIMEOUT(markedInParallelRow(*reader, 51, 1), hebrewVerse(51, 3), 10000);
                QCOMPARE(markedInParallelRow(*reader, 51, 2), QString());
            }
            if (!psalm.shot.isEmpty())
                QVERIFY(saveSettledShot(window, psalm.shot));
        }
        // The journeys after this one start from an unmarked psalm.
        BibleStudyStore &study = window.services()->bibleStudyStore();
        // Removes each mark the store lists for the chapter, by id, and not just the one made
        // above.
        for (const Markup &mark : study.getReaderMarksForChapter(QStringLiteral("psalms"), 51))
            runToEnd(study.removeMarkup(mark.id));
        // The Hebrew's ninth verse of Psalm 3 stands under the KJV's eighth.
        JOURNEY_CHECK(pickVerseOnWindow(window, *reader, QStringLiteral("psalms"), 3, 8));
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("psalms"), 3, 8)), 20000);
        QList<std::pair<int, QString>> end;
        // contains() compares whole pairs, so the row number 8, the printed number 9 and the
        // Hebrew text must all agree in one row.
        QTRY_VERIFY_WITH_TIMEOUT((end = shownParallelRows(*reader, 3)).contains(std::pair(8, QStringLiteral("9  ") + hebrewVerse(3, 9))),
                                 20000);
    }

    // Reading the Hebrew, a commentary's verse link names the common numbering:
    // the Concise Commentary on Psalm 51:1, opened from the commentator's page,
    // lands on the Hebrew's 51:3, where that verse stands after the two-verse title.

private:
    // Created in initTestCase and released in cleanupTestCase; the slots between them only borrow
    // it by reference.
    std::unique_ptr<Journey> _journey;
};

LECTORIO_JOURNEY_STAGE("offered-content", OfferedContentJourney)
namespace {
// Initialising this constant is what makes the registration call, as the program starts; the value
// is not read here. The stage named in the list is the one given to the macro above.
const bool kOfferedContentJourney = registerJourney("offered-content", {QStringLiteral("offered-content")});
}
#include "offered_content_journey_test.moc"
