/*
 * Gathers the hymn's catalogue entry and topic names one after the other, then hands a request
 * built from them to the registered sheet. A failed read is logged and leaves its part empty, so
 * the question is still asked.
 */
#include "features/hymns/presentation/now_playing/hymn_assistant_launcher.h"

#include "features/hymns/application/hymn_assistant_context.h"
#include "features/hymns/application/hymn_topics.h"
#include "services/hymns/hymn_data_service.h"

#include <QDebug>

#include <exception>

namespace lectorio {

namespace {

// The id is taken by value because the coroutine still needs it after it has been suspended.
QCoro::Task<std::optional<Hymn>> catalogueHymnNamed(QString hymnId)
{
    try {
        QCoro::Task<HymnLibrary> loading = HymnDataService::instance().loadCatalog();
        const HymnLibrary library = co_await std::move(loading);
        for (const Hymn &hymn : library.hymns)
            if (hymn.id == hymnId)
                co_return std::optional<Hymn>(hymn);
    } catch (const std::exception &error) {
        qDebug() << "askAssistantAboutHymn catalogue read failed:" << error.what();
    }
    co_return std::nullopt;
}

QCoro::Task<QStringList> builtInTopicNamesOf(QString hymnId)
{
    QStringList names;
    try {
        QCoro::Task<QList<Topic>> loading = builtInTopicsOfHymn(hymnId);
        const QList<Topic> topics = co_await std::move(loading);
        for (const Topic &topic : topics)
            names << topic.name;
    } catch (const std::exception &error) {
        qDebug() << "askAssistantAboutHymn topic load failed:" << error.what();
        // Drops names gathered before the failure, so the result is the full list or none.
        names.clear();
    }
    co_return names;
}

HymnAssistantSheet &assistantSheet()
{
    static HymnAssistantSheet show;
    return show;
}

} // namespace

void setHymnAssistantSheet(HymnAssistantSheet show) { assistantSheet() = std::move(show); }

QCoro::Task<> askAssistantAboutHymn(QPointer<QWidget> caller, HymnTrack track)
{
    const QString hymnId = track.hymnId.value_or(track.id);
    QCoro::Task<std::optional<Hymn>> finding = catalogueHymnNamed(hymnId);
    const std::optional<Hymn> hymn = co_await std::move(finding);
    QCoro::Task<QStringList> naming = builtInTopicNamesOf(hymnId);
    const QStringList topics = co_await std::move(naming);
    // Copied after the waits, so the latest sheet is used and the callable lives on in this
    // coroutine even if another is set while it is open.
    const HymnAssistantSheet show = assistantSheet();
    // Checked only now, since the caller may be destroyed during the waits above.
    if (!caller || !show)
        co_return;
    HymnAssistantRequest request = hymnAssistantRequest(track, hymn, topics);
    QCoro::Task<> shown = show(caller, request.prompt, request.context);
    co_await std::move(shown);
}

} // namespace lectorio
