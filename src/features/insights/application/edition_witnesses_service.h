#pragma once

// Compares the verses of one chapter across the Hebrew, Aramaic and Greek
// editions against one base edition, adding the Masoretic Qere and Dead Sea
// Scrolls rows for the Old Testament. One comparison per chapter, verses and
// base edition is shared by every caller; one that could not read an edition
// (not reachable, or a chapter that failed to load) is not kept, so that the
// next call reads again once the edition can be had.

#include "features/insights/application/edition_witnesses.h"
#include "utils/async.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>

namespace lectorio {

class BibleJsonService;

class EditionWitnessesService final {
public:
    [[nodiscard]] static EditionWitnessesService &instance();

    // translationId is the reader's translation: it only chooses the base edition.
    QCoro::Task<EditionWitnesses> compare(BibleJsonService &text, QString bookId, int chapter, QString translationId,
                                          QList<int> verses);

    // "wlc" for the Old Testament; for the New "tr" under kjv, geneva or nkjv
    // (exactly), else "sblgnt".
    [[nodiscard]] static QString baseEditionFor(const QString &bookId, const QString &translationId);

    // The ids that can be fetched now, in input order: all of them unless
    // offline, then only the downloaded ones.
    static QCoro::Task<QStringList> reachableEditions(QStringList ids);

    void resetForTesting() { _comparisons.clear(); }

private:
    struct Comparison;
    struct Pending {
        std::shared_ptr<SharedTask<Comparison>> task;
        int generation = 0;
    };

    EditionWitnessesService() = default;

    // The verses are the reading translation's, as numbered there.
    static QCoro::Task<Comparison> _compare(BibleJsonService &text, QString bookId, int chapter, QList<int> verses,
                                            QString translationId, QString baseEdition);

    QHash<QString, Pending> _comparisons;
    int _generation = 0;
};

} // namespace lectorio
