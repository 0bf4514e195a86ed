#pragma once

#include "features/chronology/application/chronology_asset_reader.h"
#include "features/chronology/application/chronology_load_slot.h"
#include "models/chronology/bible_figure.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <utility>

namespace lectorio {

// The kings and prophets of the divided monarchy for the synchronism chart,
// read once from the built-in asset. A failed or empty read leaves the index
// empty and not loaded, and the next ensureLoaded reads again.
class FigureIndex final {
public:
    static inline const QString kAsset = QStringLiteral("assets/chronology/figures.json");

    [[nodiscard]] static FigureIndex &instance();

    explicit FigureIndex(ChronologyAssetReader reader = readBuiltInChronologyAsset);
    FigureIndex(const FigureIndex &) = delete;
    FigureIndex &operator=(const FigureIndex &) = delete;

    [[nodiscard]] bool isLoaded() const { return _loaded; }
    [[nodiscard]] bool isLoading() const { return _pending.isRunning(); }
    // Never fails.
    QCoro::Task<> ensureLoaded();

    [[nodiscard]] QString source() const { return _source; }
    [[nodiscard]] QList<BibleFigure> figures() const { return _figures; }
    [[nodiscard]] QList<BibleTurningPoint> turningPoints() const { return _turningPoints; }
    // (earliest first year, latest last year); (930, 586) without figures.
    [[nodiscard]] std::pair<int, int> bounds() const;

private:
    QCoro::Task<> _load();
    void _read(const QString &text);
    void _clear();

    ChronologyAssetReader _reader;
    QString _source;
    QList<BibleFigure> _figures;
    QList<BibleTurningPoint> _turningPoints;
    bool _loaded = false;
    ChronologyLoadSlot _pending;
};

} // namespace lectorio
