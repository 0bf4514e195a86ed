#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// A curated group of originals that English flattens into one word or idea.
struct LexiconThemeSet final {
    QString id;
    QString title;
    QString subtitle;
    QString blurb; // empty for sets from the file
    QStringList strongs;

    [[nodiscard]] int hebrewCount() const;
    [[nodiscard]] int greekCount() const;
    friend bool operator==(const LexiconThemeSet &, const LexiconThemeSet &) = default;
};

// The five built-in sets, which are also the curated peer sets.
[[nodiscard]] const QList<LexiconThemeSet> &builtInLexiconThemeSets();

// The built-in sets followed by those of the theme file, in file order.
struct LexiconThemeCatalog final {
    inline static const QString kAssetPath = QStringLiteral("assets/lexicons/theme_sets.json");

    QList<LexiconThemeSet> sets;

    // The shared load of the theme file; the built-in sets alone without it.
    static QCoro::Task<LexiconThemeCatalog> load();
    static void resetForTesting();

    // The sets holding exactly that text, in catalogue order.
    [[nodiscard]] QList<LexiconThemeSet> containing(const QString &strong) const;
};

// None when the text is not JSON; another shape gives no sets.
[[nodiscard]] std::optional<QList<LexiconThemeSet>> parseLexiconThemeSets(const QString &text);

} // namespace lectorio
