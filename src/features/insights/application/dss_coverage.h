#pragma once

// Which Dead Sea scrolls preserve which verses of each Old Testament book,
// from the asset "assets/readings/dss_coverage.json".

#include "utils/json.h"

#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

struct DssRange {
    int chapter = 0;
    int firstVerse = 0;
    int lastVerse = 0;
};

struct DssScroll {
    // As written, "^" introducing a superscript run ("4QSam^a").
    QString siglum;
    QString id;
    // False for a scroll that only quotes the verses.
    bool isManuscript = true;
    QList<DssRange> ranges;

    [[nodiscard]] bool preserves(int chapter, int verse) const;
    [[nodiscard]] QString display() const;
};

struct DssCoverage {
    static inline const QString kAsset = QStringLiteral("assets/readings/dss_coverage.json");

    QHash<QString, QList<DssScroll>> books;

    // The book's scrolls that preserve the verse: manuscripts first, then
    // quotations, each group by siglum in code-unit order.
    [[nodiscard]] QList<DssScroll> scrollsAt(const QString &bookId, int chapter, int verse) const;

    // One read shared by the process; a failure, or a list this installation
    // does not include, gives the empty coverage and is forgotten, so the
    // next call reads again.
    [[nodiscard]] static QCoro::Task<DssCoverage> load();
    // Throws JsonError where the file is unreadable as a whole.
    [[nodiscard]] static DssCoverage fromJson(const Json &root);
    static void resetForTesting();
};

// The siglum with each "^run" of lower-case letters and digits raised
// ("4QSam^a" → "4QSamᵃ"); "q" has no raised form and stays.
[[nodiscard]] QString displaySiglum(const QString &siglum);

} // namespace lectorio
