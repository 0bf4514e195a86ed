#pragma once

#include "features/chronology/application/chronology_asset_reader.h"
#include "features/chronology/application/chronology_load_slot.h"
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
class PatriarchIndex final {
public:
    static inline const QString kAsset = QStringLiteral("assets/chronology/patriarchs.json");

    [[nodiscard]] static PatriarchIndex &instance();

    explicit PatriarchIndex(ChronologyAssetReader reader = readBuiltInChronologyAsset);
    PatriarchIndex(const PatriarchIndex &) = delete;
    PatriarchIndex &operator=(const PatriarchIndex &) = delete;

    [[nodiscard]] bool isLoaded() const { return _loaded; }
    [[nodiscard]] bool isLoading() const { return _pending.isRunning(); }
    // Never fails.
    QCoro::Task<> ensureLoaded();

    [[nodiscard]] QString source() const { return _source; }
    [[nodiscard]] QList<Patriarch> figures() const { return _patriarchs; }
    // The latest year of death (the later reading where there are two); at least 1.
    [[nodiscard]] int last() const;
    [[nodiscard]] std::optional<int> mark(const QString &name) const;

private:
    QCoro::Task<> _load();
    void _read(const QString &text);
    void _clear();

    ChronologyAssetReader _reader;
    QString _source;
    QList<Patriarch> _patriarchs;
    QHash<QString, int> _marks;
    bool _loaded = false;
    ChronologyLoadSlot _pending;
};

} // namespace lectorio
