#pragma once

// What prose chapters read of the plate index and of the chronology: whether
// each is loaded, its one shared load, and the few lookups the text needs.
// The program's lookups report "not loaded" until those indexes exist.

#include "models/chronology/bible_era.h"
#include "models/chronology/pericope.h"
#include "models/commentary/plate_entry.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace lectorio {

class ReaderPlateLookup {
public:
    virtual ~ReaderPlateLookup() = default;
    [[nodiscard]] virtual bool isLoaded() const = 0;
    [[nodiscard]] virtual bool isLoading() const = 0;
    virtual QCoro::Task<> ensureLoaded() = 0;
    // The plates placed at a verse (a chapter's own plates at verse 1).
    [[nodiscard]] virtual QList<PlateEntry> markersForVerse(const QString &bookId, int chapter, int verse) const = 0;
};

class ReaderChronologyLookup {
public:
    virtual ~ReaderChronologyLookup() = default;
    [[nodiscard]] virtual bool isLoaded() const = 0;
    [[nodiscard]] virtual bool isLoading() const = 0;
    virtual QCoro::Task<> ensureLoaded() = 0;
    // The Gospel harmony's load; its result is not needed here.
    virtual QCoro::Task<> ensureHarmonyLoaded() = 0;
    // Start verse → the pericope of the book that starts at it in the chapter.
    [[nodiscard]] virtual QMap<int, Pericope> pericopeStartsIn(const QString &bookId, int chapter) const = 0;
    // The pericope is the first of its era in reading order.
    [[nodiscard]] virtual bool opensEra(const Pericope &pericope) const = 0;
    [[nodiscard]] virtual std::optional<BibleEra> eraById(int id) const = 0;
    // The chronology rail: whether the book has dated passages, the dated passage a verse is read
    // under, and the passage at a fraction of the rail. Nothing dated until the index provides them.
    [[nodiscard]] virtual bool hasDatedPassages(const QString &bookId) const
    {
        (void)bookId;
        return false;
    }
    [[nodiscard]] virtual std::optional<Pericope> datedPassageFor(const QString &bookId, int chapter, int verse) const
    {
        (void)bookId, (void)chapter, (void)verse;
        return std::nullopt;
    }
    [[nodiscard]] virtual std::optional<Pericope> pericopeAtRailFraction(const QString &bookId, double fraction) const
    {
        (void)bookId, (void)fraction;
        return std::nullopt;
    }
};

class UnloadedPlateLookup final : public ReaderPlateLookup {
public:
    [[nodiscard]] bool isLoaded() const override { return false; }
    [[nodiscard]] bool isLoading() const override { return false; }
    QCoro::Task<> ensureLoaded() override { co_return; }
    [[nodiscard]] QList<PlateEntry> markersForVerse(const QString &, int, int) const override { return {}; }
};

class UnloadedChronologyLookup final : public ReaderChronologyLookup {
public:
    [[nodiscard]] bool isLoaded() const override { return false; }
    [[nodiscard]] bool isLoading() const override { return false; }
    QCoro::Task<> ensureLoaded() override { co_return; }
    QCoro::Task<> ensureHarmonyLoaded() override { co_return; }
    [[nodiscard]] QMap<int, Pericope> pericopeStartsIn(const QString &, int) const override { return {}; }
    [[nodiscard]] bool opensEra(const Pericope &) const override { return false; }
    [[nodiscard]] std::optional<BibleEra> eraById(int) const override { return std::nullopt; }
};

} // namespace lectorio
