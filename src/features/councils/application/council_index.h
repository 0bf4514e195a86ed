#pragma once

// The built-in council index: every council of "councils/index.json" in
// ordinal order, with the derived values the councils views ask of it.

#include "models/councils/council.h"
#include "utils/json.h"

#include <QList>
#include <set>
#include <QString>

#include <optional>

namespace lectorio {

class CouncilIndex final {
public:
    QString title;
    QString subtitle;
    QString source;
    QList<Council> allCouncils; // hidden ones included, ordinal order

    // Read once per process; a failed read is kept as the fallback too.
    [[nodiscard]] static const CouncilIndex &load();
    // The file at the path, or the fallback when it cannot be read.
    [[nodiscard]] static CouncilIndex read(const QString &path);
    // Throws JsonError on a "councils" or a council of the wrong type.
    [[nodiscard]] static CouncilIndex fromJson(const Json &object);
    [[nodiscard]] static CouncilIndex fallback();

    [[nodiscard]] QList<Council> councils() const;
    [[nodiscard]] std::optional<Council> byId(const QString &id) const;
    [[nodiscard]] bool isEmpty() const { return councils().isEmpty(); }
    [[nodiscard]] bool allHidden() const { return isEmpty() && !allCouncils.isEmpty(); }
    [[nodiscard]] std::set<CouncilReceptionStance> stancesPresent() const;
    [[nodiscard]] QString yearRangeLabel() const;
    [[nodiscard]] QString displayTitle() const;
};

// "one" … "seven" for 1 to 7, else empty.
[[nodiscard]] QString councilCountWord(int count);

} // namespace lectorio
