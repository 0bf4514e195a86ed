#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

// A Hebrew, Greek or Aramaic edition or witness shown as a row of the
// editions comparison.
struct EditionProfile {
    QString id; // the translation catalogue's id where the edition is readable
    QString title;
    QString abbreviation;
    QString date;
    QString editors;
    QString textType;
    QString scope;
    QString basis;
    QStringList paragraphs;
    QString role;
};

// The fifteen profiles, in the comparison's order.
[[nodiscard]] const QList<EditionProfile> &editionProfiles();

// Exact, case-sensitive id match.
[[nodiscard]] std::optional<EditionProfile> editionProfileFor(const QString &id);

} // namespace lectorio
