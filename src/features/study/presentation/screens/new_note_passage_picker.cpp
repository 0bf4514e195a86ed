/*
 * Shows the passage picker in a modal bottom sheet and turns what it closes with into a passage
 * id. One function only hosts the picker and forwards its result; the other gives it callbacks
 * that look up and create passages in the study store. A new pick runs through the save callback,
 * which ensures the passage, applies the chosen topics and awaits the caller's follow-up before
 * the sheet closes with the id. The store is held weakly since it may go away while the sheet is
 * open, but the text service is held by reference and must outlive the sheet.
 */
#include "features/study/presentation/screens/new_note_passage_picker.h"

#include "services/study/bible_study_store.h"
#include "services/study/passage_picker_topics.h"
#include "features/study/presentation/widgets/sheet_filling_panel.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr double kPickerSheetShare = 0.86;
constexpr double kPickerSheetRadius = 16;

QCoro::Task<QVariant> createPickedPassage(QPointer<BibleStudyStore> store, std::shared_ptr<PassagePickerTopics> topics,
                                          std::function<QCoro::Task<>(QString)> prepareNext, PassagePick pick)
{
    if (!store)
        co_return QVariant();
    // Arguments are made before each wait: temporaries inside a co_await
    // expression are not safe with this compiler.
    const QString kjv = QStringLiteral("kjv");
    const std::optional<QString> passageId =
        co_await store->ensurePassageForRange(pick.bookId, pick.chapter, pick.firstVerse, pick.lastVerse, kjv);
    // A null variant makes the sheet close with no result, so the caller sees the same outcome as
    // a dismissal.
    if (!passageId)
        co_return QVariant();
    std::shared_ptr<TopicIdSet> ids = topics ? topics->ids() : nullptr;
    co_await applyPickedTopics(store, passageId, ids);
    // The sheet closes only after this coroutine returns, so it stays open and busy during the
    // follow-up. An exception thrown here is treated by the sheet as a failed save.
    if (prepareNext)
        co_await prepareNext(*passageId);
    co_return QVariant(*passageId);
}

} // namespace

QCoro::Task<std::optional<QVariant>> showPassagePickerSheet(QPointer<QWidget> context, BibleJsonService &text,
                                                            PassagePickerConfig config)
{
    ModalSheetOptions options;
    options.background = AppColors::background();
    options.topRadius = kPickerSheetRadius;
    options.maxHeightFraction = kPickerSheetShare;
    // The builder is not mutable, so the picker gets a copy of the captured config. The close
    // callback holds the modal sheet weakly because it may be called after that sheet is gone.
    std::function<QWidget *(ModalSheet &)> build = [config = std::move(config), &text](ModalSheet &sheet) -> QWidget * {
        const QPointer<ModalSheet> sheetRef(&sheet);
        auto *panel = new SheetFillingPanel;
        auto *layout = flushColumn(panel);
        layout->addWidget(new PassagePickerSheet(config, text, [sheetRef](std::optional<QVariant> result) {
            if (sheetRef)
                sheetRef->close(std::move(result));
        }));
        return panel;
    };
    co_return co_await showModalBottomSheet(context, std::move(build), options);
}

QCoro::Task<std::optional<QString>> showNewNotePassagePicker(QPointer<QWidget> context, QPointer<BibleStudyStore> store,
                                                             BibleJsonService &text,
                                                             NewNotePassagePickerOptions options)
{
    if (!store)
        co_return std::nullopt;
    auto topics = options.withTopics ? std::make_shared<PassagePickerTopics>(*store) : nullptr;
    PassagePickerConfig config;
    config.primaryLabel = options.primaryLabel;
    config.topics = topics;
    config.translationId = QStringLiteral("kjv");
    config.resolveExisting = [store](const QString &bookId, int chapter, int first, int last) -> std::optional<QString> {
        return store ? store->passageIdForRange(bookId, chapter, first, last) : std::nullopt;
    };
    // This lambda is not a coroutine itself. It hands its captures by value to
    // createPickedPassage, whose frame keeps them, so a running save does not depend on the
    // callback still existing.
    config.save = [store, topics, prepareNext = options.prepareNext](PassagePick pick) {
        return createPickedPassage(store, topics, prepareNext, std::move(pick));
    };
    const std::optional<QVariant> result = co_await showPassagePickerSheet(context, text, std::move(config));
    std::optional<QString> passageId;
    // The sheet's result is a generic variant; only a non-empty string counts as an id, and a
    // dismissal leaves passageId empty.
    if (result && result->canConvert<QString>() && !result->toString().isEmpty())
        passageId = result->toString();
    // A stored passage chosen through "Edit · " gets the topics here; after a
    // save this changes nothing, as a passage never takes a topic twice.
    std::shared_ptr<TopicIdSet> ids = topics ? topics->ids() : nullptr;
    co_await applyPickedTopics(store, passageId, ids);
    co_return passageId;
}

} // namespace lectorio
