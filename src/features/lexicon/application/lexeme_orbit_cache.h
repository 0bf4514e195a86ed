#pragma once

// The orbit graph of each Strong's number, built on first request and kept
// while a view watches it and for at least three minutes after each build,
// so that list, map and tabs share one graph. A change of the reading
// translation, of the lexicon source order or of the asset packs builds it again.

#include "features/topic_orbit/domain/orbit_graph.h"
#include "utils/memo_cell.h"
#include "utils/one_shot_timer.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

class AssetPackGeneration;
class LexiconPreferencesStore;
class TranslationStore;

using LexemeOrbitCell = MemoCell<std::optional<OrbitGraphPtr>>;
// Preferred source ids, number, translation id; a free coroutine.
using LexemeOrbitLoader =
    std::function<QCoro::Task<std::optional<OrbitGraphPtr>>(QStringList, QString, QString)>;

class LexemeOrbitCache;

// A view's hold on one number's graph; the graph may go once no hold is left
// and its keep-alive has run out.
class LexemeOrbitLease final {
public:
    LexemeOrbitLease(QPointer<LexemeOrbitCache> cache, QString strong, LexemeOrbitCell *cell);
    ~LexemeOrbitLease();
    LexemeOrbitLease(const LexemeOrbitLease &) = delete;
    LexemeOrbitLease &operator=(const LexemeOrbitLease &) = delete;

    [[nodiscard]] LexemeOrbitCell &cell() const { return *_cell; }

private:
    QPointer<LexemeOrbitCache> _cache;
    QString _strong;
    LexemeOrbitCell *_cell;
};

class LexemeOrbitCache final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kKeepAlive{180};

    struct Sources {
        TranslationStore *translations = nullptr;
        LexiconPreferencesStore *preferences = nullptr;
        AssetPackGeneration *generation = nullptr;
        OneShotTimers timers; // none: the event loop's
        LexemeOrbitLoader load; // none: the program's loader
    };

    explicit LexemeOrbitCache(Sources sources, QObject *parent = nullptr);
    ~LexemeOrbitCache() override;

    // The graph of the number; its cell evaluates on its first read.
    [[nodiscard]] std::unique_ptr<LexemeOrbitLease> watch(const QString &strong);
    // Whether the number's graph is held now.
    [[nodiscard]] bool holds(const QString &strong) const { return _entries.contains(strong); }

private:
    friend class LexemeOrbitLease;
    struct Entry;
    void release(const QString &strong);
    void dropIfUnused(const QString &strong);

    Sources _sources;
    QHash<QString, std::shared_ptr<Entry>> _entries;
};

} // namespace lectorio
