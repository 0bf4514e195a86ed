#pragma once

#include "services/bible/online/online_chapter.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class ApiBibleService final {
public:
    static ApiBibleService &instance();

    // None on any failure: unconfigured backend, unknown book, failed call,
    // malformed answer, a chapter without verses.
    QCoro::Task<std::optional<OnlineChapter>> fetchChapter(QString onlineBibleId, QString bookId, int chapter);
};

} // namespace lectorio
