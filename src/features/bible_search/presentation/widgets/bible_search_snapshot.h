#pragma once

// What the search panel shows, read from the controller in one go: the view
// builds its rows from this and from nothing else of the controller.

#include "features/bible_search/application/bible_search_controller.h"

#include <QList>
#include <QString>

#include <chrono>
#include <map>
#include <optional>

namespace lectorio {

struct BibleSearchSnapshot final {
    QString translationId;
    BibleSearchMode mode = BibleSearchMode::local;
    BibleSearchStatus status = BibleSearchStatus::idle;
    // Why an online search's error happened, when the service said.
    std::optional<UnavailableReason> unavailable;
    // The field's text as typed.
    QString fieldText;
    BibleSearchQuery query = BibleSearchQuery::parse(QString());
    BibleSearchScope scope = BibleSearchScope::all;
    std::optional<QString> book;
    bool phraseOnly = false;
    std::optional<BibleSearchReference> reference;
    std::optional<BibleSearchMissingChapter> missingChapter;
    QList<BibleSearchHit> hits;
    std::optional<int> total;
    bool hasMore = false;
    bool loadingMore = false;
    bool loadMoreFailed = false;
    std::optional<QList<BibleSearchController::BookCount>> perBook;
    std::optional<std::map<BibleSearchScope, int>> scopeCounts;
    int phraseCount = 0;
    std::optional<int> versesSearched;
    // How long the local index's scan took.
    std::optional<std::chrono::microseconds> scanTime;
    BibleSearchController::Counts counts;
    QList<BibleSearchAlsoMatch> alsoMatches;

    [[nodiscard]] static BibleSearchSnapshot of(const BibleSearchController &controller, const QString &fieldText);
};

} // namespace lectorio
