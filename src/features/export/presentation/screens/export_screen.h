#pragma once

// "/export": the format (PDF, PNG image, plain text) and the content (all,
// or any of topics, references and notes) of a study export, a summary of
// what the study holds, and "Export Study", which confirms, asks where to
// save and writes the file.

#include "features/export/application/export_selection.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QScrollArea;

namespace lectorio {

class BibleStudyStore;
class ExportContentChip;
class ExportFormatOption;
class ExportSummaryRow;
class Router;

class ExportScreen final : public QWidget {
    Q_OBJECT
public:
    ExportScreen(BibleStudyStore &study, Router &router, QWidget *parent = nullptr);

    [[nodiscard]] const QString &format() const { return _format; }
    [[nodiscard]] const ExportSelection &selection() const { return _selection; }
    void setFormat(const QString &format);
    void toggleContent(const QString &key);
    // The confirmation, then the save dialog and the file; completes once the outcome is shown.
    QCoro::Task<> handleExport();

    [[nodiscard]] ExportFormatOption *formatOption(const QString &format) const { return _formats.value(format); }
    [[nodiscard]] ExportContentChip *contentChip(const QString &key) const { return _chips.value(key); }
    [[nodiscard]] ExportSummaryRow *summaryRow(const QString &label) const { return _summary.value(label); }
    [[nodiscard]] QWidget *exportButton() const { return _exportButton; }

private:
    void _buildExportScreen();
    void _refresh();
    void _refreshCounts();

    QPointer<BibleStudyStore> _study;
    QPointer<Router> _router;
    QString _format = QStringLiteral("pdf");
    ExportSelection _selection;
    QHash<QString, ExportFormatOption *> _formats;
    QHash<QString, ExportContentChip *> _chips;
    QHash<QString, ExportSummaryRow *> _summary;
    QWidget *_exportButton = nullptr;
};

} // namespace lectorio
