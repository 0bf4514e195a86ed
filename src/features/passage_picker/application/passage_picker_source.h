#pragma once

// What the passage picker reads of the Bible text: a translation's book
// list, one load of it, and a book's verse counts per chapter. The program
// reads the Bible text service; tests put their own loads in its place.

#include "models/bible/bible_index.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class BibleJsonService;

struct PassagePickerSource {
    // The translation's book list; none while it is not loaded.
    std::function<const BibleIndex *(const QString &translationId)> index;
    // Loads the book list; true when it is there afterwards.
    std::function<QCoro::Task<bool>(QString translationId)> loadIndex;
    // Throws when the book cannot be read.
    std::function<QCoro::Task<QList<int>>(QString bookId, QString translationId)> chapterVerseCounts;

    [[nodiscard]] static PassagePickerSource bibleText(BibleJsonService &text);
};

} // namespace lectorio
