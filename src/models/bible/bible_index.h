#pragma once

#include "models/bible/bible_book_meta.h"
#include "utils/json.h"

#include <QList>
#include <QString>

namespace lectorio {

// A translation's book list (its "index.json"), books in the file's order.
struct BibleIndex final {
    QString id;
    QList<BibleBookMeta> books;

    [[nodiscard]] static BibleIndex fromJson(const Json &json);
};

} // namespace lectorio
