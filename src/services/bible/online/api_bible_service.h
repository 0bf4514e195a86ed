#pragma once

#include "services/bible/online/online_chapter.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

struct FetchedOnlineChapter {
    // None on any failure: unconfigured backend, unknown book, failed call,
    // malformed answer, a chapter without verses.
    std::optional<OnlineChapter> chapter;
    // The server answered that it has no such text (status 404).
    bool notOnServer = false;
};

class ApiBibleService final {
public:
    static ApiBibleService &instance();

    QCoro::Task<FetchedOnlineChapter> fetchChapter(QString onlineBibleId, QString bookId, int chapter);
};

} // namespace lectorio
