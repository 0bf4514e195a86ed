#pragma once

#include <QList>
#include <QString>

namespace lectorio {

// A confession document shipped with the program.
struct BuiltInConfession {
    QString id;
    QString title;
    QString kind;
    int number = 0;

    // "assets/confessions/" + the id with hyphens as underscores + ".json".
    [[nodiscard]] QString assetPath() const;
};

// The 23 built-in documents, in the confession library's order.
[[nodiscard]] const QList<BuiltInConfession> &builtInConfessions();

} // namespace lectorio
