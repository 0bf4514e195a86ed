/*
 * Walks the running app by clicks and keys and checks what is really painted on the screen:
 * shelves, dialogs, a menu, page headers, an emoji and a drop cap. Every test class but the last
 * marks the first run as past, boots a Journey of its own over journeyDataPath() and waits for the
 * navigation rail before it goes to its page. The helpers return a widget, which is null while it
 * is not there, or a reason, which is empty on success, so tests can poll them or report them. The
 * last class checks instead that destroying a Journey leaves no request unanswered. Each class
 * becomes a named stage, and the registrations at the end gather the stages into journeys by those
 * names.
 */
#include "../journey_boot.h"
#include "../journey_topics.h"

#include "features/journal/presentation/screens/journal_screen.h"
#include "features/letters/presentation/screens/letter_reader_screen.h"
#include "features/letters/presentation/widgets/reader/letter_reader_body.h"
#include "features/journal/presentation/widgets/journal_new_entry_sheet.h"
#include "features/library/presentation/screens/library_screen.h"
#include "features/library/presentation/widgets/library_installed_row.h"
#include "features/library/presentation/widgets/library_installed_view.h"
#include "features/library/presentation/widgets/library_lexicon_section.h"
#include "features/library/presentation/widgets/library_section_card.h"
#include "features/study/presentation/widgets/note_inline_editor.h"
#include "features/study/presentation/widgets/note_text_edit.h"
#include "features/topics/presentation/screens/topic_detail_screen.h"
#include "features/topics/presentation/screens/topics_screen.h"
#include "features/topics/presentation/widgets/detail/topic_detail_hero.h"
#include "features/topics/presentation/widgets/featured_topics_grid.h"
#include "features/topics/presentation/widgets/topic_edit_dialog.h"
#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/shell/desktop_account_menu.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/text/drop_cap_paragraph.h"
#include "shared/widgets/text/kit_text.h"
#include "local_backend.h"
#include "services/backend/backend_client.h"
#include "services/session/supabase_service.h"
#include "support/drop_cap_ink.h"
#include "support/inked_pixels.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStyleHints>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// What the window shows on the screen, the menus open over it included:
// every paint the steps caused, not a fresh rendering.
bool saveShownScreen(MainWindow &window, const QString &name)
{
    // A window that has not settled within ten seconds gives false, and no picture is written.
    if (!QTest::qWaitFor([&window] { return pagesSettledIn(window); }, 10000))
        return false;
    // Runs the events still queued, so that paints posted by the last step reach the screen before
    // it is grabbed.
    QCoreApplication::processEvents();
    QImage shown = window.screen()->grabWindow(window.winId()).toImage();
    QPainter painter(&shown);
    // An open menu is a top-level window of its own, so it is grabbed by itself and painted in at
    // its offset from the main window: a menu at global (300, 200) over a window at (100, 50)
    // lands at (200, 150).
    for (QWidget *top : QApplication::topLevelWidgets())
        if (qobject_cast<QMenu *>(top) && top->isVisible())
            painter.drawImage(top->mapToGlobal(QPoint(0, 0)) - window.mapToGlobal(QPoint(0, 0)),
                              top->screen()->grabWindow(top->winId()).toImage());
    // The painter has to let go of the image before it is saved.
    painter.end();
    // The name "account-menu" gives kit-account-menu-1280x800.png. The size is fixed text, not
    // measured from the picture. A file that cannot be written gives false as well.
    return shown.save(screenShotPath(QStringLiteral("kit-%1-1280x800.png").arg(name)));
}

// Grabs at once, without waiting and without adding open menus, so the caller settles the window
// first.
QImage shownWindow(MainWindow &window) { return window.screen()->grabWindow(window.winId()).toImage(); }

// The control drawn on the screen where it is laid out, as the user sees it.
QRect drawnRect(MainWindow &window, const QWidget *control)
{
    // The rectangle is in the window's own coordinates and is used as it stands to pick pixels out
    // of shownWindow(), which relies on one logical pixel being one image pixel. The control must
    // not be null and must lie inside the window.
    return QRect(control->mapTo(&window, QPoint(0, 0)), control->size());
}

// The tests also poll this for null, as the sign that Escape has closed the dialog.
BarrierDialog *shownDialog(QWidget &window) { return shownWidgetOf<BarrierDialog>(window); }

