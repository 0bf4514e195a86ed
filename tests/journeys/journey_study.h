#pragma once

// A study begun as a user begins one: the Studies tab's "New study", a book,
// a chapter and a verse range picked in the passage sheet, a topic from its
// topic row, then the first suggested cross-reference linked.

#include "analysis_kinds.h"
#include "app/main_window.h"
#include "services/study/bible_study_store.h"
#include "features/study/presentation/screens/new_note_passage_picker_grids.h"
#include "features/study/presentation/screens/new_note_passage_picker_sheet.h"
#include "features/study/presentation/screens/new_note_passage_picker_verse_step.h"
#include "features/study/presentation/screens/new_study_connect_card.h"
#include "features/study/presentation/screens/new_study_connect_sheet.h"
#include "features/study/presentation/screens/read_screen.h"
#include "features/study/presentation/widgets/passage_picker_topics_row.h"
#include "features/study/presentation/widgets/passage_topic_picker.h"
#include "features/study/application/study_detail_model.h"
#include "features/study/xref_seed.h"
#include "features/study_detail/presentation/screens/diagram_screen.h"
#include "journey_boot.h"
#include "local_backend.h"
#include "shared/app/app_services.h"
#include "shared/state/auth_store.h"
#include "shared/widgets/controls/passage_picker_parts.h"
#include "shared/widgets/controls/segmented_tabs.h"
#include "support/run_task.h"

#include <QTest>

namespace lectorio::test {

inline PickerChip *shownChipLabelled(QWidget *root, const QString &label)
{
    if (root)
        for (PickerChip *chip : root->findChildren<PickerChip *>())
            if (chip->isVisible() && chip->label() == label)
                return chip;
    return nullptr;
}

inline PassageTopicPickerRow *topicRowNamed(QWidget &window, const QString &name)
{
    auto *picker = shownWidgetOf<PassageTopicPicker>(window);
    if (picker)
        for (PassageTopicPickerRow *row : picker->rows())
            if (row->isVisible() && row->topic().name == name)
                return row;
    return nullptr;
}

// The study page's toolbar tab of that label.
inline SegmentedTabButton *modeTab(QWidget &window, const QString &label)
{
    auto *screen = shownWidgetOf<DiagramScreen>(window);
    if (screen && screen->toolbar() && screen->toolbar()->tabs())
        for (SegmentedTabButton *button : screen->toolbar()->tabs()->buttons())
            if (button->isVisible() && button->option().label == label)
                return button;
    return nullptr;
}

struct NewStudy {
    QString book;           // the chip's label, as "Rom"
    QString chapter;        // as "10"
    QStringList verses;     // the first and the last, as {"9", "10"}
    VerseSelection selection;
    QString topic;          // a topic of the topic row, as "Faith"
    QString nextLabel;      // the sheet's primary button once picked
};

// Romans 10:9–10 with the topic Faith, as the journeys through studies begin.
inline NewStudy romansTenNineToTenWithFaith()
{
    return {.book = QStringLiteral("Rom"),
            .chapter = QStringLiteral("10"),
            .verses = {QStringLiteral("9"), QStringLiteral("10")},
            .selection = VerseSelection{9, 10},
            .topic = QStringLiteral("Faith"),
            .nextLabel = QStringLiteral("Next \u00B7 Romans 10:9\u201310")};
}

// A text field of the last analysis request the backend was sent.
inline QString lastSent(local::LocalBackend &server, const char *key)
{
    const Json body = server.lastFunctionRequest(QStringLiteral("ai-generate"));
    return body.is_object() && body.contains(key) && body[key].is_string() ? QString::fromStdString(body[key].get<std::string>())
                                                                         : QString();
}

// Boots the program over a backend that answers the analyses and suggests
// Ephesians 2:8–9 and Acts 16:31 for Romans 10:9, then signs a new account
// up, as the analyses answer only a signed-in user. Fails the test (check
// QTest::currentTestFailed) when a step does not come.
inline void bootSignedInForRomans(Journey &journey)
{
    local::LocalBackend &server = journey.backend().server();
    local::registerAnalysisKinds(server);
    server.seedRows(QStringLiteral("cross_references"),
                    Json::array({xrefRow("romans", 10, 9, "ephesians", 2, 8, 9, 80),
                                 xrefRow("romans", 10, 9, "acts", 16, 31, 31, 50)}));
    QVERIFY(journey.boot());
    MainWindow &window = journey.window();
    QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);
    JOURNEY_CHECK(journey.signUp(QStringLiteral("reader@example.org")));
    QTRY_VERIFY_WITH_TIMEOUT(window.services()->bibleStudyStore().isLoaded(), 20000);
}

