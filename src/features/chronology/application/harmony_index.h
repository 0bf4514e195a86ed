#pragma once

#include "services/chronology/chronology_asset_index.h"
#include "models/chronology/pericope.h"

#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class ChronologyIndex;

// Which passages elsewhere in the Gospels tell the same event as a passage,
// read once from the built-in harmony asset. A failed or empty asset leaves
// the index empty and is read again at the next ensureLoaded.
class HarmonyIndex final : public ChronologyAssetIndex<HarmonyIndex> {
public:
    static inline const QString kAsset = QStringLiteral("assets/chronology/harmony.json");

    struct Target {
        QString book;
        int startChapter = 0;
        int startVerse = 0;
        int endChapter = 0;
        int endVerse = 0;
    };

    explicit HarmonyIndex(ChronologyAssetReader reader = readBuiltInChronologyAsset);

    // "mark 1:9-1:11".
    [[nodiscard]] static QString keyOf(const Pericope &pericope);
    // The pericopes of the chronology that tell the same event, matched by their exact range.
    [[nodiscard]] QList<Pericope> alsoToldIn(const Pericope &pericope) const;
    [[nodiscard]] QList<Pericope> alsoToldIn(const Pericope &pericope, const ChronologyIndex &chronology) const;

private:
    friend class ChronologyAssetIndex<HarmonyIndex>;
    QCoro::Task<> _load() { return _readQuietly(kAsset); }
    void _read(const QString &text);
    void _clear() { _targets.clear(); }
    [[nodiscard]] bool _hasData() const { return !_targets.isEmpty(); }

    QHash<QString, QList<Target>> _targets;
};

} // namespace lectorio
