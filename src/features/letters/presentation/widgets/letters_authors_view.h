#pragma once

// The authors view of the letters library: one block per tradition, each
// an author card per author that opens the author's page.

#include "features/letters/application/letters_authors.h"

#include <QWidget>

#include <functional>

namespace lectorio {

// Pushes "/letters/author/<slug>" in the app.
using OpenLetterAuthor = std::function<void(const QString &author)>;

[[nodiscard]] QWidget *lettersAuthorsView(const QList<LettersTraditionGroup> &groups, const OpenLetterAuthor &open);

} // namespace lectorio
