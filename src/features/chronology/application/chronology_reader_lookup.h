#pragma once

// The reader's view of the chronology: the shared chronology index, the
// Gospel harmony and the reading order behind the reader's lookup.

#include "services/bible/reader_prose_lookups.h"

namespace lectorio {

class ChronologyIndex;
class HarmonyIndex;

class ChronologyReaderLookup final : public ReaderChronologyLookup {
public:
    ChronologyReaderLookup(ChronologyIndex &index, HarmonyIndex &harmony);
    // Over the process's shared indexes.
    ChronologyReaderLookup();

    [[nodiscard]] bool isLoaded() const override;
    [[nodiscard]] bool isLoading() const override;
    QCoro::Task<> ensureLoaded() override;
    QCoro::Task<> ensureHarmonyLoaded() override;
    [[nodiscard]] QMap<int, Pericope> pericopeStartsIn(const QString &bookId, int chapter) const override;
    [[nodiscard]] bool opensEra(const Pericope &pericope) const override;
    [[nodiscard]] std::optional<BibleEra> eraById(int id) const override;
    [[nodiscard]] bool hasDatedPassages(const QString &bookId) const override;
    [[nodiscard]] std::optional<Pericope> datedPassageFor(const QString &bookId, int chapter, int verse) const override;
    // The rail spans the whole chronology, so the book does not narrow it.
    [[nodiscard]] std::optional<Pericope> pericopeAtRailFraction(const QString &bookId,
                                                                 double fraction) const override;

private:
    ChronologyIndex &_index;
    HarmonyIndex &_harmony;
};

} // namespace lectorio
