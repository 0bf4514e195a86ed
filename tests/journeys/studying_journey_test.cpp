#include "journey_boot.h"

#include "bootstrap/app_providers.h"
#include "features/study/application/bible_study_store.h"
#include "features/study/presentation/screens/new_note_passage_picker_grids.h"
#include "features/study/presentation/screens/new_note_passage_picker_sheet.h"
#include "features/study/presentation/screens/new_note_passage_picker_verse_step.h"
#include "features/study/presentation/screens/new_study_connect_card.h"
#include "features/study/presentation/screens/new_study_connect_sheet.h"
#include "features/study/presentation/screens/read_screen.h"
#include "features/study/presentation/widgets/note_inline_editor.h"
#include "features/study/presentation/widgets/note_inline_source.h"
#include "features/study/presentation/widgets/note_text_edit.h"
#include "features/study/presentation/widgets/passage_picker_topics_row.h"
#include "features/study/xref_seed.h"
#include "features/study/presentation/widgets/passage_topic_picker.h"
#include "features/study_detail/application/study_detail_model.h"
#include "features/study_detail/presentation/screens/diagram_screen.h"
#include "features/study_detail/presentation/widgets/diagram_parts.h"
#include "shared/widgets/controls/passage_picker_parts.h"
#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/controls/segmented_tabs.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

namespace {

PickerChip *shownChipLabelled(QWidget *root, const QString &label)
{
    if (root)
        for (PickerChip *chip : root->findChildren<PickerChip *>())
            if (chip->isVisible() && chip->label() == label)
                return chip;
    return nullptr;
}

PassageTopicPickerRow *topicRowNamed(QWidget &window, const QString &name)
{
    auto *picker = shownWidgetOf<PassageTopicPicker>(window);
    if (picker)
        for (PassageTopicPickerRow *row : picker->rows())
            if (row->isVisible() && row->topic().name == name)
                return row;
    return nullptr;
}

SegmentedTabButton *modeTab(QWidget &window, const QString &label)
{
    auto *screen = shownWidgetOf<DiagramScreen>(window);
    if (screen && screen->toolbar() && screen->toolbar()->tabs())
        for (SegmentedTabButton *button : screen->toolbar()->tabs()->buttons())
            if (button->isVisible() && button->option().label == label)
                return button;
    return nullptr;
}

} // namespace