// In the passage sheet: the book, the chapter and the first and last verse
// picked. Fails the test (check QTest::currentTestFailed) when a step does not come.
inline void pickInPassageSheet(QWidget &window, PassagePickerSheet *sheet, const NewStudy &study)
{
    const auto book = [&]() -> QWidget * { return shownChipLabelled(sheet->body(), study.book); };
    QTRY_VERIFY(book() && scrollIntoViewOnWindow(window, book()));
    JOURNEY_CLICK_FOUND(window, book);
    QTRY_COMPARE(sheet->step(), PassagePickerStep::chapter);
    const auto chapter = [&]() -> QWidget * { return shownChipLabelled(sheet->body(), study.chapter); };
    QTRY_VERIFY(chapter() && scrollIntoViewOnWindow(window, chapter()));
    JOURNEY_CLICK_FOUND(window, chapter);
    QTRY_COMPARE(sheet->step(), PassagePickerStep::verses);
    for (const QString &verse : study.verses) {
        const auto cell = [&]() -> QWidget * {
            auto *step = qobject_cast<NewNotePickerVerseStep *>(sheet->body());
            return step && step->grid() ? shownChipLabelled(step->grid(), verse) : nullptr;
        };
        QTRY_VERIFY(cell() && scrollIntoViewOnWindow(window, cell()));
        JOURNEY_CLICK_FOUND(window, cell);
    }
    QTRY_COMPARE(sheet->selection(), study.selection);
}

// From the Studies tab to the passage sheet's verse step, the passage and
// topic picked. Fails the test (check QTest::currentTestFailed) when a step
// does not come.
inline void pickStudyPassage(Journey &journey, const NewStudy &study)
{
    MainWindow &window = journey.window();
    const QString toStudies = journey.clickRailEntry(QStringLiteral("Studies"));
    QVERIFY2(toStudies.isEmpty(), qPrintable(toStudies));
    ReadScreen *studies = nullptr;
    QTRY_VERIFY((studies = shownWidgetOf<ReadScreen>(window)) && studies->newStudyButton());
    JOURNEY_CLICK(window, studies->newStudyButton());

    PassagePickerSheet *sheet = nullptr;
    QTRY_VERIFY((sheet = shownWidgetOf<PassagePickerSheet>(window)));
    pickInPassageSheet(window, sheet, study);
    if (QTest::currentTestFailed())
        return;

    // A topic, from the verse step's topic row.
    auto *step = qobject_cast<NewNotePickerVerseStep *>(sheet->body());
    auto *topics = qobject_cast<PassagePickerTopicsRow *>(step->topicsRow());
    QVERIFY(topics);
    JOURNEY_CLICK(window, topics->addChip());
    const auto topic = [&]() -> QWidget * { return topicRowNamed(window, study.topic); };
    QTRY_VERIFY(topic() && scrollIntoViewOnWindow(window, topic()));
    JOURNEY_CLICK_FOUND(window, topic);
    QTRY_VERIFY(topicRowNamed(window, study.topic) && topicRowNamed(window, study.topic)->isSelected());
    JOURNEY_CLICK(window, shownWidgetOf<PassageTopicPicker>(window)->closeButton());
    QTRY_VERIFY(!shownWidgetOf<PassageTopicPicker>(window));
    QTRY_COMPARE(topics->pills().size(), 1);
    QCOMPARE(sheet->primaryButton()->label(), study.nextLabel);
}