// Why the dialog's panel, once it has come in, is not drawn on the screen
// with its own opaque ground and the given labels painted (empty when it is).
QString dialogPaintedWhy(MainWindow &window, const QList<QWidget *> &labels)
{
    BarrierDialog *dialog = shownDialog(window);
    if (!dialog || !dialog->panel())
        return QStringLiteral("no dialog is shown");
    // One grab serves the ground and all the labels, so they are judged on the same frame.
    const QImage shown = shownWindow(window);
    const QRect panel = drawnRect(window, dialog->panel());
    // The sample lies 6 pixels in from the left edge, halfway down: a panel at (400, 200) that is
    // 300 high is read at (406, 350). Content laid out over that spot would be read as the ground.
    const QColor ground = shown.pixelColor(panel.topLeft() + QPoint(6, panel.height() / 2));
    // The colour must match exactly. A panel that is still translucent mixes with what lies behind
    // it and reads as another colour.
    if (ground != QColor(AppColors::surface()))
        return QStringLiteral("the panel's ground reads %1, not %2").arg(ground.name(), AppColors::surface().name());
    // Callers pass lookups straight in, so a null entry is reported as missing rather than
    // followed. A label with fewer than 8 pixels differing from the ground counts as not painted,
    // and the first label that fails ends the check.
    for (QWidget *label : labels)
        if (!label)
            return QStringLiteral("a label of the dialog is missing");
        else if (inkedPixels(shown, drawnRect(window, label), ground) < 8)
            return QStringLiteral("%1 is not painted").arg(describeWidget(label));
    return {};
}

// Waits for the dialog to come in and its picture on the screen to settle
// painted, without moving the pointer; why it did not, or empty. A blinking
// caret would repaint its field and hide a paint the dialog missed.
QString checkDialogPainted(MainWindow &window, const QList<QWidget *> &labels)
{
    // This is a setting of the whole application, so it stays in force after the check returns.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    BarrierDialog *dialog = shownDialog(window);
    // The dialog is looked up once, not on each try, so the caller must already have seen it
    // shown; one that appears later is reported as not having come in. Both its entrance and its
    // picture must be at rest before any colour is read.
    if (!dialog || !QTest::qWaitFor([&] { return dialog->shown() >= 1.0 && drawnAtRest(dialog->panel()); }, 10000))
        return QStringLiteral("no dialog came in");
    // Each try overwrites the reason. It is therefore empty on success and holds the last failure
    // on a timeout, which is why the result of the wait itself can be dropped.
    QString why;
    (void)QTest::qWaitFor([&] { return (why = dialogPaintedWhy(window, labels)).isEmpty(); }, 5000);
    return why;
}

// The new entry sheet's option of that title, not the page's own card under
// the sheet's barrier.
QWidget *sheetOption(QWidget &window, const QString &title)
{
    // Null means that the sheet is not open yet or that it shows no such card, so a caller can go
    // on asking while the sheet comes in.
    QWidget *sheet = shownWidgetOfClass(window, "ModalSheet");
    if (sheet)
        for (auto *card : sheet->findChildren<JournalKindOptionCard *>())
            if (card->isVisible() && card->option().title == title)
                return card;
    return nullptr;
}

// The Journal tab's "New Entry", then the sheet's option of that title; why
// not, or empty.
QString chooseNewJournalEntry(Journey &journey, const QString &title)
{
    MainWindow &window = journey.window();
    if (const QString why = journey.clickRailEntry(QStringLiteral("Journal")); !why.isEmpty())
        return why;
    // Looked up afresh on each try, and the button is asked for too, since the screen can be shown
    // before it has one.
    JournalScreen *journal = nullptr;
    if (!QTest::qWaitFor([&] { return (journal = shownWidgetOf<JournalScreen>(window)) && journal->newEntryButton()
                                      && pagesSettledIn(window); },
                         20000))
        return QStringLiteral("the Journal tab did not come");
    if (const QString why = clickDrawn(window, journal->newEntryButton()); !why.isEmpty())
        return why;
    // The option is passed as a lookup, not as a pointer, because the sheet may still be opening
    // when the click on the button returns.
    return clickDrawnFound(window, [&window, title] { return sheetOption(window, title); });
}

// The title of the page header shown on the window.
KitText *shownHeaderTitle(QWidget &window)
{
    // Titles that exist but are not visible are passed over, so a hidden page cannot answer for
    // the shown one.
    for (KitText *title : window.findChildren<KitText *>(QStringLiteral("PageHeaderTitle")))
        if (title->isVisible())
            return title;
    return nullptr;
}

