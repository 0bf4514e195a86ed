#include "features/study/presentation/screens/new_study_flow.h"

#include "features/study/application/bible_study_store.h"
#include "features/study/presentation/screens/new_note_passage_picker.h"
#include "routes/router.h"

namespace lectorio {

QCoro::Task<> startNewStudyFlow(QPointer<QWidget> context, QPointer<BibleStudyStore> store, QPointer<Router> router)
{
    NewNotePassagePickerOptions options{.primaryLabel = QStringLiteral("Next"), .withTopics = true};
    QCoro::Task<std::optional<QString>> picking = showNewNotePassagePicker(context, store, std::move(options));
    const std::optional<QString> passageId = co_await std::move(picking);
    if (!passageId || !context || !router)
        co_return;
    if (const auto location = router->namedLocation(QStringLiteral("diagram"), {{QStringLiteral("id"), *passageId}}))
        router->push(*location);
}

} // namespace lectorio
