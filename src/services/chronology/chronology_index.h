#pragma once

#include "services/chronology/chronology_asset_index.h"
#include "services/chronology/chronology_rail_scale.h"
#include "services/chronology/chronology_rail_stops.h"
#include "services/chronology/chronology_reading_order.h"
#include "models/chronology/bible_era.h"
#include "models/chronology/pericope.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// The read-only store of the biblical chronology: the eras and the dated
// pericopes of every book, read once from the two built-in assets, with the
// rail arithmetic built lazily from them. Lookups before a load answer empty.
class ChronologyIndex final : public ChronologyAssetIndex<ChronologyIndex> {
public:
    static inline const QString kErasAsset = QStringLiteral("assets/chronology/eras.json");
    static inline const QString kPericopesAsset = QStringLiteral("assets/chronology/pericopes.json");

    // Loaded once a load gave at least one era and one pericope; a failed load
    // reaches every caller of ensureLoaded, and the next call reads again.
    explicit ChronologyIndex(ChronologyAssetReader reader = readBuiltInChronologyAsset);

    [[nodiscard]] QList<BibleEra> eras() const { return _eras; }
    // Book ids in the order the pericope file first names them.
    [[nodiscard]] QStringList books() const { return _books; }
    [[nodiscard]] QList<Pericope> forBook(const QString &bookId) const { return _byBook.value(bookId); }
    // Every pericope, book by book, in file order inside a book.
    [[nodiscard]] QList<Pericope> allPericopes() const;
    [[nodiscard]] std::optional<BibleEra> eraById(int id) const;
    // The first pericope of the book, in file order, whose range holds the verse.
    [[nodiscard]] std::optional<Pericope> forVerse(const QString &bookId, int chapter, int verse) const;

    // The largest year from creation any pericope carries; 0 when none does.
    [[nodiscard]] int countSpan() const;
    [[nodiscard]] const ChronologyRailScale &scale() const;
    [[nodiscard]] const ChronologyRailStops &railStops() const;
    // The reading order of the loaded data; none before a load, and then not kept.
    [[nodiscard]] const ChronologyReadingOrder *readingOrder() const;

    [[nodiscard]] std::optional<double> railFractionForYear(double year) const;
    [[nodiscard]] std::optional<double> railFractionFor(const Pericope &pericope) const;
    [[nodiscard]] std::optional<Pericope> pericopeAtRailFraction(double fraction) const;
    [[nodiscard]] std::optional<BibleEra> eraAtRailFraction(double fraction) const;
    [[nodiscard]] std::optional<double> yearForRailFraction(double fraction) const;
    [[nodiscard]] std::optional<double> countForRailFraction(double fraction) const;

private:
    friend class ChronologyAssetIndex<ChronologyIndex>;
    QCoro::Task<> _load();
    void _readEras(const QString &text);
    void _readPericopes(const QString &text);
    void _clear();
    void _forget();

    QList<BibleEra> _eras;
    QStringList _books;
    QHash<QString, QList<Pericope>> _byBook;
    mutable std::optional<int> _countSpan;
    mutable std::optional<ChronologyRailScale> _scale;
    mutable std::optional<ChronologyRailStops> _railStops;
    mutable std::optional<ChronologyReadingOrder> _readingOrder;
};

} // namespace lectorio
