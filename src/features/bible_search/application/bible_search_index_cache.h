#pragma once

#include "features/bible_search/application/bible_search_index.h"
#include "features/bible_search/application/bible_search_models.h"
#include "utils/async.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

using BibleSearchIndexPtr = std::shared_ptr<BibleSearchIndex>;

// Gathers what a build needs on the main loop: the book list and the book files.
using BibleSearchInputReader = std::function<QCoro::Task<std::optional<BibleSearchIndexInput>>(QString translationId)>;

// The program's reader: the book list through the Bible text service; each
// book from the downloaded copy for a downloadable translation, else the
// built-in asset. A book that cannot be read is none.
QCoro::Task<std::optional<BibleSearchIndexInput>> readBibleSearchInput(QString translationId);

// Built indexes by lower-case translation id, at most four, the least
// recently used dropped first. Builds run on a worker; concurrent loads of one
// id share a build, and a failed build is not kept. Outlives its loads.
// Open searches hold it: once the last lets go, every index is dropped, and
// builds ending later are not kept, until a search holds it again.
class BibleSearchIndexCache final {
public:
    [[nodiscard]] static BibleSearchIndexCache &instance();
    explicit BibleSearchIndexCache(BibleSearchInputReader reader);

    // The index, or none when it cannot be built.
    QCoro::Task<BibleSearchIndexPtr> load(QString translationId);
    // The ready index (marked most recently used), never starting a build.
    BibleSearchIndexPtr peek(const QString &translationId);
    // Ready ids, least recently used first.
    [[nodiscard]] QStringList readyIds() const { return _order; }
    void hold();
    void letGo();

private:
    QCoro::Task<BibleSearchIndexPtr> _buildAndRemember(QString id);
    void _remember(const QString &id, BibleSearchIndexPtr index);

    BibleSearchInputReader _reader;
    QHash<QString, BibleSearchIndexPtr> _ready;
    QStringList _order;
    QHash<QString, std::shared_ptr<SharedTask<BibleSearchIndexPtr>>> _loading;
    int _holds = 0;
    // No search holds the cache since the last let go.
    bool _released = false;
};

// Local, online or waiting for a download, by the translation catalogue.
[[nodiscard]] BibleSearchMode bibleSearchModeFor(const QString &translationId,
                                                 const std::function<bool(const QString &)> &isDownloaded);

} // namespace lectorio
