#pragma once

// The study as a document of sections: passages (reference and text), the
// user's topics (name, description, the references of their passages), cross-references
// and notes (passage, title, plain text), each section once.

#include "data/bible_study_snapshot.h"
#include "features/export/application/export_selection.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lectorio {

struct ExportStudyEntry {
    QString heading;
    QStringList lines;
};

struct ExportStudySection {
    QString title;
    QList<ExportStudyEntry> entries;
};

// The sections the selection asks for, in its order ("all": every one).
[[nodiscard]] QList<ExportStudySection> exportStudySections(const BibleStudySnapshot &study,
                                                            const ExportSelection &selection);
// The same as plain text, one blank line between entries.
[[nodiscard]] QString exportStudyPlainText(const QList<ExportStudySection> &sections);

inline const QString kExportDocumentTitle = QStringLiteral("Bible Study");

} // namespace lectorio
