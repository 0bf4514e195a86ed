#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace lectorio {

struct LexemeSense final {
    QString gloss;
    bool primary = false;
    QStringList refs;
    friend bool operator==(const LexemeSense &, const LexemeSense &) = default;
};

struct LexemeCopyEntry final {
    QString label; // never empty
    QString usage;
    QList<LexemeSense> senses;

    // The first primary sense, else the first sense.
    [[nodiscard]] std::optional<LexemeSense> primarySense() const;
    [[nodiscard]] QList<LexemeSense> secondarySenses() const;
    // Whether the English gloss stands for more than one sense.
    [[nodiscard]] bool isConflated() const;
};

class LexemeCopy;
using LexemeCopyPtr = std::shared_ptr<const LexemeCopy>;

// Curated labels, usage lines and senses of some lexemes.
class LexemeCopy final {
public:
    inline static const QString kAssetPath = QStringLiteral("assets/lexicons/lexeme_copy.json");

    QHash<QString, LexemeCopyEntry> entries;

    // The shared load of the copy file; never null, empty when unavailable.
    static QCoro::Task<LexemeCopyPtr> load();
    static void resetForTesting();

    [[nodiscard]] const LexemeCopyEntry *forStrong(const QString &strong) const;
};

// None when the text is not JSON; another shape gives the empty copy.
[[nodiscard]] std::optional<LexemeCopy> parseLexemeCopy(const QString &text);

} // namespace lectorio