// The whole text must match, and the widget must be visible. A null result can go straight into
// the label list of checkDialogPainted(), which reports it as missing.
QWidget *kitTextReading(QWidget *root, const QString &text)
{
    for (KitText *widget : root->findChildren<KitText *>())
        if (widget->isVisible() && widget->text() == text)
            return widget;
    return nullptr;
}

} // namespace

// Card shadows on the Library's shelves of installed works.
class KitShelvesJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void libraryShelves()
    {
        // The mark is made before the Journey is built over the same data path, so that it is in
        // place when the app boots.
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        // The rail may come up some time after boot() returns, and the click that follows needs
        // it.
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Libraries")));
        LibraryScreen *library = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((library = shownWidgetOf<LibraryScreen>(window)) && library->installedView(), 20000);
        LibraryLexiconSection *lexicon = nullptr;
        // Waits for rows as well as for the section, since an empty section would give a picture
        // without the installed works.
        QTRY_VERIFY_WITH_TIMEOUT((lexicon = shownWidgetOf<LibraryLexiconSection>(window)) && !lexicon->rows().isEmpty(),
                                 20000);
        // The picture is taken from the screen, so a card below the visible part of the page would
        // not be in it.
        QVERIFY(scrollIntoViewOnWindow(window, lexicon->card()));
        QVERIFY(saveShownScreen(window, QStringLiteral("shadows-library-installed")));
    }
};

LECTORIO_JOURNEY_STAGE("kit-shelves", KitShelvesJourney)

// A topic's "Edit Topic" dialog, opened from its page.
class KitTopicDialogJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void topicDialog()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Topics")));
        TopicsScreen *topics = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((topics = shownWidgetOf<TopicsScreen>(window)) && topics->featuredGrid()
                                     && !topics->featuredGrid()->tiles().isEmpty(),
                                 20000);
        // The page lays its lists out again once it knows its width: the tile is found on each try.
        const auto graceTile = [&window] { return featuredTopicTile(window, QStringLiteral("Grace")); };
        // The conditions run from left to right, so scrolling is tried only once a tile exists,
        // and settling is judged after the scroll.
        QTRY_VERIFY_WITH_TIMEOUT(graceTile() && scrollIntoViewOnWindow(window, graceTile()) && pagesSettledIn(window), 20000);
        // Fetched once more after the wait, as a tile found on an earlier try may have been
        // replaced since.
        FeaturedTopicTile *grace = graceTile();
        QVERIFY(grace);
        JOURNEY_CLICK(window, grace);
        TopicDetailScreen *detail = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((detail = shownWidgetOf<TopicDetailScreen>(window)) && detail->hero(), 20000);
        QTRY_VERIFY(pagesSettledIn(window));
        // The page builds its hero again as its content arrives.
        JOURNEY_CLICK_FOUND(window, [&window]() -> QWidget * {
            TopicDetailScreen *shown = shownWidgetOf<TopicDetailScreen>(window);
            return shown && shown->hero() ? shown->hero()->editButton() : nullptr;
        });

        // Painted whole as it comes in, before the pointer moves over any of it.
        TopicEditPanel *panel = nullptr;
        QTRY_VERIFY((panel = shownWidgetOf<TopicEditPanel>(window)));
        // The check comes before the picture, because saving waits for the window to settle and
        // would give a late paint more time to arrive.
        JOURNEY_CHECK(checkDialogPainted(window, {kitTextReading(panel, QStringLiteral("Edit Topic")), panel->nameField(),
                                                  panel->button(QStringLiteral("Save")),
                                                  panel->button(QStringLiteral("Cancel"))}));
        QVERIFY(saveShownScreen(window, QStringLiteral("dialog-edit-topic")));
        pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY(!shownDialog(window));
    }
};

LECTORIO_JOURNEY_STAGE("kit-topic-dialog", KitTopicDialogJourney)

