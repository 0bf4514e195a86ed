#pragma once

#include "services/bible/online/online_chapter.h"
#include "services/downloads/unavailable_reason.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

struct FetchedOnlineChapter {
    // None on any failure: unconfigured backend, unknown book, failed call,
    // malformed answer, a chapter without verses.
    std::optional<OnlineChapter> chapter;
    // Why the server's text was not had: no server, not offered (a 404),
    // not reached or refused by a proxy; none for another failure.
    std::optional<UnavailableReason> unavailable;
    [[nodiscard]] bool notOnServer() const { return unavailable == UnavailableReason::notOnThisServer; }
};

class ApiBibleService final {
public:
    static ApiBibleService &instance();

    QCoro::Task<FetchedOnlineChapter> fetchChapter(QString onlineBibleId, QString bookId, int chapter);
};

} // namespace lectorio
