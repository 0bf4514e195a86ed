#pragma once

#include <QList>
#include <QSet>
#include <QString>

namespace lectorio {

// A confession document shipped with the program.
struct BuiltInConfession {
    QString id;
    QString title;
    QString kind;
    int number = 0;
    // Compared with the catalogue row's version: a higher one replaces the
    // shipped text.
    int version = 1;
    // Whether the shipped asset holds sections; the others are headers only,
    // so their text is not offline until the catalogue copy is installed.
    bool hasText = false;

    // "assets/confessions/" + the id with hyphens as underscores + ".json".
    [[nodiscard]] QString assetPath() const;
};

// The confession library's name for a built-in entry.
using ConfessionLibraryEntry = BuiltInConfession;

// The 23 built-in documents, in the confession library's order.
[[nodiscard]] const QList<BuiltInConfession> &builtInConfessions();

// Ids the library and the catechism pickers never list, wherever they come
// from (council texts are opened from their councils; the Baptist
// confessions are not offered). They still load by id.
[[nodiscard]] const QSet<QString> &hiddenConfessionIds();

} // namespace lectorio
