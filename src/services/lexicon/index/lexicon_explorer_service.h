#pragma once

#include "services/lexicon/index/lexeme_dossier.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// How Strong's numbers are written (the index form "G0026" for lookups, the
// short form "G26" for display) and the assembly of a lexeme's dossier.
class LexiconExplorerService final {
public:
    [[nodiscard]] static LexiconExplorerService &instance();

    // "g 26" → "G0026", "430" with fallback "H" → "H0430"; "" when the text
    // is not an optional G or H and one to five digits.
    [[nodiscard]] static QString normalizeStrong(const QString &text, const QString &fallbackPrefix = QStringLiteral("G"));
    // "H0430" → "H430"; anything else unchanged.
    [[nodiscard]] static QString displayStrong(const QString &strong);
    // The number to open in the word-study page; none for a Latin entry or a
    // number that does not normalise.
    [[nodiscard]] static std::optional<QString> routeForWordStudy(bool fromLatinSource, const std::optional<QString> &strong);

    QCoro::Task<LexemeDossier> dossier(QString strong, QStringList preferredSourceIds = {});

private:
    LexiconExplorerService() = default;
};

} // namespace lectorio
