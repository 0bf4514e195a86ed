#pragma once

#include "models/lexicon/lexicon_entry_record.h"
#include "services/lexicon/latin_lemma_stats.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// The Latin Vulgate's lexicon: a printed form to its candidate lemmas, the
// entries of three Latin dictionaries for them and a lemma's statistics,
// all from backend tables.
class LatinLexiconService final {
public:
    [[nodiscard]] static LatinLexiconService &instance();
    static void resetForTesting();

    // Trimmed, lower-cased, Latin diacritics and ligatures folded, j as i and
    // v as u; everything outside a to z removed.
    [[nodiscard]] static QString normalizeLatin(const QString &text);

    // At most one entry per work, Whitaker's, Lewis & Short, Wiktionary. A
    // list is remembered only when every read behind it succeeded.
    QCoro::Task<QList<LexiconEntryRecord>> lookupByForm(QString form);
    // None when the table has no row (remembered) or the read failed (not).
    QCoro::Task<std::optional<LatinLemmaStats>> lookupStats(std::optional<QString> lemma);
    // The normalised forms with an entry of their own or of a mapped lemma.
    QCoro::Task<QSet<QString>> formsWithEntries(QStringList forms);

private:
    struct LemmaCandidates {
        QStringList lemmas;
        bool readFailed = false;
    };
    struct WorkEntry {
        std::optional<LexiconEntryRecord> entry;
        bool readFailed = false;
    };
    struct LatinWork {
        QString label;
        QString work;
    };

    LatinLexiconService() = default;
    QCoro::Task<LemmaCandidates> _lemmasFor(QString form);
    QCoro::Task<WorkEntry> _lookupLemma(QStringList candidates, LatinWork work);

    QHash<QString, QList<LexiconEntryRecord>> _formCache;
    QHash<QString, std::optional<LatinLemmaStats>> _statsCache;
};

} // namespace lectorio
