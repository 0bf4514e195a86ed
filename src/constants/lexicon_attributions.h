#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

// The published lexicon and the data project behind a lexicon source.
struct LexiconAttribution {
    QString lexicon;
    QString dataSource;
    QString license;
    QString licenseUrl;
    QString sourceUrl;

    // "title via source (licence)", the one-line credit under an entry.
    [[nodiscard]] QString inlineCredit() const
    {
        return lexicon + QStringLiteral(" via ") + dataSource + QStringLiteral(" (") + license + QLatin1Char(')');
    }
};

// The eight attributions the About page credits, in its order.
[[nodiscard]] const QList<LexiconAttribution> &lexiconAttributions();

// Exact ids first, then the "-backup" and "-primary" families.
[[nodiscard]] std::optional<LexiconAttribution> lexiconAttributionForSourceId(const QString &sourceId);

} // namespace lectorio
