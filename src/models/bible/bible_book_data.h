#pragma once

#include "models/bible/bible_chapter_data.h"
#include "utils/json.h"

#include <QList>
#include <QString>

namespace lectorio {

// The content of one book file ("books/<bookId>.json"), read whole.
struct BibleBookData final {
    QString id;
    QList<BibleChapterData> chapters;

    [[nodiscard]] static BibleBookData fromJson(const Json &json);
};

} // namespace lectorio
