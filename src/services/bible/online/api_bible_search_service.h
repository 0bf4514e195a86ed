#pragma once

#include "services/downloads/unavailable_reason.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "utils/json.h"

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
    // Why the last call for the Bible was not had (no server, not offered,
    // not reached, refused by a proxy); none once one was answered.
    [[nodiscard]] std::optional<UnavailableReason> unavailable(const QString &bibleId) const;

    void resetForTesting();

private:
    ApiBibleSearchService() = default;

    QHash<QString, ApiBibleSearchPage> _pages;
    QStringList _pageOrder;
    QHash<QString, int> _counts;
    QHash<QString, UnavailableReason> _unavailable;

    struct Answer {
        std::optional<Json> json;
        std::optional<UnavailableReason> unavailable;
    };
    static QCoro::Task<Answer> _callBibleText(Json body);
    // Keeps why the call was not had, or forgets it once one was.
    std::optional<Json> _noted(const QString &bibleId, Answer answer);
};

} // namespace lectorio
