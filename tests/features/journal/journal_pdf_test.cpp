// A journal entry's PDF as the poppler tools read it: its pages, page size
// and text; and the first page of a sermon's PDF as a picture.

#include "features/journal/application/journal_content_doc.h"
#include "features/journal/domain/journal_summary.h"
#include "features/journal/presentation/widgets/journal_entry_pdf.h"
#include "journal_test_backend.h"
#include "services/bible/bible_json_service.h"
#include "support/booted_window.h"
#include "support/run_task.h"
#include "support/pdf_tools.h"
#include "support/test_registry.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Returns an empty path when the file cannot be opened or is written only in part, so callers
// check the path before they run a tool on it. The QFile closes on return, which flushes the bytes
// before another process reads them. The folder must outlive the path, as QTemporaryDir deletes
// its files when it goes.
QString writtenPdf(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// pdfinfo pads its columns with spaces; simplified() shrinks each run to one, so "Pages:
// 1" becomes "Pages: 1". Empty when there is no such line.
QString pdfPages(const QString &info)
{
    for (const QString &line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.simplified();
    return {};
}

// The height of the first box pdftotext -bbox gives a word; 0 when it has none.
double wordHeight(const QString &boxes, const QString &word)
{
    // Captures 1 to 4 are the box's left, top, right and bottom edges, and 5 is the word. The
    // height is bottom minus top: 72.0 and 86.4 give 14.4. The word must match as a whole, so
    // "Key" does not find "Keys".
    static const QRegularExpression kWord(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (QRegularExpressionMatchIterator it = kWord.globalMatch(boxes); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(5) == word)
            return match.captured(4).toDouble() - match.captured(2).toDouble();
    }
    return 0;
}

} // namespace

// Each slot writes its PDF into its own temporary folder and checks the written path before it
// asks the tools about it.
class JournalPdfTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aBareEntryIsOneLetterPage()
    {
        QTemporaryDir folder;
        JournalEntry entry = journalEntryAt(QStringLiteral("journal-1"), JournalEntryKind::note, "2025-03-09T12:00:00");
        entry.title = QStringLiteral("Grace & Truth");
        // A transcript of nothing but white space counts as none, so the page must carry no
        // "Transcript" heading.
        entry.transcript = QStringLiteral("   \n  ");
        const QString path = writtenPdf(folder, QStringLiteral("bare.pdf"), runWithin(buildJournalEntryPdf(entry), 20s));
        QVERIFY(!path.isEmpty());
        const QString info = pdfToolOutput(QStringLiteral("pdfinfo"), {path});
        QCOMPARE(pdfPages(info), QStringLiteral("Pages: 1"));
        // US Letter is 8.5 by 11 inches; at 72 points an inch that is 612 by 792. The tool's
        // output is given as the failure message.
        QVERIFY2(info.contains(QStringLiteral("612 x 792 pts")), qPrintable(info));
        const QString text = pdfToolOutput(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        // The ampersand must come out as typed, not as markup such as "&amp;".
        QVERIFY2(text.contains(QStringLiteral("Grace & Truth")), qPrintable(text));
        // This entry has no label, so the line holds just the kind and the date; the sermon
        // further down has its label between the two.
        QVERIFY2(text.contains(QStringLiteral("Note \u00b7 Mar 9, 2025")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Transcript")));
    }

    // A summarised talk's notes: its heading, its "Key Points" and each point
    // stand on lines of their own, not run into the text after them.
    void headingsAndPointsKeepTheirLines()
    {
        // The summary becomes the entry's content through buildJournalContentDoc, so this covers
        // the path from summary to document to PDF. Its title differs from the entry's, so finding
        // "On Ephesians 2:8" shows that the content's own heading was printed.
        JournalSummary summary;
        summary.title = QStringLiteral("On Ephesians 2:8");
        summary.summary = QStringLiteral("This is a sample talk on grace.");
        summary.keyPoints = {QStringLiteral("Turn with me to Ephesians."), QStringLiteral("Grace is a gift.")};
        JournalEntry talk = journalEntryAt(QStringLiteral("journal-3"), JournalEntryKind::youtube, "2025-03-09T12:00:00");
        talk.title = QStringLiteral("Saved by Grace");
        talk.content = runWithin(buildJournalContentDoc(summary), 20s);
        QTemporaryDir folder;
        const QString path = writtenPdf(folder, QStringLiteral("talk.pdf"), runWithin(buildJournalEntryPdf(talk), 20s));
        QVERIFY(!path.isEmpty());
        // contains() on the list compares whole lines, so a heading run into the next paragraph
        // fails even though its words are on the page.
        const QStringList lines =
            pdfToolOutput(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).split(QLatin1Char('\n'));
        // The points keep their bullets.
        for (const QString &line :
             {QStringLiteral("On Ephesians 2:8"), QStringLiteral("This is a sample talk on grace."),
              QStringLiteral("Key Points"), QStringLiteral("\u2022 Turn with me to Ephesians."),
              QStringLiteral("\u2022 Grace is a gift.")})
            QVERIFY2(lines.contains(line), qPrintable(line + QStringLiteral(" is not a line of its own in:\n")
                                                     + lines.join(QLatin1Char('\n'))));
        // The headings stand above the body in a larger face, not the body's.
        const QString boxes =
            pdfToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
        // "Key" stands for the heading "Key Points" and "sample" for the body sentence. A word
        // that is not found measures 0, which the checks above 0 catch before the sizes are
        // compared. With a body of 12 points the heading has to exceed 13.2.
        const double heading = wordHeight(boxes, QStringLiteral("Key"));
        const double body = wordHeight(boxes, QStringLiteral("sample"));
        QVERIFY2(heading > 0 && body > 0 && heading > body * 1.1,
                 qPrintable(QStringLiteral("heading %1, body %2").arg(heading).arg(body)));
        const QString stem = screenShotPath(QStringLiteral("journal-pdf-page-1"));
        // A picture left from an earlier run would let the size check pass even if pdftoppm wrote
        // nothing. A missing file loads as a null image of size 0 by 0, which fails.
        QFile::remove(stem + QStringLiteral(".png"));
        // At 72 dots an inch one point becomes one pixel, so the picture has the page's own size.
        // With -singlefile the output is the stem plus ".png", without a page number, which is the
        // name read back below.
        pdfToolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                                   QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                   QStringLiteral("1"), QStringLiteral("-singlefile"), path, stem});
        QCOMPARE(QImage(stem + QStringLiteral(".png")).size(), QSize(612, 792));
    }

    void aLongSermonRunsOntoMorePages()
    {
        BibleJsonService &bible = BibleJsonService::instance();
        // The translation is loaded before the chapters are asked for.
        runWithin(bible.loadBibleData(QStringLiteral("kjv")), 30s);
        QStringList chapters;
        for (int chapter = 1; chapter <= 8; ++chapter) {
            const QMap<int, QString> verses =
                runWithin(bible.getChapterScripture(QStringLiteral("romans"), chapter, QStringLiteral("kjv")), 30s);
            // QMap returns its values in key order, so the verses join in ascending order.
            chapters.append(QStringList(verses.values()).join(QLatin1Char(' ')));
        }
        // Makes sure that real scripture was loaded; an empty text would otherwise show up only
        // later as too few pages.
        QVERIFY(chapters.first().startsWith(QStringLiteral("Paul, a servant of Jesus Christ")));
        JournalEntry sermon = journalEntryAt(QStringLiteral("journal-2"), JournalEntryKind::youtube, "2025-03-09T12:00:00");
        sermon.title = QStringLiteral("All Things Work Together: Romans 8");
        sermon.label = QStringLiteral("Romans series");
        sermon.transcript = chapters.join(QStringLiteral("\n\n"));
        QTemporaryDir folder;
        const QString path = writtenPdf(folder, QStringLiteral("sermon.pdf"), runWithin(buildJournalEntryPdf(sermon), 20s));
        QVERIFY(!path.isEmpty());
        const QString pages = pdfPages(pdfToolOutput(QStringLiteral("pdfinfo"), {path}));
        // Takes the part after the first space: "Pages: 14" gives 14. An empty line gives 0 and
        // fails too.
        QVERIFY2(pages.section(QLatin1Char(' '), 1).toInt() > 2, qPrintable(pages));
        const QString text = pdfToolOutput(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QVERIFY(text.contains(QStringLiteral("Transcript")));
        QVERIFY(text.contains(QStringLiteral("Video \u00b7 Romans series \u00b7 Mar 9, 2025")));
        // These words are from Romans 8:28, in the last of the eight chapters, so the transcript
        // must run on across the pages and not stop after the first.
        QVERIFY(text.contains(QStringLiteral("work together for good")));

        const QString stem = screenShotPath(QStringLiteral("journal-entry-pdf-page-1-612x792"));
        // Removed first for the same reason as in the test above: only a picture drawn in this run
        // may count.
        QFile::remove(stem + QStringLiteral(".png"));
        pdfToolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                                   QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                   QStringLiteral("1"), QStringLiteral("-singlefile"), path, stem});
        const QImage page(stem + QStringLiteral(".png"));
        QCOMPARE(page.size(), QSize(612, 792));
    }
};

LECTORIO_TEST(JournalPdfTest)
#include "journal_pdf_test.moc"
