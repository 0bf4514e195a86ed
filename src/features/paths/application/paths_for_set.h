#pragma once

// The study paths of a set, loaded once per set id and shared by every
// caller, and the set summary the set picker shows.

#include "features/paths/application/study_path.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace lectorio {

class PathProgressStore;
template <typename T> class SharedTask;

class PathsForSet final {
public:
    using Loader = std::function<QCoro::Task<ConfessionDocument>(QString documentId)>;

    // An empty loader reads through the confession library.
    explicit PathsForSet(Loader loader = {});
    ~PathsForSet();

    [[nodiscard]] static PathsForSet &instance();

    // Throws what the load threw; a failed load is forgotten, so the next call loads again.
    QCoro::Task<QList<StudyPath>> paths(QString setId);

private:
    Loader _loader;
    QHash<QString, std::shared_ptr<SharedTask<QList<StudyPath>>>> _loads;
};

struct PathsSetSummary final {
    int done = 0;
    int total = 0;
    friend bool operator==(const PathsSetSummary &, const PathsSetSummary &) = default;
};

// Catechism source id to its completed and total paths, over the catechisms of
// `sources` in order; a set whose paths fail to load is left out.
QCoro::Task<QMap<QString, PathsSetSummary>> pathsSetProgress(const PathProgressStore &store, PathsForSet &paths,
                                                             QList<CatechismSourceOption> sources);

} // namespace lectorio
