/*
 * Turns hub passages into the request of one of four analyses and opens its sheet. Apart from the
 * synthesis, which fetches nothing, a launch first waits for the passage's text or its attested
 * topics, then checks that the calling widget is still shown before it builds the request. Missing
 * text or topics end in a notice to the caller. The launches meet in openAnalyzeSheet, where a
 * failing sheet is logged instead of thrown on.
 */
#include "features/analyze/presentation/widgets/analyze_launchers.h"

#include "shared/app/app_services.h"
#include "shared/widgets/sheets/verse_actions_sheet.h"
#include "features/analyze/application/analyze_launch_requests.h"
#include "services/bible/reader/translation_store.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/router.h"
#include "services/bible/bible_json_service.h"
#include "services/topics/topic_scripture_queries.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "utils/async.h"
#include "services/bible/translation_choice.h"

#include <QDebug>

#include <chrono>
#include <exception>

namespace lectorio {

namespace {

constexpr std::chrono::milliseconds kLaunchNoticeDuration{4000};

// A QPointer turns null when its widget is deleted, so this covers a caller that is gone as well
// as one that is merely hidden. It has to be asked again after each wait, since either can happen
// meanwhile.
bool launchCallerShown(const QPointer<QWidget> &context)
{
    return context && context->isVisible();
}

// Without app services the launch still has a translation to name, kjv.
QString launchReadingTranslation(const AnalyzeLaunchServices &services)
{
    return services.app ? services.app->translationStore().translationId() : QStringLiteral("kjv");
}

// Without app services the views get a null text service and empty verse actions.
AnalysisViewServices launchViewServices(const AnalyzeLaunchServices &services)
{
    AnalysisViewServices view{.app = services.app, .text = nullptr, .actions = {}};
    if (services.app) {
        view.text = &services.app->bibleText();
        view.actions = verseActionsServices(*services.app, services.router.data());
    }
    return view;
}

void tellLaunchCaller(const QPointer<QWidget> &context, const QString &message)
{
    if (launchCallerShown(context))
        startDetached(showSnackBar(context, message, kLaunchNoticeDuration));
}

// A reader set by the caller wins over the app's. With neither, the result is an empty function,
// which launchPassageText answers with no text.
AnalyzeVerseText launchVerseText(const AnalyzeLaunchServices &services)
{
    if (services.verseText || !services.app)
        return services.verseText;
    return programVerseText(services.app->bibleText());
}

// The passage's text, or none when it cannot be read (or reads as nothing).
QCoro::Task<std::optional<QString>> launchPassageText(AnalyzeVerseText verseText, PassageRef passage,
                                                      QString translationId)
{
    if (!verseText)
        co_return std::nullopt;
    try {
        QCoro::Task<QString> reading =
            verseText(passage.bookId, passage.chapter, passage.verseStart, passage.lastVerse(), translationId);
        QString text = co_await std::move(reading);
        // Text of nothing but spaces counts as missing, so no analysis opens over an empty
        // passage. Text that passes is returned untrimmed.
        if (!text.trimmed().isEmpty())
            co_return text;
        qWarning().noquote() << "[Analyze] no text for" << passage.label() << "in" << translationId;
    } catch (const std::exception &error) {
        qWarning().noquote() << "[Analyze] couldn't read" << passage.label() << ":" << error.what();
    }
    co_return std::nullopt;
}

// A missing or failing lookup gives an empty set, so the topic launch goes on with no attested
// topics instead of stopping.
QCoro::Task<QSet<QString>> launchAttestedTopics(AnalyzeAttestedTopics attested, PassageRef passage)
{
    if (!attested)
        co_return {};
    try {
        QCoro::Task<QSet<QString>> lookup = attested(passage.bookId, passage.chapter, passage.verseStart);
        // Awaited inside the try, since an error in the lookup surfaces at the await and would
        // otherwise leave this function.
        co_return co_await std::move(lookup);
    } catch (const std::exception &error) {
        qWarning().noquote() << "[Analyze] attested topics failed:" << error.what();
    }
    co_return {};
}

// The parameters are taken by value because a coroutine keeps them in its own frame; a reference
// to a caller's local could dangle once the sheet suspends.
template <typename Request>
QCoro::Task<> openAnalyzeSheet(AnalyzeSheet<Request> sheet, QPointer<QWidget> context, Request request,
                               AnalysisViewServices view, AnalysisInlinePresenter present)
{
    if (!sheet) {
        qWarning() << "[Analyze] no analysis sheet to open";
        co_return;
    }
    // Covers both the call and the await: a plain function may throw before it returns a task, a
    // coroutine when its task is awaited.
    try {
        QCoro::Task<> opening = sheet(std::move(context), std::move(request), std::move(view), std::move(present));
        co_await std::move(opening);
    } catch (const std::exception &error) {
        qWarning().noquote() << "[Analyze] analysis sheet failed:" << error.what();
    }
}

// Two translations travel in the request: the one the text is read in, resolved for analysis, and
// the reader's own. They are settled before the wait, so a change of reading translation during
// the fetch doesn't mix into this launch.
QCoro::Task<> launchInterpretive(QPointer<QWidget> context, AnalyzeLaunchServices services, PassageRef passage,
                                 AnalysisInlinePresenter present)
{
    const QString reader = launchReadingTranslation(services);
    const QString analysisTranslation = resolveAnalysisTranslation(reader);
    const std::optional<QString> text =
        co_await launchPassageText(launchVerseText(services), passage, analysisTranslation);
    // Comes before the check for text, so a caller who has left gets neither a sheet nor a notice.
    if (!launchCallerShown(context))
        co_return;
    if (!text) {
        tellLaunchCaller(context, kAnalyzePassageUnavailable);
        co_return;
    }
    InterpretiveWeightRequest request{.analysisTranslation = analysisTranslation,
                                      .bookId = passage.bookId,
                                      .chapter = passage.chapter,
                                      .referenceLabel = passage.label(),
                                      .verseText = *text,
                                      .readerTranslation = reader,
                                      .verse = passage.verseStart,
                                      .verseEnd = passage.lastVerse()};
    co_await openAnalyzeSheet(services.sheets.interpretive, context, std::move(request), launchViewServices(services),
                              std::move(present));
}

QCoro::Task<> launchTopicWeight(QPointer<QWidget> context, AnalyzeLaunchServices services, PassageRef passage,
                                AnalysisInlinePresenter present)
{
    const QString translationId = launchReadingTranslation(services);
    const QSet<QString> attested = co_await launchAttestedTopics(services.attestedTopics, passage);
    // The study store belongs to the app services, so without them the launch ends here with no
    // notice.
    if (!launchCallerShown(context) || !services.app)
        co_return;
    const QList<Topic> topics = topicAnalysisTopics(services.app->bibleStudyStore(), attested, passage);
    if (topics.isEmpty()) {
        tellLaunchCaller(context, kAnalyzeNoTopics);
        co_return;
    }
    TopicVerseRequest request{.bookId = passage.bookId,
                              .chapter = passage.chapter,
                              .referenceLabel = passage.label(),
                              .topics = {},
                              .translationId = translationId,
                              .verse = passage.verseStart};
    // A topic without a description goes on with an empty definition.
    for (const Topic &topic : topics)
        request.topics.push_back(
            {.id = topic.id, .name = topic.name, .definition = topic.description.value_or(QString())});
    co_await openAnalyzeSheet(services.sheets.topic, context, std::move(request), launchViewServices(services),
                              std::move(present));
}

// A local static is created at the first call, so the slot exists whatever the order in which
// other statics are initialised. The reference lets the setter replace what later calls copy.
AnalyzeSheet<InterpretiveWeightRequest> &programInterpretiveSheet()
{
    static AnalyzeSheet<InterpretiveWeightRequest> sheet;
    return sheet;
}

} // namespace

AnalyzeSheets programAnalyzeSheets()
{
    // The interpretive sheet is copied as it stands now. Launch services made before
    // setProgramInterpretiveSheet keep an empty function, so the sheet has to be set before they
    // are created.
    return {.synthesis = &showMultiReferenceWeightSheet,
            .reference = &showReferenceWeightSheet,
            .interpretive = programInterpretiveSheet(),
            .topic = &showTopicVerseWeightSheet};
}

void setProgramInterpretiveSheet(AnalyzeSheet<InterpretiveWeightRequest> sheet)
{
    programInterpretiveSheet() = std::move(sheet);
}

AnalyzeVerseText programVerseText(BibleJsonService &text)
{
    // Holds the service by reference, so the service must outlive the returned function and each
    // copy of it.
    return [&text](QString bookId, int chapter, int firstVerse, int lastVerse, QString translationId) {
        return text.getVerseRange(std::move(bookId), chapter, firstVerse, lastVerse, std::move(translationId));
    };
}

AnalyzeAttestedTopics programAttestedTopics()
{
    return &TopicScriptureQueries::authoritativeTopicIdsForVerse;
}

QCoro::Task<> launchSynthesisAnalysis(QPointer<QWidget> context, AnalyzeLaunchServices services,
                                      QList<PassageRef> passages, AnalyzeLinkType type, AnalysisInlinePresenter present)
{
    // One passage leaves nothing to compare it with. This ends with a warning in the log, not a
    // notice to the user.
    if (passages.size() < 2) {
        qWarning() << "[Analyze] a synthesis needs two passages or more, got" << passages.size();
        co_return;
    }
    MultiReferenceRequest request = synthesisRequestFor(passages, type, launchReadingTranslation(services));
    co_await openAnalyzeSheet(services.sheets.synthesis, std::move(context), std::move(request),
                              launchViewServices(services), std::move(present));
}

// Not a coroutine itself: it converts the hub's link type and returns the other overload's task,
// so the fetch and the checks are kept in one place.
QCoro::Task<> launchReferenceAnalysis(QPointer<QWidget> context, AnalyzeLaunchServices services, PassageRef source,
                                      PassageRef target, AnalyzeLinkType type, AnalysisInlinePresenter present)
{
    return launchReferenceAnalysis(std::move(context), std::move(services), std::move(source), std::move(target),
                                   analyzeReferenceType(type), std::move(present));
}

QCoro::Task<> launchReferenceAnalysis(QPointer<QWidget> context, AnalyzeLaunchServices services, PassageRef source,
                                      PassageRef target, ReferenceType type, AnalysisInlinePresenter present)
{
    const QString translationId = launchReadingTranslation(services);
    // Only the target is read. The source goes into the request by its reference, so text that
    // can't be read for it doesn't stop the launch here.
    const std::optional<QString> text = co_await launchPassageText(launchVerseText(services), target, translationId);
    if (!launchCallerShown(context))
        co_return;
    if (!text) {
        tellLaunchCaller(context, kAnalyzePassageUnavailable);
        co_return;
    }
    ReferenceWeightRequest request = referenceRequestFor(source, target, type, *text, translationId);
    co_await openAnalyzeSheet(services.sheets.reference, context, std::move(request), launchViewServices(services),
                              std::move(present));
}

QCoro::Task<> launchVerseWeightAnalysis(QPointer<QWidget> context, AnalyzeLaunchServices services, WeightKind kind,
                                        PassageRef passage, AnalysisInlinePresenter present)
{
    // Any kind other than topic takes the interpretive path.
    if (kind == WeightKind::topic)
        co_await launchTopicWeight(std::move(context), std::move(services), std::move(passage), std::move(present));
    else
        co_await launchInterpretive(std::move(context), std::move(services), std::move(passage), std::move(present));
}

} // namespace lectorio
