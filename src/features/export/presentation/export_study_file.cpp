/*
 * Writes export sections to a file as UTF-8 text, PDF or PNG, and asks the user where to put it.
 * PDF and PNG are rendered from one shared QTextDocument builder, so their content and styling
 * match. The bytes are produced completely in memory first, so a rendering that yields nothing is
 * reported before the target path is touched.
 */
#include "features/export/presentation/export_study_file.h"

#include "shared/desktop/user_files.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <cmath>

namespace lectorio {

namespace {

// Not owned: whoever sets it must keep the dialog alive until the override is cleared with null.
ExportSaveDialog *gExportSaveDialogOverride = nullptr;

constexpr int kExportImageMargin = 60;

void fillExportDocument(QTextDocument &document, const QList<ExportStudySection> &sections)
{
    QTextCursor cursor(&document);
    QTextBlockFormat plain;
    plain.setBottomMargin(4);
    QTextCharFormat body;
    body.setFontPointSize(11);
    QTextCharFormat heading = body;
    heading.setFontWeight(QFont::Bold);
    QTextCharFormat title = heading;
    title.setFontPointSize(20);
    QTextCharFormat sectionTitle = heading;
    sectionTitle.setFontPointSize(14);
    QTextBlockFormat sectionBlock;
    sectionBlock.setTopMargin(16);
    sectionBlock.setBottomMargin(6);
    QTextBlockFormat entryBlock;
    entryBlock.setTopMargin(8);

    // A new document already has one block, so the title formats that one; insertBlock here would
    // leave an empty paragraph on top.
    cursor.setBlockFormat(plain);
    cursor.insertText(kExportDocumentTitle, title);
    for (const ExportStudySection &section : sections) {
        cursor.insertBlock(sectionBlock);
        cursor.insertText(section.title, sectionTitle);
        if (section.entries.isEmpty()) {
            cursor.insertBlock(plain);
            cursor.insertText(QStringLiteral("(none)"), body);
        }
        for (const ExportStudyEntry &entry : section.entries) {
            cursor.insertBlock(entryBlock);
            cursor.insertText(entry.heading, heading);
            for (const QString &line : entry.lines) {
                cursor.insertBlock(plain);
                // QTextCursor turns line feeds within the text into new blocks, so a passage or
                // note of several lines becomes several paragraphs.
                cursor.insertText(line, body);
            }
        }
    }
}

QByteArray exportPdfBytes(const QList<ExportStudySection> &sections)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setTitle(kExportDocumentTitle);
    writer.setCreator(QStringLiteral("Lectorio"));
    QTextDocument document;
    fillExportDocument(document, sections);
    document.print(&writer);
    buffer.close();
    return bytes;
}

QByteArray exportPngBytes(const QList<ExportStudySection> &sections)
{
    QTextDocument document;
    fillExportDocument(document, sections);
    // The margin and width must be set before the height is read, since both change the line
    // breaks. With 60 px on each side, 1120 of the 1240 px are left for text.
    document.setDocumentMargin(kExportImageMargin);
    document.setTextWidth(kExportImageWidth);
    // Rounded up to keep the last pixel row, and at least 1 because QImage is null at height 0. An
    // image too large to allocate is null as well; save then writes nothing and the empty result
    // is reported by writeExportStudyFile.
    const int height = std::max(1, int(std::ceil(document.size().height())));
    QImage image(kExportImageWidth, height, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the background has to be painted.
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        document.drawContents(&painter);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

QString exportFileNameFor(const QString &format)
{
    // An unknown format falls through to PDF, as it does in writeExportStudyFile and in the
    // dialog's filter. These three choices must change together, or the extension would not match
    // the content.
    const QString extension = format == QLatin1String("image") ? QStringLiteral("png")
                              : format == QLatin1String("text") ? QStringLiteral("txt")
                                                                : QStringLiteral("pdf");
    return QStringLiteral("lectorio-study.") + extension;
}

std::optional<QString> writeExportStudyFile(const QString &path, const QString &format,
                                            const QList<ExportStudySection> &sections)
{
    QByteArray bytes;
    if (format == QLatin1String("text"))
        bytes = exportStudyPlainText(sections).toUtf8();
    else if (format == QLatin1String("image"))
        bytes = exportPngBytes(sections);
    else
        bytes = exportPdfBytes(sections);
    if (bytes.isEmpty())
        return QStringLiteral("The document came out empty.");
    return writeUserFile(path, bytes);
}

QCoro::Task<std::optional<QString>> ExportSaveDialog::choosePath(QPointer<QWidget> context, QString fileName,
                                                                 QString format)
{
    const QString filter = format == QLatin1String("image")  ? QStringLiteral("PNG image (*.png)")
                           : format == QLatin1String("text") ? QStringLiteral("Plain text (*.txt)")
                                                             : QStringLiteral("PDF document (*.pdf)");
    QCoro::Task<std::optional<QString>> asking = askWhereToSave(
        context, {.title = QStringLiteral("Export Study"), .suggestedName = fileName, .nameFilters = {filter}});
    co_return co_await std::move(asking);
}

ExportSaveDialog &ExportSaveDialog::current()
{
    static ExportSaveDialog system;
    // The override is looked up on each call, so setting or clearing it takes effect with the next
    // export.
    return gExportSaveDialogOverride ? *gExportSaveDialogOverride : system;
}

void ExportSaveDialog::setCurrentForTesting(ExportSaveDialog *dialog) { gExportSaveDialogOverride = dialog; }

} // namespace lectorio
