/*
 * Loads a document, cuts it into study paths and keeps the result per set id. The first call to
 * paths stores a shared task that later calls await, and a failure removes it again.
 * pathsSetProgress goes through that same cache and pairs each catechism's path count with the
 * completed count from the progress store.
 */
#include "features/paths/application/paths_for_set.h"

#include "features/paths/application/path_progress_store.h"
#include "services/confessions/confession_library_service.h"
#include "utils/async.h"

#include <QDebug>

namespace lectorio {
namespace {

QCoro::Task<QList<StudyPath>> loadPathsOfSet(PathsForSet::Loader loader, QString setId)
{
    const ConfessionDocument document = co_await loader(setId);
    co_return buildPaths(document);
}

QCoro::Task<ConfessionDocument> loadFromConfessionLibrary(QString documentId)
{
    co_return co_await ConfessionLibraryService::instance().loadDocument(std::move(documentId));
}

} // namespace

PathsForSet::PathsForSet(Loader loader) : _loader(loader ? std::move(loader) : Loader(loadFromConfessionLibrary)) {}

PathsForSet::~PathsForSet() = default;

PathsForSet &PathsForSet::instance()
{
    static PathsForSet paths;
    return paths;
}

QCoro::Task<QList<StudyPath>> PathsForSet::paths(QString setId)
{
    // This local shared_ptr keeps the task alive while it is awaited, even if another caller
    // removes the map entry after a failure.
    std::shared_ptr<SharedTask<QList<StudyPath>>> load = _loads.value(setId);
    if (!load) {
        load = std::make_shared<SharedTask<QList<StudyPath>>>(loadPathsOfSet(_loader, setId));
        // Stored before the await below, so a call arriving while the load is still running joins
        // it instead of starting a second one.
        _loads.insert(setId, load);
    }
    try {
        co_return co_await load->get();
    } catch (...) {
        // Only this load is dropped: a newer one may have taken its place meanwhile.
        if (_loads.value(setId) == load)
            _loads.remove(setId);
        throw;
    }
}

QCoro::Task<QMap<QString, PathsSetSummary>> pathsSetProgress(const PathProgressStore &store, PathsForSet &paths,
                                                             QList<CatechismSourceOption> sources)
{
    QMap<QString, PathsSetSummary> out;
    for (const CatechismSourceOption &source : sources) {
        if (source.kind != QLatin1String("catechism"))
            continue;
        // The try sits inside the loop, so one failing set is logged and the remaining ones are
        // still summarised.
        try {
            const QList<StudyPath> list = co_await paths.paths(source.id);
            out.insert(source.id, {store.completedCount(source.id), int(list.size())});
        } catch (...) {
            qWarning().noquote() << QStringLiteral("[PathProgress] the paths of ") + source.id
                    + QStringLiteral(" could not be loaded: ") + describeException(std::current_exception());
        }
    }
    co_return out;
}

} // namespace lectorio
