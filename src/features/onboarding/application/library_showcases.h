#pragma once

// What the libraries slide shows of each kind of library: a title, an icon,
// a verse, a few named items (with a portrait where there is one) and whether
// the library is still to come.

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

struct LibraryItem {
    QString name;
    std::optional<QString> imageUrl;
};

struct LibraryShowcase {
    QString title;
    QString icon;
    QString verse;
    QList<LibraryItem> items;
    bool soon = false;
    std::optional<QString> tilePicture; // an SVG asset
};

// The portrait of a commentator or letter writer in the public bucket
// "commentaries"; none while the backend is not configured.
[[nodiscard]] std::optional<QString> showcasePortraitUrl(const QString &personName);

// The five showcases in order: hymns, commentaries, letters, confessions, sermons.
[[nodiscard]] QList<LibraryShowcase> libraryShowcases();

} // namespace lectorio
