#include "journey_boot.h"
#include "journey_reader.h"

#include "features/ai_chat/application/ai_chat_turn.h"
#include "features/ai_chat/presentation/widgets/ai_chat_input.h"
#include "features/ai_chat/presentation/widgets/ai_chat_panel.h"
#include "features/ai_chat/presentation/widgets/ai_chat_sheet.h"
#include "features/ai_chat/presentation/widgets/ai_chat_sheet_header.h"
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "features/study/presentation/screens/new_study_connect_sheet.h"
#include "features/study/presentation/widgets/cross_reference_list.h"
#include "features/study/presentation/widgets/cross_reference_row.h"
#include "shared/widgets/text/kit_text.h"
#include "local_backend.h"
#include "screen_chat_kind.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/effects/press_bounce.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The cross-reference list shown in the sheet, once it has loaded.
CrossReferenceList *loadedCrossReferences(QWidget &window)
{
    VerseSheetBody *body = shownVerseSheet(window);
    if (!body)
        return nullptr;
    for (CrossReferenceList *list : body->findChildren<CrossReferenceList *>())
        if (list->isVisible() && !list->isLoading())
            return list;
    return nullptr;
}

// A loaded cross-reference list shown anywhere in the window.
CrossReferenceList *shownLoadedList(QWidget &window)
{
    for (CrossReferenceList *list : window.findChildren<CrossReferenceList *>())
        if (list->isVisible() && !list->isLoading())
            return list;
    return nullptr;
}

// Why a shown card cuts its reference, or nothing when none does.
QString referencesWhole(CrossReferenceList &list)
{
    for (QWidget *row : list.shownRowWidgets()) {
        const auto texts = row->findChildren<KitText *>();
        if (texts.size() < 2 || !row->findChild<CrossRefConnectBadge *>())
            return QStringLiteral("a card without its reference, votes or badge");
        // The reference and its votes come first.
        for (const KitText *text : texts.mid(0, 2))
            if (text->width() < text->sizeHint().width())
                return QStringLiteral("\"%1\" is cut to %2 of %3 px")
                    .arg(text->text())
                    .arg(text->width())
                    .arg(text->sizeHint().width());
        // The verse runs under the badge, across the card, not in a column beside it.
        const auto *badge = row->findChild<CrossRefConnectBadge *>();
        if (const auto *verse = row->findChild<KitText *>(QStringLiteral("CrossRefVerseText"));
            verse && verse->mapTo(row, QPoint(verse->width(), 0)).x() < badge->mapTo(row, QPoint(badge->width(), 0)).x() - 1)
            return QStringLiteral("the verse of %1 stops %2 px short of the card's right side")
                .arg(texts.first()->text())
                .arg(badge->mapTo(row, QPoint(badge->width(), 0)).x() - verse->mapTo(row, QPoint(verse->width(), 0)).x());
    }
    return {};
}

} // namespace