// From the Studies tab to the study's page: the passage and topic picked,
// the first suggested cross-reference ticked and linked. Fails the test
// (check QTest::currentTestFailed) when a step does not come.
inline void beginStudy(Journey &journey, const NewStudy &study)
{
    pickStudyPassage(journey, study);
    if (QTest::currentTestFailed())
        return;
    MainWindow &window = journey.window();
    PassagePickerSheet *sheet = shownWidgetOf<PassagePickerSheet>(window);
    QVERIFY(sheet);
    QTRY_VERIFY(sheet->primaryButton()->isActionEnabled());
    JOURNEY_CLICK(window, sheet->primaryButton());

    // A reference: the new study's first suggested cross-reference, ticked and linked.
    NewStudyConnectSheet *connect = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((connect = shownWidgetOf<NewStudyConnectSheet>(window)) && !connect->cards().isEmpty(), 20000);
    // The cards' verses come in one by one: the places are taken once every card has its text.
    const auto textsShown = [&] {
        for (ConnectXrefCard *card : connect->cards())
            if (card->shownText().isEmpty())
                return false;
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(textsShown() && pagesSettledIn(window) && drawnAtRest(connect->cards().constFirst()), 20000);
    const auto cardPlaces = [&] {
        QList<QRect> places;
        for (QWidget *card : connect->cards())
            places << QRect(card->mapTo(&window, QPoint(0, 0)), card->size());
        return places;
    };
    const QList<QRect> before = cardPlaces();
    JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
        return connect->cards().isEmpty() ? nullptr : connect->cards().constFirst();
    });
    QTRY_VERIFY(connect->cards().constFirst()->isTicked());
    // Ticking a card moves no card: a quick second tick lands where the user aims.
    QTRY_VERIFY(pagesSettledIn(window));
    QCOMPARE(cardPlaces(), before);
    QTRY_VERIFY(connect->primaryButton()->isActionEnabled());
    JOURNEY_CLICK(window, connect->primaryButton());
}

// Signed in over the Romans backend: the study of Romans 10:9–10 begun, linked
// to Ephesians 2:8–9, its page shown. Fails the test (check
// QTest::currentTestFailed) when a step does not come.
inline void openLinkedRomansStudy(Journey &journey)
{
    bootSignedInForRomans(journey);
    if (QTest::currentTestFailed())
        return;
    beginStudy(journey, romansTenNineToTenWithFaith());
    if (QTest::currentTestFailed())
        return;
    const QString study = QStringLiteral("romans_10_9-10");
    QTRY_VERIFY2_WITH_TIMEOUT(journey.location().startsWith(QStringLiteral("/diagram/") + study),
                              qPrintable(journey.location()), 10000);
    QTRY_COMPARE(journey.window().services()->bibleStudyStore().getReferencesForPassage(study).size(), 1);
}

// A journey past the first run, signed in, with the linked study of Romans 10:9–10 open as
// openLinkedRomansStudy leaves it; none when a step did not come (the test has failed).
inline std::unique_ptr<Journey> bootIntoLinkedRomansStudy()
{
    Journey::markPastFirstRun(journeyDataPath());
    auto journey = std::make_unique<Journey>(journeyDataPath());
    openLinkedRomansStudy(*journey);
    if (QTest::currentTestFailed())
        return nullptr;
    return journey;
}

// Clicks the study page's mode tab and waits until that mode shows.
inline void showMode(QWidget &window, DiagramMode mode)
{
    const QString label = diagramModeLabel(mode);
    JOURNEY_CLICK_FOUND(window, [&] { return modeTab(window, label); });
    QTRY_VERIFY2(shownWidgetOf<DiagramScreen>(window) && shownWidgetOf<DiagramScreen>(window)->mode() == mode,
                 qPrintable(label));
    QTRY_VERIFY(modeTab(window, label) && modeTab(window, label)->isSelected());
}

} // namespace lectorio::test
