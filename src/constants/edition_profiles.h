#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

struct EditionSource;

// A Hebrew, Greek or Aramaic edition or witness shown as a row of the
// editions comparison.
struct EditionProfile {
    QString id; // the translation catalogue's id where the edition is readable
    QString title;
    QString abbreviation;
    QString date;
    QString editors;
    // Its family tag first, then any detail in parentheses.
    QString tradition;
    QString covers;
    QString restsOn;
    // Three paragraphs.
    QStringList history;
    // How its row behaves in the editions matrix.
    QString panelNote;

    // The tradition up to its first " (", or all of it.
    [[nodiscard]] QString familyTag() const;
    // The first source whose editions include this id, or none.
    [[nodiscard]] const EditionSource *source() const;
};

// The fifteen profiles, in the comparison's order.
[[nodiscard]] const QList<EditionProfile> &editionProfiles();

// Exact, case-sensitive id match.
[[nodiscard]] std::optional<EditionProfile> editionProfileFor(const QString &id);

} // namespace lectorio
