#pragma once

// The letters of an installed collection, found by the slug of its author
// as the collection's open action names it: a collection of several
// authors' letters has no one author whose letters they all are.

#include "models/catalog/letter_collection_catalog_entry.h"
#include "models/letters/letter.h"
#include "models/letters/letter_library.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

struct CollectionLetters {
    // The collection's author as the catalogue names it.
    QString author;
    QList<Letter> letters;
};

// The library's letters that the installed collection of that author slug
// holds, in library order; none when no installed collection has that slug.
[[nodiscard]] QCoro::Task<std::optional<CollectionLetters>> installedCollectionLetters(LetterLibrary library,
                                                                                       QString authorSlug);

// The catalogue's collection of that author slug, for a page that names a
// collection not installed; none when the catalogue has none or cannot be read.
[[nodiscard]] QCoro::Task<std::optional<LetterCollectionCatalogEntry>> catalogCollectionOf(QString authorSlug);

} // namespace lectorio
