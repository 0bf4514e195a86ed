#pragma once

#include "services/chronology/chronology_asset_index.h"
#include "models/chronology/patriarch.h"

#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// The patriarchs from Adam to Abraham for the patriarch chart, with named
// years from creation ("flood"), read once from the built-in asset. A failed
// or empty read leaves the index empty and not loaded.
class PatriarchIndex final : public ChronologyAssetIndex<PatriarchIndex> {
public:
    static inline const QString kAsset = QStringLiteral("assets/chronology/patriarchs.json");

    explicit PatriarchIndex(ChronologyAssetReader reader = readBuiltInChronologyAsset);

    [[nodiscard]] QString source() const { return _source; }
    [[nodiscard]] QList<Patriarch> figures() const { return _patriarchs; }
    // The latest year of death (the later reading where there are two); at least 1.
    [[nodiscard]] int last() const;
    [[nodiscard]] std::optional<int> mark(const QString &name) const;

private:
    friend class ChronologyAssetIndex<PatriarchIndex>;
    QCoro::Task<> _load() { return _readQuietly(kAsset); }
    void _read(const QString &text);
    void _clear();
    [[nodiscard]] bool _hasData() const { return !_patriarchs.isEmpty(); }

    QString _source;
    QList<Patriarch> _patriarchs;
    QHash<QString, int> _marks;
};

} // namespace lectorio