// The Journal's "YouTube Link" dialog, opened from a new entry.
class KitJournalDialogJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void journalYoutubeLink()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);
        JOURNEY_CHECK(chooseNewJournalEntry(journey, QStringLiteral("YouTube Link")));
        QLineEdit *field = nullptr;
        // The visibility test is part of the wait, so a field that exists but is still hidden does
        // not end it.
        QTRY_VERIFY((field = window.findChild<QLineEdit *>(QStringLiteral("journal-youtube-field"))) && field->isVisible());
        BarrierDialog *dialog = shownDialog(window);
        QVERIFY(dialog);
        // The reason is kept and checked only after the picture is saved, so a dialog that fails
        // to paint still leaves a picture to look at.
        const QString painted = checkDialogPainted(window, {kitTextReading(dialog->panel(), QStringLiteral("YouTube sermon")), field,
                                                  window.findChild<QWidget *>(QStringLiteral("journal-youtube-cancel")),
                                                  window.findChild<QWidget *>(QStringLiteral("journal-youtube-summarize"))});
        QVERIFY(saveShownScreen(window, QStringLiteral("dialog-youtube-link")));
        JOURNEY_CHECK(painted);
        pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY(!shownDialog(window));
    }
};

LECTORIO_JOURNEY_STAGE("kit-journal-dialog", KitJournalDialogJourney)

// The rail's account menu, its labels as written.
class KitAccountMenuJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void accountMenu()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        DesktopUtilityMenuButton *account = nullptr;
        // The button is asked for only once the scaffold and the rail exist, and the pointer is
        // set by the same try that ends the wait.
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail()
                                     && (account = journey.scaffold()->rail()->accountButton()),
                                 30000);
        JOURNEY_CLICK(window, account);
        QTRY_VERIFY(account->menu() && account->menu()->isVisible());
        QStringList shown;
        // Separators carry no label. Where no icon text was set, iconText() derives it from the
        // text and strips the mnemonic marks: "Reading && Text" comes out as "Reading & Text",
        // while a single & would be dropped and the check below would fail.
        for (QAction *action : account->menu()->actions())
            if (!action->isSeparator())
                shown << action->iconText();
        QVERIFY2(shown.contains(QStringLiteral("Reading & Text")), qPrintable(shown.join(QStringLiteral(", "))));
        // Taken while the menu is still open, as choosing an entry closes it.
        QVERIFY(saveShownScreen(window, QStringLiteral("account-menu")));
        JOURNEY_CLICK_MENU_ENTRY(window, account->menu(), QStringLiteral("Reading & Text"));
        QTRY_VERIFY_WITH_TIMEOUT(journey.location().startsWith(QStringLiteral("/settings/reading")), 10000);
        QVERIFY(journey.saveScreen(QStringLiteral("kit")));
    }
};

LECTORIO_JOURNEY_STAGE("kit-account-menu", KitAccountMenuJourney)

// The tab pages' titles, each reached from the rail, stand at one place.
class KitTabHeadersJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneHeaderInset()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);
        // The first tab's title sets the place that the others are measured against, so the first
        // one passes by itself.
        std::optional<QPoint> first;
        for (const char *tab : {"Libraries", "Letters", "Hymns", "Devotional", "Journal"}) {
            const QString label = QString::fromLatin1(tab);
            JOURNEY_CHECK(journey.clickRailEntry(label));
            KitText *title = nullptr;
            // The title is found again on each try, and it must be at rest: one still moving in
            // with its page would give a passing position.
            QTRY_VERIFY_WITH_TIMEOUT((title = shownHeaderTitle(window)) && pagesSettledIn(window) && drawnAtRest(title), 20000);
            const QPoint at = title->mapTo(&window, QPoint(0, 0));
            if (!first)
                first = at;
            // One pixel of difference is allowed on either axis. With the first title at (112,
            // 40), one at (113, 41) passes and one at (114, 40) fails.
            QVERIFY2(std::abs(at.y() - first->y()) <= 1 && std::abs(at.x() - first->x()) <= 1,
                     qPrintable(QStringLiteral("%1's title at (%2, %3), the first at (%4, %5)")
                                    .arg(label).arg(at.x()).arg(at.y()).arg(first->x()).arg(first->y())));
            if (label == QStringLiteral("Hymns"))
                QVERIFY(saveShownScreen(window, QStringLiteral("page-header-hymns")));
        }
    }
};

LECTORIO_JOURNEY_STAGE("kit-tab-headers", KitTabHeadersJourney)

