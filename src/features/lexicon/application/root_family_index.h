#pragma once

#include "features/lexicon/application/root_family.h"

#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace lectorio {

class RootFamilyIndex;
using RootFamilyIndexPtr = std::shared_ptr<const RootFamilyIndex>;

// Every root family of the lexicon and the family of each of its words.
class RootFamilyIndex final {
public:
    inline static const QString kAssetPath = QStringLiteral("assets/lexicons/root_families.json");

    QList<RootFamily> families;
    QHash<QString, int> index; // Strong's number -> position in families

    // The shared load of the family file; never null, empty when unavailable.
    static QCoro::Task<RootFamilyIndexPtr> load();
    // Kept no longer once its holders let it go (LexiconFileLoad::letGo).
    static void letGo();
    static void resetForTesting();

    // Exact match on the normalised number; none past the end of the list.
    [[nodiscard]] const RootFamily *familyFor(const QString &strong) const;
};

// None when the text is not JSON; another shape gives the empty index and
// malformed families and rows are skipped one by one.
[[nodiscard]] std::optional<RootFamilyIndex> parseRootFamilies(const QString &text);

} // namespace lectorio
