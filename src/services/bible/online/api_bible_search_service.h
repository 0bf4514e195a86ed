#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

struct ApiBibleSearchVerse final {
    QString bookId;
    int chapter = 0;
    QString text;
    int verse = 0;
    friend bool operator==(const ApiBibleSearchVerse &, const ApiBibleSearchVerse &) = default;
};

// One page of the online Scripture service's search and its hit total.
struct ApiBibleSearchPage final {
    int total = 0;
    QList<ApiBibleSearchVerse> verses;
    friend bool operator==(const ApiBibleSearchPage &, const ApiBibleSearchPage &) = default;
};

// Full-text search of online translations through "bible-text". Pages (the
// latest 80) and totals are kept by Bible id, range and query in lower case.
// Every failure answers none and keeps nothing.
class ApiBibleSearchService final {
public:
    [[nodiscard]] static ApiBibleSearchService &instance();

    static constexpr int kPageSize = 15;

    // range: one book code or "GEN-MAL" style; none for the whole Bible.
    QCoro::Task<std::optional<ApiBibleSearchPage>> search(QString bibleId, int offset, QString query,
                                                          std::optional<QString> range = std::nullopt);
    QCoro::Task<std::optional<int>> count(QString bibleId, QString query);

    void resetForTesting();

private:
    ApiBibleSearchService() = default;

    QHash<QString, ApiBibleSearchPage> _pages;
    QStringList _pageOrder;
    QHash<QString, int> _counts;
};

} // namespace lectorio
