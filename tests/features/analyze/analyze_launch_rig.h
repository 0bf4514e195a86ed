/*
 * Runs analysis launches against fakes, so a test sees what a launch asked for and what it would
 * have opened. LaunchRig composes the app from stores it makes itself and shows a caller widget;
 * services() wires the fakes to one shared LaunchRecord. A launch then calls the text or topic
 * fake, which answers from the record, and ends in a sheet fake that files the request there.
 * Tests set the answers in the record before launching and read its lists afterwards.
 */
#pragma once

// A shown caller over a container whose reading translation and study store
// the test sets, with launch services whose sheets, text and attested topics
// are recorded fakes.

#include "bootstrap/app_composition.h"
#include "bootstrap/boot_stores.h"
#include "features/analyze/presentation/widgets/analyze_launchers.h"
#include "services/bible/reader/translation_store.h"
#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "shared/app/app_services.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"

#include <QTest>

#include <memory>
#include <stdexcept>

namespace lectorio::test {

// One request for verse text. Both ends are included: verse 41 alone has first and last at 41.
struct VerseTextCall {
    QString bookId;
    int chapter = 0;
    int first = 0;
    int last = 0;
    QString translationId;
};

// What the fakes saw; shared with them, so it outlives any launch.
struct LaunchRecord {
    QList<VerseTextCall> textCalls;
    QList<MultiReferenceRequest> synthesis;
    QList<ReferenceWeightRequest> reference;
    QList<InterpretiveWeightRequest> interpretive;
    QList<TopicVerseRequest> topic;
    // One entry for every sheet opened, in order across the four kinds: whether it was handed an
    // inline presenter.
    QList<bool> presenterGiven;
    // What the text fake answers; a null text throws.
    QString text = QStringLiteral("41 These things said Esaias, when he saw his glory, and spake of him.");
    QSet<QString> attested;
    // Run by the text fake before it answers (the caller going away meanwhile).
    std::function<void()> duringFetch;
    // Counts sheets of the four kinds together. Text fetches are not included, so 0 can go along
    // with a recorded text call.
    [[nodiscard]] qsizetype opened() const
    {
        return synthesis.size() + reference.size() + interpretive.size() + topic.size();
    }
};

inline QCoro::Task<> launchRigSheetDone()
{
    co_return;
}

// The call is recorded before anything can fail, so a failed read is counted too. The hook runs
// next and the text is read after it, which lets the hook change the answer.
inline QCoro::Task<QString> launchRigText(std::shared_ptr<LaunchRecord> record, VerseTextCall call)
{
    record->textCalls.push_back(call);
    co_await nextTurn();
    if (record->duringFetch)
        record->duringFetch();
    // A copy: QCoro's co_return moves from an lvalue.
    QString text = record->text;
    // Null and empty differ here: QString() makes the read throw, while "" is returned as a
    // successful read of nothing.
    if (text.isNull())
        throw std::runtime_error("no such chapter");
    co_return text;
}

// Gives the same set for any verse, so the arguments of the launch do not filter it.
inline QCoro::Task<QSet<QString>> launchRigAttested(std::shared_ptr<LaunchRecord> record)
{
    co_await nextTurn();
    QSet<QString> attested = record->attested;
    co_return attested;
}

template <typename Request>
AnalyzeSheet<Request> launchRigSheet(std::shared_ptr<LaunchRecord> record, QList<Request> LaunchRecord::*list)
{
    // Notes whether a presenter came along but never calls it. Nothing appears on screen, and the
    // launch gets a finished task back.
    return [record, list](QPointer<QWidget>, Request request, AnalysisViewServices, AnalysisInlinePresenter present) {
        ((*record).*list).push_back(std::move(request));
        record->presenterGiven.push_back(bool(present));
        return launchRigSheetDone();
    };
}

struct LaunchRig {
    // The stores are filled before the app is composed from them, and the study store is
    // initialised before a test can write to it.
    LaunchRig()
    {
        auto stores = std::make_shared<BootStores>();
        stores->study = std::make_unique<BibleStudyStore>(std::function<QList<Topic>()>{});
        // Snapshots that the study store would push are dropped.
        stores->study->setPushTarget([](BibleStudySnapshot, QString) {});
        stores->translation = std::make_unique<TranslationStore>();
        app = composedAppServices(stores);
        runWithin(BibleStudyStoreLifecycle::initialize(&app->bibleStudyStore()), std::chrono::seconds(10));
        caller = std::make_unique<QWidget>();
        caller->resize(420, 700);
        // Has to be shown: a launch whose caller is hidden after the wait opens nothing.
        caller->show();
    }

    void setReadingTranslation(const QString &id) { runToEnd(app->translationStore().setTranslationId(id)); }

    // The fakes hold the record by shared pointer and not the rig, so a launch in flight can still
    // write to it. The app pointer is a plain one and needs the rig alive.
    [[nodiscard]] AnalyzeLaunchServices services() const
    {
        AnalyzeLaunchServices launch{.app = app.get(), .router = {}};
        launch.sheets = {.synthesis = launchRigSheet(record, &LaunchRecord::synthesis),
                         .reference = launchRigSheet(record, &LaunchRecord::reference),
                         .interpretive = launchRigSheet(record, &LaunchRecord::interpretive),
                         .topic = launchRigSheet(record, &LaunchRecord::topic)};
        const std::shared_ptr<LaunchRecord> shared = record;
        launch.verseText = [shared](QString bookId, int chapter, int first, int last, QString translationId) {
            return launchRigText(shared, {bookId, chapter, first, last, translationId});
        };
        launch.attestedTopics = [shared](QString, int, int) { return launchRigAttested(shared); };
        return launch;
    }

    // Declared first and so destroyed last, after the app.
    TempPreferences prefs;
    std::unique_ptr<AppServices> app;
    std::unique_ptr<QWidget> caller;
    std::shared_ptr<LaunchRecord> record = std::make_shared<LaunchRecord>();
};

} // namespace lectorio::test