// The verse sheet's cross-references and a new study from it: a process of
// its own, as the backend it seeds is the one its program boots on.
class VerseSheetJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // John 3:16's sheet lists its cross-references under Passages, and a new
    // study from it offers them to connect before the study opens.
    void verseSheetCrossReferencesAndNewStudy()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        // The cross-references a server run by hand serves.
        local::seedSampleCrossReferences(journey.backend().server());
        local::registerScreenChatKind(journey.backend().server())
            ->registerScreenChatReply(QStringLiteral("Exegete John 3:16"),
                                      QStringLiteral("God's love for the world is the reason the Son was given."));
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0, 30000);
        JOURNEY_CHECK(pickVerseOnWindow(window, *reader, QStringLiteral("john"), 3, 16));
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("john"), 3, 16)), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(
            reader->wordLayer().isLexicalWord(reader->translationId(), QStringLiteral("john"), 3, 16, QStringLiteral("loved"), 0),
            30000);
        JOURNEY_CHECK(tapWordOnWindow(window, *reader, QStringLiteral("john:3:16"), QStringLiteral("loved")));
        QTRY_VERIFY_WITH_TIMEOUT(shownVerseSheet(window) && reader->inspectorPanel()->isOpen()
                                     && !reader->inspectorPanel()->isResizing(),
                                 10000);

        JOURNEY_CHECK(selectSheetTab(window, QStringLiteral("Passages")));
        CrossReferenceList *list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = loadedCrossReferences(window)), 20000);
        // Most voted first, each row drawn.
        QVERIFY(list->loadedRows().size() >= 7);
        QCOMPARE(list->loadedRows().first().label(), QStringLiteral("Romans 5:8"));
        QCOMPARE(list->shownRowWidgets().size(), qMin(int(list->loadedRows().size()), CrossReferenceList::kCollapsedRows));
        QVERIFY(scrollIntoViewOnWindow(window, list->shownRowWidgets().first()));
        // In the narrow pane each reference is whole: the Connect badge gives way to it.
        JOURNEY_CHECK(referencesWhole(*list));
        QVERIFY(journey.saveScreen(QStringLiteral("verse-sheet-cross-references")));

        // "Exegete this passage" opens the assistant's sheet about the verse, over the sheet.
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            VerseSheetBody *body = shownVerseSheet(window);
            return body ? body->findChild<QWidget *>(QStringLiteral("VerseSheetAsk")) : nullptr;
        });
        AiChatSheet *assistant = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((assistant = shownWidgetOf<AiChatSheet>(window)) && pagesSettledIn(window), 10000);
        QCOMPARE(assistant->panel()->input()->field()->placeholderText(), QStringLiteral("Ask about John 3:16\u2026"));
        QTRY_VERIFY_WITH_TIMEOUT(!assistant->panel()->turn().busy(), 20000);
        QVERIFY(journey.saveScreen(QStringLiteral("verse-sheet-assistant")));
        JOURNEY_CLICK_FOUND(window, [assistant]() -> QWidget * { return assistant->panel()->header()->closeButton(); });
        QTRY_VERIFY_WITH_TIMEOUT(!shownWidgetOf<AiChatSheet>(window) && shownVerseSheet(window), 10000);

        JOURNEY_CHECK(selectSheetTab(window, QStringLiteral("Studies")));
        QWidget *add = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((add = shownControlNamed(*shownVerseSheet(window), QStringLiteral("New"))), 10000);
        JOURNEY_CLICK(window, add);
        NewStudyConnectSheet *connect = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((connect = shownWidgetOf<NewStudyConnectSheet>(window)) && !connect->cards().isEmpty()
                                     && pagesSettledIn(window),
                                 20000);
        QVERIFY2(!journey.location().startsWith(QStringLiteral("/diagram/")), "the study waits for the connect sheet");
        QVERIFY(journey.saveScreen(QStringLiteral("verse-sheet-new-study-connect")));
        JOURNEY_CLICK_FOUND(window, [connect] { return connect->closeButton(); });
        QTRY_VERIFY_WITH_TIMEOUT(journey.location().startsWith(QStringLiteral("/diagram/")), 20000);
        QVERIFY(journey.saveScreen(QStringLiteral("verse-sheet")));

        // The study's own cross-reference cards keep each reference whole too.
        CrossReferenceList *studyList = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((studyList = shownLoadedList(window)) && !studyList->shownRowWidgets().isEmpty(), 20000);
        QVERIFY(scrollIntoViewOnWindow(window, studyList->shownRowWidgets().first()));
        JOURNEY_CHECK(referencesWhole(*studyList));
        QVERIFY(journey.saveScreen(QStringLiteral("study-cross-reference-cards")));
    }
};

LECTORIO_JOURNEY_STAGE("verse-sheet", VerseSheetJourney)
namespace {
const bool kVerseSheetJourney = registerJourney("verse-sheet", {QStringLiteral("verse-sheet")});
}
#include "verse_sheet_journey_test.moc"
