#pragma once

// Writing the study export: plain text (UTF-8), a PDF of A4 pages, or a
// picture of the same document 1240 px wide; and the save dialog that picks
// where it goes.

#include "features/export/application/export_study_text.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// "lectorio-study.pdf", ".png" or ".txt" by format key.
[[nodiscard]] QString exportFileNameFor(const QString &format);
// None when written, else what went wrong.
[[nodiscard]] std::optional<QString> writeExportStudyFile(const QString &path, const QString &format,
                                                          const QList<ExportStudySection> &sections);

inline constexpr int kExportImageWidth = 1240;

class ExportSaveDialog {
public:
    virtual ~ExportSaveDialog() = default;
    // The chosen path; none when cancelled.
    virtual QCoro::Task<std::optional<QString>> choosePath(QPointer<QWidget> context, QString fileName, QString format);

    // The save dialog in the documents folder unless a test set its own (null restores it).
    [[nodiscard]] static ExportSaveDialog &current();
    static void setCurrentForTesting(ExportSaveDialog *dialog);
};

} // namespace lectorio
