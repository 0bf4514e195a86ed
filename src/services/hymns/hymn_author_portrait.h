#pragma once

// Public picture addresses of hymns and authors in the backend's storage.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

struct AuthorPortraitRow {
    QString fragment; // lower case, found anywhere in the name
    QString slug;     // the portrait file's name before "-128.jpg"
};

// The portrait of the first table row whose fragment the lower-cased name holds.
[[nodiscard]] std::optional<QString> authorPortraitUrl(const std::optional<QString> &name);
// The author's portrait, else the first known tradition's cover.
[[nodiscard]] std::optional<QString> hymnPictureUrl(const std::optional<QString> &author,
                                                    const QStringList &traditions);
// The first known tradition's wide cover, else the author's portrait.
[[nodiscard]] std::optional<QString> hymnBackgroundUrl(const std::optional<QString> &author,
                                                       const QStringList &traditions);

// The portrait table is content supplied with the portrait files; it starts empty.
void setAuthorPortraitTable(QList<AuthorPortraitRow> rows);

} // namespace lectorio
