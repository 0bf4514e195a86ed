#include "journey_boot.h"
#include "journey_library.h"
#include "journey_reader.h"

#include "features/commentaries/application/commentary_text_repair.h"
#include "features/commentaries/presentation/widgets/commentary_card_body.h"
#include "features/commentaries/presentation/widgets/commentary_voice_body.h"
#include "features/commentaries/presentation/widgets/commentary_voice_card.h"
#include "features/commentaries/presentation/widgets/commentary_voice_header.h"
#include "features/theologian/presentation/screens/theologian_screen.h"
#include "features/library/presentation/widgets/library_installed_row.h"
#include "shared/widgets/controls/pressable_row.h"
#include "features/commentaries/presentation/widgets/commentary_voice_pager.h"
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/commentaries/presentation/widgets/commentary_text_view.h"
#include "models/commentary/commentary.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "support/test_registry.h"

#include <QFile>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The Concise Commentary as the build imported it.
const CommentaryCompactIndex &importedConcise()
{
    static const CommentaryCompactIndex index = [] {
        QFile file(qEnvironmentVariable("LECTORIO_TEST_COMMENTARY"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("the imported Concise Commentary is missing: %s", qPrintable(file.fileName()));
        return CommentaryCompactIndex::fromJson(json::parseObject(file.readAll()));
    }();
    return index;
}

// The first words of a remark as the card shows them.
QString firstWords(const QString &remark, int count = 8)
{
    return sanitizeCommentaryText(remark).simplified().section(QLatin1Char(' '), 0, count - 1);
}

// The verse sheet's first commentary card, once its commentaries are in.
CommentaryVoiceCard *firstCommentaryCard(QWidget &window)
{
    VerseSheetBody *body = shownWidgetOf<VerseSheetBody>(window);
    if (!body || body->commentaryLoading() || !body->content())
        return nullptr;
    auto *pager = body->content()->findChild<CommentaryVoicePager *>();
    return pager && pager->count() > 0 ? pager->card(0) : nullptr;
}

QString shownCardText(CommentaryVoiceCard *card) { return card->body()->cardBody()->text()->toPlainText().simplified(); }

} // namespace

// A new installation with no backend: the Concise Commentary is there from
// the first start, answers a verse with its own remark and a verse inside one
// of its runs with the run's remark, and the library lists it as built in.
class BuiltInCommentaryJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void conciseCommentaryOffline()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath(), JourneyBackend::none);
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0, 30000);

        struct Stop {
            const char *book;
            const char *bookName;
            int chapter;
            int verse;
            const char *word;
            const char *screen;
        };
        for (const Stop &stop : {Stop{"genesis", "Genesis", 1, 1, "created", "verse-sheet-mhcc-genesis-1-1-1280x800.png"},
                                 Stop{"john", "John", 3, 16, "loved", "verse-sheet-mhcc-john-3-16-1280x800.png"}}) {
            const QString book = QString::fromLatin1(stop.book);
            if (reader->inspectorPanel()->isOpen()) {
                const QString closed = closeInspectorOnWindow(window, *reader);
                QVERIFY2(closed.isEmpty(), qPrintable(closed));
                QTRY_VERIFY(!reader->inspectorPanel()->isResizing());
            }
            const QString picked = pickVerseOnWindow(window, *reader, book, stop.chapter, stop.verse);
            QVERIFY2(picked.isEmpty(), qPrintable(picked));
            QVERIFY((reader = readerShowing(window, book, stop.chapter, stop.verse)));

            // A click on a word of the verse opens its sheet on the commentaries.
            const QString verseId = QStringLiteral("%1:%2:%3").arg(book).arg(stop.chapter).arg(stop.verse);
            // The chapter's first verse stands at the top, where no scroll brings it lower.
            ShownWord word = wordInView(*reader, verseId, QString::fromLatin1(stop.word));
            if (!word.flow && stop.verse == 1)
                word = shownWord(*reader, verseId, QString::fromLatin1(stop.word));
            QVERIFY2(word.flow, stop.word);
            JOURNEY_CLICK_AT(window, word.flow, word.flow->itemRect(word.item)->center().toPoint());
            CommentaryVoiceCard *card = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((card = firstCommentaryCard(window)) && reader->inspectorPanel()->isOpen()
                                         && !reader->inspectorPanel()->isResizing(),
                                     20000);
            QCOMPARE(shownWidgetOf<VerseSheetBody>(window)->inputs().reference(),
                     QStringLiteral("%1 %2:%3").arg(QString::fromLatin1(stop.bookName)).arg(stop.chapter).arg(stop.verse));

            // The imported remark that covers the verse, keyed where its run begins.
            const QList<CommentaryEntry> imported =
                importedConcise().entriesAt(QString::fromLatin1(stop.bookName), stop.chapter, stop.verse);
            QVERIFY(!imported.isEmpty());
            const CommentaryVoice &voice = card->voice();
            QCOMPARE(voice.author, QStringLiteral("Matthew Henry"));
            QCOMPARE(voice.entries.first().text, imported.first().text);
            const QString shown = shownCardText(card);
            QVERIFY2(shown.contains(firstWords(imported.first().text)), qPrintable(shown.left(200)));
            if (stop.verse == 16) {
                // Its remark is the one on John 3:1-21, keyed where that run begins.
                QCOMPARE(voice.reference(), QStringLiteral("John 3:1\u201321"));
                QVERIFY2(shown.startsWith(QStringLiteral("Verses 1\u201321")), qPrintable(shown.left(80)));
            }
            QVERIFY(saveSettledShot(window, QString::fromLatin1(stop.screen)));
            // Straight from the start, with nothing else having read the commentator directory,
            // his name is the way to his page.
            QVERIFY2(card->header()->commentatorLink(), stop.screen);
        }

        // The name opens his page, on the book being read.
        JOURNEY_CLICK(window, firstCommentaryCard(window)->header()->commentatorLink());
        QTRY_COMPARE_WITH_TIMEOUT(journey.location(), QStringLiteral("/theologian/mhcc?book=john"), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<TheologianScreen>(window) && pagesSettledIn(window), 15000);

        // Libraries → Installed: the Concise Commentary, built in, with no remove button.
        const QString toLibrary = journey.clickRailEntry(QStringLiteral("Libraries"));
        QVERIFY2(toLibrary.isEmpty(), qPrintable(toLibrary));
        LibraryInstalledRow *row = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (row = installedRowOf(window, LibraryItemKey{LibraryItemKind::commentary, QStringLiteral("mhcc")})), 20000);
        QTRY_VERIFY(pagesSettledIn(window));
        QCOMPARE(row->data().title, QStringLiteral("Matthew Henry"));
        QCOMPARE(row->data().status, QStringLiteral("Bundled resource"));
        QVERIFY(!row->removeButton() || !row->removeButton()->isVisible());
        QVERIFY(scrollIntoViewOnWindow(window, row));
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(journey.saveScreen(QStringLiteral("built-in-commentary")));
        // Its Open goes to his page too.
        QVERIFY(row->openButton() && row->openButton()->isVisible());
        JOURNEY_CLICK(window, row->openButton());
        QTRY_COMPARE_WITH_TIMEOUT(journey.location(), QStringLiteral("/theologian/mhcc"), 15000);
    }
};

LECTORIO_JOURNEY_STAGE("built-in-commentary", BuiltInCommentaryJourney)
namespace {
const bool kBuiltInCommentaryJourney = registerJourney("built-in-commentary", {QStringLiteral("built-in-commentary")});
}
#include "builtin_commentary_journey_test.moc"
