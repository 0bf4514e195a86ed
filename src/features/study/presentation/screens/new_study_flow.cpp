/*
 * Runs the way from choosing a passage to opening its study as one coroutine. The picker gets a
 * callback that loads link suggestions into a shared slot; once a passage is chosen, a filled slot
 * brings up the connect sheet, and the diagram page is pushed after it closes.
 */
#include "features/study/presentation/screens/new_study_flow.h"

#include "services/study/bible_study_store.h"
#include "services/study/new_study_connect_data.h"
#include "features/study/presentation/screens/new_note_passage_picker.h"
#include "features/study/presentation/screens/new_study_connect_sheet.h"
#include "shared/navigation/router.h"
#include "utils/async.h"

#include <memory>

namespace lectorio {

namespace {

constexpr auto kConnectDataLimit = std::chrono::seconds(8);

QCoro::Task<> prepareConnectData(QPointer<BibleStudyStore> store, BibleJsonService &text,
                                 std::shared_ptr<std::optional<NewStudyConnectData>> slot, QString passageId)
{
    // The outer level tells whether a result came at all, the inner one whether that result holds
    // any data.
    std::optional<std::optional<NewStudyConnectData>> prepared;
    try {
        prepared = co_await withTimeout(loadNewStudyConnectData(store, text, passageId), kConnectDataLimit);
    } catch (...) {
        qWarning().noquote() << "[ConnectSheet] preparing the suggestions failed:"
                             << describeException(std::current_exception());
    }
    // Without a result the slot keeps what it had; if still empty, it makes the flow skip the
    // connect sheet.
    if (prepared)
        *slot = std::move(*prepared);
}

// Outside the coroutine: lambdas made inside a coroutine body are not safe
// with this compiler.
NewNotePassagePickerOptions newStudyPickerOptions(QPointer<BibleStudyStore> store, BibleJsonService &text,
                                                  std::shared_ptr<std::optional<NewStudyConnectData>> slot)
{
    return {
        .prepareNext = [store, text = &text, slot](
                           QString passageId) { return prepareConnectData(store, *text, slot, std::move(passageId)); },
        .primaryLabel = QStringLiteral("Next"),
        .withTopics = true,
    };
}

} // namespace

QCoro::Task<> startNewStudyFlow(QPointer<QWidget> context, QPointer<BibleStudyStore> store, BibleJsonService &text,
                                QPointer<Router> router)
{
    // Shared ownership keeps the slot alive for a load that outlasts this flow.
    auto slot = std::make_shared<std::optional<NewStudyConnectData>>();
    NewNotePassagePickerOptions options = newStudyPickerOptions(store, text, slot);
    QCoro::Task<std::optional<QString>> picking = showNewNotePassagePicker(context, store, text, std::move(options));
    // Context and router can be destroyed during a wait, so both are checked again after each one.
    const std::optional<QString> passageId = co_await std::move(picking);
    if (!passageId || !context || !router)
        co_return;
    if (*slot) {
        const QString id = *passageId;
        co_await showNewStudyConnectSheet(context, id, store, text, std::move(*slot));
        if (!context || !router)
            co_return;
    }
    if (const auto location = router->namedLocation(QStringLiteral("diagram"), {{QStringLiteral("id"), *passageId}}))
        router->push(*location);
}

} // namespace lectorio
