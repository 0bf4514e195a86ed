#pragma once

#include "services/chronology/chronology_asset_index.h"
#include "models/chronology/bible_figure.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <utility>

namespace lectorio {

// The kings and prophets of the divided monarchy for the synchronism chart,
// read once from the built-in asset. A failed or empty read leaves the index
// empty and not loaded, and the next ensureLoaded reads again.
class FigureIndex final : public ChronologyAssetIndex<FigureIndex> {
public:
    static inline const QString kAsset = QStringLiteral("assets/chronology/figures.json");

    explicit FigureIndex(ChronologyAssetReader reader = readBuiltInChronologyAsset);

    [[nodiscard]] QString source() const { return _source; }
    [[nodiscard]] QList<BibleFigure> figures() const { return _figures; }
    [[nodiscard]] QList<BibleTurningPoint> turningPoints() const { return _turningPoints; }
    // (earliest first year, latest last year); (930, 586) without figures.
    [[nodiscard]] std::pair<int, int> bounds() const;

private:
    friend class ChronologyAssetIndex<FigureIndex>;
    QCoro::Task<> _load() { return _readQuietly(kAsset); }
    void _read(const QString &text);
    void _clear();
    [[nodiscard]] bool _hasData() const { return !_figures.isEmpty(); }

    QString _source;
    QList<BibleFigure> _figures;
    QList<BibleTurningPoint> _turningPoints;
};

} // namespace lectorio
