#pragma once

// Study paths: a catechism, creed or confession cut into numbered stretches
// that the paths tab walks in order, and the rules that pick which document
// the tab walks.

#include "services/settings/catechism_sources.h"
#include "models/confessions/confession_document.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

struct StudyPath final {
    QString setId;  // the document's id
    int number = 0; // from 1, without gaps
    QString title;
    QString rangeLabel; // "Q. 1–3"
    QList<ConfessionSection> sections;

    // setId + ":" + number: keys the path's progress and its streak step.
    [[nodiscard]] QString id() const { return setId + QLatin1Char(':') + QString::number(number); }
};

struct PathOutlineRow final {
    int from = 0;
    int to = 0; // the last question, 1-based
    QString title;
};

[[nodiscard]] QList<StudyPath> buildPaths(const ConfessionDocument &document);
// The hand-made outline of the two Westminster catechisms; none for any other id.
[[nodiscard]] std::optional<QList<PathOutlineRow>> pathOutlineFor(const QString &documentId);
// "Q. 3", "Q. 1–3", else the short labels of the first and last section.
[[nodiscard]] QString pathRangeLabel(const QList<ConfessionSection> &sections);

// The stored set when it is a catechism, else the preferred one when it is, else the Shorter Catechism.
[[nodiscard]] QString pathsDefaultSetId(const std::optional<QString> &storedSetId, const QString &preferredCatechismId,
                                        const QList<CatechismSourceOption> &sources);
[[nodiscard]] QString pathsDefaultSetId(const std::optional<QString> &storedSetId, const QString &preferredCatechismId);
// The creed or confession whose sections give the confession questions.
[[nodiscard]] QString pathsConfessionDocumentId(const QString &preferredConfessionId,
                                                const QList<CatechismSourceOption> &sources);
[[nodiscard]] QString pathsConfessionDocumentId(const QString &preferredConfessionId);
[[nodiscard]] bool isPathsCreedOrConfession(const QString &id, const QList<CatechismSourceOption> &sources);

} // namespace lectorio