// A note written with an emoji, which shows as its picture.
class KitNoteEmojiJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void prayerNote()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);
        JOURNEY_CHECK(chooseNewJournalEntry(journey, QStringLiteral("Note")));
        NoteInlineEditor *editor = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((editor = shownWidgetOf<NoteInlineEditor>(window)), 20000);
        QTRY_VERIFY(pagesSettledIn(window));
        // The switch is clicked only when the note opens for reading; a note already open for
        // writing is left as it is.
        if (editor->isReading())
            JOURNEY_CLICK(window, editor->editSwitch());
        QTRY_VERIFY(!editor->isReading());
        // The click goes to the viewport, the part of a text edit that receives the mouse, and it
        // gives the edit the keys that the typing below needs.
        JOURNEY_CLICK(window, editor->textEdit()->viewport());
        QTRY_VERIFY(editor->textEdit()->hasFocus());
        typeOnWindow(window, QStringLiteral("Thanks for the day "));
        // This character lies beyond U+FFFF, so the string holds two UTF-16 units, D83D and DE4F.
        const QString prayer = QString::fromUcs4(U"\U0001F64F");
        // No key stands for the emoji, so it travels as the text of a single key event. Sending
        // its two units apart would split the character.
        QTest::sendKeyEvent(QTest::Click, window.windowHandle(), Qt::Key_unknown, prayer, Qt::NoModifier);
        QTRY_VERIFY(editor->textEdit()->toPlainText().contains(QStringLiteral("Thanks for the day ") + prayer));
        QTRY_VERIFY(pagesSettledIn(window));
        QCoreApplication::processEvents();
        // On the screen the folded hands come out in colour.
        const QImage shown = shownWindow(window);
        const QRect text = drawnRect(window, editor->textEdit()->viewport());
        int coloured = 0;
        // QRect's bottom() and right() are the last row and column inside it, hence <=: a
        // rectangle 20 high from y = 100 covers rows 100 to 119. A pixel counts when its hue is 30
        // to 60 and it is strong and bright: (255, 200, 50) has hue 44, saturation 205 and value
        // 255 and counts, while black and grey have saturation 0 and do not.
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x)
                if (const QColor pixel = shown.pixelColor(x, y); pixel.hsvSaturation() > 120 && pixel.hue() >= 30
                                                                  && pixel.hue() <= 60 && pixel.value() > 150)
                    ++coloured;
        // The threshold asks for more than a few stray pixels. On failure the message is the count
        // itself.
        QVERIFY2(coloured > 40, qPrintable(QString::number(coloured)));
        QVERIFY(saveShownScreen(window, QStringLiteral("note-emoji")));
    }
};

LECTORIO_JOURNEY_STAGE("kit-note-emoji", KitNoteEmojiJourney)

// The drop cap of a letter as a new user meets it: Philemon, of a collection
// the server offers, opened from the Letters tab.
class KitDropCapLetterJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void philemonFromTheLettersTab()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        // Published before the boot, so that the app already finds the collection when it first
        // asks for the catalogue.
        publishApostolicLetters(journey.backend().server());
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Letters")));
        // Returns the visible card that has a line naming the letter, not the line itself, so the
        // card is what gets scrolled to and clicked. It searches anew on each call, which lets the
        // waits and the click below survive a rebuilt list.
        const auto philemonCard = [&]() -> QWidget * {
            for (auto *row : window.findChildren<QWidget *>(QStringLiteral("LettersTraditionCard")))
                if (row->isVisible())
                    for (const KitText *line : row->findChildren<KitText *>())
                        if (line->text().contains(QStringLiteral("Philemon")))
                            return row;
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(philemonCard() && pagesSettledIn(window), 20000);
        // Taken before scrolling, so it shows the tab as it stands on arrival.
        QVERIFY(saveShownScreen(window, QStringLiteral("letters-landing")));
        QVERIFY(scrollIntoViewOnWindow(window, philemonCard()));
        JOURNEY_CLICK_FOUND(window, philemonCard);
        LetterReaderScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<LetterReaderScreen>(window)) && reader->isDone()
                                     && pagesSettledIn(window),
                                 20000);
        DropCapParagraph *paragraph = nullptr;
        // The body is searched only after the reader reports that it is done, and the paragraph
        // gets a wait of its own.
        QTRY_VERIFY_WITH_TIMEOUT((paragraph = reader->body()->findChild<DropCapParagraph *>()) && paragraph->isVisible()
                                     && pagesSettledIn(window),
                                 20000);
        QCOMPARE(paragraph->cap(), QStringLiteral("P"));
        const DropCapPicture picture = paintedOnGround(*paragraph);
        const int gap = gapAfterCap(picture, linePitch(*paragraph), 0);
        // Both ends are included: gaps of 5 and 8 pixels pass, 4 and 9 fail.
        QVERIFY2(gap >= 5 && gap <= 8, qPrintable(QStringLiteral("the first line starts %1 px after the cap").arg(gap)));
        QVERIFY(saveShownScreen(window, QStringLiteral("dropcap-letter-philemon")));
    }

