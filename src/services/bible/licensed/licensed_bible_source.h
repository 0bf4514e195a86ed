#pragma once

#include <QString>

namespace lectorio {

// Book files of publisher-licensed translations, installed under the
// application-data folder as "licensed-bibles/<id>/books/<bookId>.json".
class LicensedBibleSource final {
public:
    // The book file's JSON text; throws when it is not installed, or not a regular file of a book's size.
    [[nodiscard]] static QString bookJson(const QString &translationId, const QString &bookId);
    [[nodiscard]] static QString bookPath(const QString &translationId, const QString &bookId);
    // True when at least one book file of the translation is installed.
    [[nodiscard]] static bool isInstalled(const QString &translationId);
};

} // namespace lectorio
