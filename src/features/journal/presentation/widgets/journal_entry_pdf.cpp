/*
 * Lays a journal entry out as text on Letter pages in memory and offers the bytes to the user
 * through a save dialog. The builder opens a PDF writer over a byte buffer, then feeds title,
 * facts line, notes and transcript in reading order to one flow object. That object holds the
 * vertical position all the blocks share and starts a new page when a line no longer fits.
 * Building and saving sit behind virtual methods, and a single global pointer lets a test swap
 * both.
 */
#include "features/journal/presentation/widgets/journal_entry_pdf.h"

#include "features/journal/application/journal_pdf_text.h"
#include "shared/desktop/user_files.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <stdexcept>

namespace lectorio {

namespace {

// Not owned here: whoever sets it must keep the object alive until the pointer is set back to
// null.
JournalPdfShare *gJournalPdfShareOverride = nullptr;

// The Noto Sans family once its three faces are registered; empty when they cannot be.
QString journalPdfFamily()
{
    // A function-local static runs its initialiser once, so the faces are registered on the first
    // call and the result, even an empty one, is kept for the rest of the run.
    static const QString family = [] {
        QString name;
        for (const char *face : {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "NotoSans-Italic.ttf"}) {
            const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/noto/")
                                                             + QString::fromLatin1(face));
            // One face that fails to load gives up the whole family, and the empty name then makes
            // paragraph() use the default font for all text.
            if (id < 0)
                return QString();
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty())
                name = families.first();
        }
        return name;
    }();
    return family;
}

// The initialisers below name their members, so they must follow this declaration order; members
// left out take the defaults given here.
struct JournalPdfStyle {
    double size;
    bool bold;
    QColor colour;
    // Goes between the lines of one paragraph but not after its last line, where below applies
    // instead.
    double lineSpacing = 0;
    double above = 0;
    double below = 0;
    // A list item's bullet or number, and how far in the item stands.
    QString marker;
    double indent = 0;
};

const QColor kPdfInk(0x1A, 0x1A, 0x1A);
const QColor kPdfMuted(0x6B, 0x6B, 0x6B);
const QColor kPdfAccent(0xB0, 0x7A, 0x2E);

const JournalPdfStyle kPdfBody{.size = 11, .bold = false, .colour = kPdfInk, .lineSpacing = 3, .below = 8};

// Headings replace the body style and paragraphs keep it as it is. The two list kinds leave the
// switch with a marker set and share the indent and the tighter gap after it, so item number 3
// gets the marker "3.", indent 8 and below 4.
JournalPdfStyle journalPdfLineStyle(const JournalPdfLine &line)
{
    JournalPdfStyle style = kPdfBody;
    switch (line.kind) {
    case JournalPdfLine::Kind::heading:
        return {.size = 13, .bold = true, .colour = kPdfAccent, .above = 6, .below = 6};
    case JournalPdfLine::Kind::bullet:
        style.marker = QStringLiteral("\u2022");
        break;
    case JournalPdfLine::Kind::numbered:
        style.marker = QString::number(line.number) + QLatin1Char('.');
        break;
    case JournalPdfLine::Kind::paragraph:
        return style;
    }
    style.indent = 8;
    style.below = 4;
    return style;
}

// One flowing body over as many pages as it needs; sizes are points (72 to the inch).
class JournalPdfFlow final {
public:
    // The page layout must be set on the writer before this runs, since the area is read once.
    // Letter is 612 by 792 points, so margins of 48 and 44 leave 516 by 704. Just the width and
    // height are used, because the painter's origin already lies inside the margins.
    JournalPdfFlow(QPdfWriter &writer, QPainter &painter, QString family)
        : _writer(writer), _painter(painter), _family(std::move(family)),
          _area(writer.pageLayout().paintRect(QPageLayout::Point)), _y(0)
    {
    }

    // Moves down without checking for the page end. If that passes the bottom, the next
    // ensureRoom() turns the page and the gap is dropped.
    void gap(double points) { _y += points; }