private:
    // The KJV letters the build imports, offered as one more collection.
    static void publishApostolicLetters(local::LocalBackend &server)
    {
        // With the variable unset the path is empty, which QDir takes as the current directory, so
        // the file is then looked for there.
        QFile file(QDir(qEnvironmentVariable("LECTORIO_TEST_LETTERS_DIR")).filePath(QStringLiteral("apostolic.compact.json")));
        // A failed check is recorded and returns from this helper alone: nothing is published, and
        // the calling test goes on to its boot.
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray letters = file.readAll();
        server.putObject(QStringLiteral("letters"), QStringLiteral("apostolic/index.json"), letters,
                         QStringLiteral("application/json"));
        // The address must name the same bucket and path as the object stored above, or the
        // catalogue row would point at nothing.
        const QString url = server.url().toString() + QStringLiteral("/storage/v1/object/public/letters/apostolic/index.json");
        // The size is taken from the bytes that were read, while the letter count is written by
        // hand and has to be kept in step with the file.
        server.seedRows(QStringLiteral("letter_collection_catalog"),
                        Json::array({Json{{"id", "apostolic"}, {"author", "The Apostles"}, {"sort_order", 0},
                                          {"letter_count", 5}, {"file_size_bytes", letters.size()},
                                          {"data_url", url.toStdString()}}}));
    }
};

LECTORIO_JOURNEY_STAGE("kit-dropcap-letter", KitDropCapLetterJourney)

// A request a screen started and nobody awaits, as the journey's last screen may leave one.
QCoro::Task<> askTheCatalogue(bool &answered)
{
    // A QCoro task starts at once and runs to its first suspension, and it goes on by itself when
    // the caller drops it. The flag is held by reference, so it must outlive the request.
    BackendClient &client = SupabaseService::instance().client();
    // Works on a copy of the configured address and replaces only the path, so the request goes to
    // the same host and port as the app's own.
    QUrl url = client.config().url;
    url.setPath(QStringLiteral("/rest/v1/commentary_catalog"));
    // A failed request counts as answered too: what matters is that the coroutine resumed, and
    // there is no caller to take the error.
    try {
        co_await client.sendAuthorized("GET", url);
    } catch (const std::exception &) {
    }
    // Set as the last step, so true means that no part of the lookup is still suspended.
    answered = true;
}

class KitEndsAfterAnswersJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The program must not go with a lookup half done: under the leak checker
    // its suspended steps are reported as leaked.
    void aRequestUnderWayIsAnsweredBeforeTheProgramGoes()
    {
        // Declared outside the inner block because the coroutine may write to it while the journey
        // is being destroyed, and it is read after that.
        bool answered = false;
        {
            // The inner block ends the journey's life at its closing brace; that destruction is
            // the step under test.
            std::unique_ptr<Journey> journey = bootPastFirstRun();
            QVERIFY(journey);
            QVERIFY(journey->saveScreen(QStringLiteral("kit-ends-after-answers")));
            askTheCatalogue(answered);
            // Shows that the request is still waiting when the block ends. Had it been answered
            // already, the check after the block would prove nothing about the journey's end.
            QVERIFY(!answered);
        }
        // No wait stands between the block and this check, so the answer must have come in while
        // the journey was being destroyed.
        QVERIFY2(answered, "the journey ended with a request still under way");
    }
};

LECTORIO_JOURNEY_STAGE("kit-ends-after-answers", KitEndsAfterAnswersJourney)

namespace {
// The constants exist for the side effect of their initialisers, which register the journeys as
// the program's statics are set up. The names must match those given to LECTORIO_JOURNEY_STAGE
// above, and a new stage has to be added here to be part of "kit".
const bool kKitJourney = registerJourney("kit", {QStringLiteral("kit-shelves"), QStringLiteral("kit-topic-dialog"),
                                                 QStringLiteral("kit-journal-dialog"), QStringLiteral("kit-note-emoji"),
                                                 QStringLiteral("kit-tab-headers"),
                                                 QStringLiteral("kit-account-menu"), QStringLiteral("kit-dropcap-letter")});
// Kept as a journey of its own, apart from the stages of "kit", since its subject is how a journey
// ends.
const bool kEndsAfterAnswersJourney = registerJourney("kit-ends-after-answers", {QStringLiteral("kit-ends-after-answers")});
}
#include "kit_journey_test.moc"