// A study begun from the Studies tab: Romans 10:9–10 with a topic and a
// cross-reference linked, each way its page shows it, and a note written there.
class StudyingJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void romansTenNineToTen()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        // The backend's cross-references for the first verse, which the add-reference screen suggests.
        journey.backend().server().seedRows(QStringLiteral("cross_references"),
                                            Json::array({xrefRow("romans", 10, 9, "matthew", 10, 32, 32, 60),
                                                         xrefRow("romans", 10, 9, "acts", 16, 31, 31, 50),
                                                         xrefRow("romans", 10, 9, "1-john", 4, 15, 15, 40)}));
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);
        const QString toStudies = journey.clickRailEntry(QStringLiteral("Studies"));
        QVERIFY2(toStudies.isEmpty(), qPrintable(toStudies));
        ReadScreen *studies = nullptr;
        QTRY_VERIFY((studies = shownWidgetOf<ReadScreen>(window)) && studies->newStudyButton());
        JOURNEY_CLICK(window, studies->newStudyButton());

        // Romans, chapter 10, verses 9 to 10.
        PassagePickerSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = shownWidgetOf<PassagePickerSheet>(window)));
        const auto book = [&]() -> QWidget * { return shownChipLabelled(sheet->body(), QStringLiteral("Rom")); };
        QTRY_VERIFY(book() && scrollIntoViewOnWindow(window, book()));
        JOURNEY_CLICK_FOUND(window, book);
        QTRY_COMPARE(sheet->step(), PassagePickerStep::chapter);
        const auto chapter = [&]() -> QWidget * { return shownChipLabelled(sheet->body(), QStringLiteral("10")); };
        QTRY_VERIFY(chapter() && scrollIntoViewOnWindow(window, chapter()));
        JOURNEY_CLICK_FOUND(window, chapter);
        QTRY_COMPARE(sheet->step(), PassagePickerStep::verses);
        for (const char *verse : {"9", "10"}) {
            const auto cell = [&]() -> QWidget * {
                auto *step = qobject_cast<NewNotePickerVerseStep *>(sheet->body());
                return step && step->grid() ? shownChipLabelled(step->grid(), QString::fromLatin1(verse)) : nullptr;
            };
            QTRY_VERIFY(cell() && scrollIntoViewOnWindow(window, cell()));
            JOURNEY_CLICK_FOUND(window, cell);
        }
        QTRY_COMPARE(sheet->selection(), (VerseSelection{9, 10}));

        // A topic, from the verse step's topic row.
        auto *step = qobject_cast<NewNotePickerVerseStep *>(sheet->body());
        auto *topics = qobject_cast<PassagePickerTopicsRow *>(step->topicsRow());
        QVERIFY(topics);
        JOURNEY_CLICK(window, topics->addChip());
        const auto faith = [&]() -> QWidget * { return topicRowNamed(window, QStringLiteral("Faith")); };
        QTRY_VERIFY(faith() && scrollIntoViewOnWindow(window, faith()));
        JOURNEY_CLICK_FOUND(window, faith);
        QTRY_VERIFY(topicRowNamed(window, QStringLiteral("Faith")) && topicRowNamed(window, QStringLiteral("Faith"))->isSelected());
        JOURNEY_CLICK(window, shownWidgetOf<PassageTopicPicker>(window)->closeButton());
        QTRY_VERIFY(!shownWidgetOf<PassageTopicPicker>(window));
        QTRY_COMPARE(topics->pills().size(), 1);
        QCOMPARE(sheet->primaryButton()->label(), QStringLiteral("Next \u00B7 Romans 10:9\u201310"));
        QTRY_VERIFY(sheet->primaryButton()->isActionEnabled());
        JOURNEY_CLICK(window, sheet->primaryButton());

        // A reference: the new study's first suggested cross-reference, ticked and linked.
        NewStudyConnectSheet *connect = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((connect = shownWidgetOf<NewStudyConnectSheet>(window)) && !connect->cards().isEmpty(), 20000);
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            return connect->cards().isEmpty() ? nullptr : connect->cards().constFirst();
        });
        QTRY_VERIFY(connect->cards().constFirst()->isTicked());
        QTRY_VERIFY(connect->primaryButton()->isActionEnabled());
        JOURNEY_CLICK(window, connect->primaryButton());

        // The study's page, in each of its modes.
        QTRY_VERIFY2_WITH_TIMEOUT(journey.location().startsWith(QStringLiteral("/diagram/romans_10_9-10")),
                                  qPrintable(journey.location()), 10000);
        BibleStudyStore &store = window.services()->bibleStudyStore();
        QVERIFY(store.getPassageById(QStringLiteral("romans_10_9-10")));
        QCOMPARE(store.passageTopics().value(QStringLiteral("romans_10_9-10")).size(), 1);
        QTRY_COMPARE(store.getReferencesForPassage(QStringLiteral("romans_10_9-10")).size(), 1);
        DiagramScreen *detail = nullptr;
        QTRY_VERIFY((detail = shownWidgetOf<DiagramScreen>(window)) && detail->toolbar() && detail->toolbar()->tabs());
        QStringList labels;
        for (SegmentedTabButton *button : detail->toolbar()->tabs()->buttons())
            labels << button->option().label;
        QVERIFY2(labels.size() >= 5, qPrintable(labels.join(", ")));
        for (const QString &label : labels) {
            JOURNEY_CLICK_FOUND(window, [&] { return modeTab(window, label); });
            QTRY_VERIFY2(shownWidgetOf<DiagramScreen>(window)
                             && diagramModeLabel(shownWidgetOf<DiagramScreen>(window)->mode()) == label,
                         qPrintable(label));
            QTRY_VERIFY(modeTab(window, label) && modeTab(window, label)->isSelected());
        }
        // A note, written in the Notes mode and kept with the study.
        JOURNEY_CLICK_FOUND(window, [&] { return modeTab(window, diagramModeLabel(DiagramMode::notes)); });
        NoteInlineEditor *editor = nullptr;
        QTRY_VERIFY((editor = shownWidgetOf<NoteInlineEditor>(window)));
        if (editor->isReading())
            JOURNEY_CLICK(window, editor->editSwitch());
        QTRY_VERIFY(!editor->isReading());
        JOURNEY_CLICK(window, editor->textEdit()->viewport());
        QTRY_VERIFY(editor->textEdit()->hasFocus());
        typeOnWindow(window, QStringLiteral("Belief and confession go together."));
        const PassageNoteSource note(QStringLiteral("romans_10_9-10"));
        QTRY_VERIFY_WITH_TIMEOUT(note.readContent(store).contains(QStringLiteral("Belief and confession go together.")), 10000);
        QVERIFY(journey.saveScreen(QStringLiteral("studying-note")));

        JOURNEY_CLICK_FOUND(window, [&] { return modeTab(window, labels.constFirst()); });
        QTRY_VERIFY(diagramModeLabel(shownWidgetOf<DiagramScreen>(window)->mode()) == labels.constFirst());
        QTRY_VERIFY(modeTab(window, labels.constFirst()) && modeTab(window, labels.constFirst())->selectionFill() == 1.0);
        QVERIFY(journey.saveScreen(QStringLiteral("studying")));
    }
};

LECTORIO_JOURNEY_STAGE("studying", StudyingJourney)
namespace {
const bool kStudyingJourney = registerJourney("studying", {QStringLiteral("studying")});
}
#include "studying_journey_test.moc"