    void paragraph(const QString &text, const JournalPdfStyle &style)
    {
        gap(style.above);
        QFont font = _family.isEmpty() ? QFont() : QFont(_family);
        font.setPointSizeF(style.size);
        font.setBold(style.bold);
        // A list item's marker leads its first line; the lines after it hang
        // under the text, clear of the marker.
        const QString leader = style.marker.isEmpty() ? QString() : style.marker + QLatin1Char(' ');
        QString lines = leader + text;
        // A text layout runs a plain line break into the next word: a line
        // break in the text keeps its own line as a forced break.
        lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
        // Measuring against the painter's device makes the line breaks fit the PDF's resolution
        // instead of the screen's.
        QTextLayout layout(lines, font, _painter.device());
        const double hang = leader.isEmpty() ? 0 : QFontMetricsF(font, _painter.device()).horizontalAdvance(leader);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        QList<QTextLine> laid;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // With a leader 10 points wide and an indent of 8, the first line starts at 8 and the
            // later ones at 18. The width shrinks by the same amount, so the right edge stays put.
            const double left = style.indent + (laid.isEmpty() ? 0 : hang);
            line.setLineWidth(_area.width() - left);
            // The height stays 0 here because the vertical place is known only at drawing time,
            // when a page break may come in between.
            line.setPosition(QPointF(left, 0));
            laid.append(line);
        }
        layout.endLayout();
        _painter.setPen(style.colour);
        for (int i = 0; i < laid.size(); ++i) {
            const QTextLine &line = laid.at(i);
            // Checked for each line and not for the whole paragraph, so a long paragraph can run
            // on over several pages.
            ensureRoom(line.height());
            line.draw(&_painter, QPointF(0, _y));
            _y += line.height() + (i + 1 < laid.size() ? style.lineSpacing : 0);
        }
        gap(style.below);
    }

    void rule()
    {
        gap(10);
        ensureRoom(1.2);
        _painter.fillRect(QRectF(0, _y, _area.width(), 1.2), kPdfAccent);
        gap(1.2 + 10);
    }

private:
    // With 704 points of height, a line of 15 at position 690 would end at 705 and so moves to a
    // new page. At position 0 no page is added, as a line taller than the page would otherwise
    // leave a blank one before it.
    void ensureRoom(double height)
    {
        if (_y > 0 && _y + height > _area.height()) {
            if (!_writer.newPage())
                throw std::runtime_error("the PDF page could not be added");
            _y = 0;
        }
    }

    // The flow borrows the writer and the painter, so both must outlive it.
    QPdfWriter &_writer;
    QPainter &_painter;
    QString _family;
    QRectF _area;
    double _y;
};

} // namespace

// Nothing is awaited in here, so the whole document is built in one go. A thrown error reaches the
// caller when it awaits the task.
QCoro::Task<QByteArray> buildJournalEntryPdf(JournalEntry entry)
{
    const QString family = journalPdfFamily();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // At 72 dots to the inch one painter unit equals one point, which lets the flow use point
        // sizes directly as coordinates.
        writer.setResolution(72);
        writer.setTitle(entry.title);
        writer.setCreator(QStringLiteral("Lectorio"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(48, 44, 48, 44),
                                         QPageLayout::Point));
        QPainter painter;
        if (!painter.begin(&writer))
            throw std::runtime_error("the PDF could not be started");
        JournalPdfFlow flow(writer, painter, family);
        flow.paragraph(entry.title, {.size = 20, .bold = true, .colour = kPdfInk});
        flow.gap(4);
        flow.paragraph(journalPdfFactsLine(entry), {.size = 10, .bold = false, .colour = kPdfMuted});
        flow.rule();
        // An entry without content is treated as empty text.
        for (const JournalPdfLine &line : journalPdfLines(entry.content.value_or(QString())))
            flow.paragraph(line.text, journalPdfLineStyle(line));
        // Trimming first means that a transcript of nothing but white space gets no heading
        // either.
        const QString transcript = entry.transcript.value_or(QString()).trimmed();
        if (!transcript.isEmpty()) {
            flow.paragraph(QStringLiteral("Transcript"),
                           {.size = 13, .bold = true, .colour = kPdfAccent, .above = 12, .below = 6});
            for (const QString &paragraph : journalPdfParagraphs(transcript))
                flow.paragraph(paragraph, {.size = 10, .bold = false, .colour = kPdfMuted, .lineSpacing = 3, .below = 8});
        }
        // Ending the painter completes the document in the buffer, so it has to happen before the
        // bytes are checked and returned.
        painter.end();
    }
    if (bytes.isEmpty())
        throw std::runtime_error("the PDF came out empty");
    co_return bytes;
}

QCoro::Task<QByteArray> JournalPdfShare::build(JournalEntry entry)
{
    QCoro::Task<QByteArray> building = buildJournalEntryPdf(std::move(entry));
    co_return co_await std::move(building);
}

// The outcome of the save is not passed on: a caller learns that saving has ended, not whether a
// file was written.
QCoro::Task<> JournalPdfShare::save(QPointer<QWidget> context, QByteArray bytes, QString fileName)
{
    QCoro::Task<UserSaveOutcome> saving = saveUserFile(context,
                                                       {.title = QStringLiteral("Share as PDF"),
                                                        .suggestedName = fileName,
                                                        .nameFilters = {QStringLiteral("PDF (*.pdf)")}},
                                                       std::move(bytes));
    co_await std::move(saving);
}

// The override is looked up on each call, so a change takes effect at the next call, while a
// reference obtained earlier still points to the old object.
JournalPdfShare &JournalPdfShare::current()
{
    static JournalPdfShare system;
    return gJournalPdfShareOverride ? *gJournalPdfShareOverride : system;
}

void JournalPdfShare::setCurrentForTesting(JournalPdfShare *share) { gJournalPdfShareOverride = share; }

} // namespace lectorio
