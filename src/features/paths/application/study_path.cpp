/*
 * Cuts a catechism or confession into numbered study paths and chooses which documents the paths
 * use. Two catechisms have a fixed outline by question number; any other document gives one path
 * per chapter when it has enough chapters, or else pieces of a few sections. Each path holds at
 * least one section, is numbered by its place in the list from 1, and takes its range label from
 * its first and last sections. The choosing functions accept an id only if the source list has it
 * with the right kind, and otherwise fall back to a fixed id.
 */
#include "features/paths/application/study_path.h"

#include <QRegularExpression>

#include <algorithm>

namespace lectorio {
namespace {

const QString kShorterCatechismId = QStringLiteral("westminster-shorter-catechism");
const QString kLargerCatechismId = QStringLiteral("westminster-larger-catechism");
const QString kDefaultConfessionId = QStringLiteral("westminster-confession");
const QString kCatechismKind = QStringLiteral("catechism");

// Chapters of fewer sections than this many are cut into pieces instead.
constexpr int kChaptersForWholePaths = 12;
constexpr int kPieceSize = 4;

// Finds the number anywhere in the label: "ABC Q. 12" gives 12. Digits too large for an int give
// none instead of 0.
std::optional<int> pathQuestionNumber(const QString &label)
{
    static const QRegularExpression pattern(QStringLiteral("Q\\.\\s*(\\d+)"));
    const QRegularExpressionMatch match = pattern.match(label);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const int number = match.captured(1).toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// Drops a leading code of two to six capitals or digits and the space after it, so "ABC 1.2"
// becomes "1.2".
QString pathShortLabel(const QString &label)
{
    static const QRegularExpression prefix(QStringLiteral("^[A-Z0-9]{2,6}\\s+"));
    QString out = label;
    return out.remove(prefix).trimmed();
}

// Relies on the sections standing in question order, one for each question, because the outline's
// numbers are used as positions.
QList<StudyPath> pathsFromOutline(const QString &setId, const ConfessionDocument &document,
                                  const QList<PathOutlineRow> &outline)
{
    const QList<ConfessionSection> sections = document.sections();
    const qsizetype count = sections.size();
    QList<StudyPath> out;
    qsizetype start = 0;
    for (qsizetype row = 0; row < outline.size(); ++row) {
        // A row's last question, counted from 1, is also the end position, counted from 0 and
        // exclusive: for questions 4 to 6, start is 3, end is 6, and three sections are taken. The
        // last row runs to the end of the document, so no section is left over.
        const qsizetype wanted = row == outline.size() - 1 ? count : qsizetype(outline[row].to);
        const qsizetype end = std::clamp(wanted, start, count);
        // A short document runs out early: with 5 sections, the row for 4 to 6 gets two and the
        // later rows are skipped. Numbering by out.size() leaves no gap.
        if (end <= start)
            continue;
        const QList<ConfessionSection> slice = sections.mid(start, end - start);
        out.append({setId, int(out.size()) + 1, outline[row].title, pathRangeLabel(slice), slice});
        start = end;
    }
    return out;
}

QString firstNonEmpty(const QString &a, const QString &b)
{
    const QString first = a.trimmed();
    return first.isEmpty() ? b.trimmed() : first;
}

// The result points into sources, so it must not outlive that list; an unknown id gives null.
const CatechismSourceOption *sourceById(const QString &id, const QList<CatechismSourceOption> &sources)
{
    for (const CatechismSourceOption &source : sources)
        if (source.id == id)
            return &source;
    return nullptr;
}

bool isPathsCatechism(const QString &id, const QList<CatechismSourceOption> &sources)
{
    const CatechismSourceOption *source = sourceById(id, sources);
    return source && source->kind == kCatechismKind;
}

} // namespace

// Rows must ascend without gaps, since pathsFromOutline() reads only where each one ends and
// starts the next there. No outline sends buildPaths() to the document's chapters.
std::optional<QList<PathOutlineRow>> pathOutlineFor(const QString &documentId)
{
    if (documentId == kShorterCatechismId)
        return QList<PathOutlineRow>{
                {1, 3, QStringLiteral("Man’s Chief End")},
                {4, 6, QStringLiteral("What God Is")},
                {7, 12, QStringLiteral("The Decrees and Creation")},
                {13, 19, QStringLiteral("The Fall")},
                {20, 28, QStringLiteral("Christ the Redeemer")},
                {29, 38, QStringLiteral("Applied by the Spirit")},
                {39, 44, QStringLiteral("The Moral Law")},
                {45, 62, QStringLiteral("Duty Towards God")},
                {63, 81, QStringLiteral("Duty Towards Neighbour")},
                {82, 87, QStringLiteral("Faith and Repentance")},
                {88, 97, QStringLiteral("The Word and Sacraments")},
                {98, 107, QStringLiteral("Prayer")},
        };
    if (documentId == kLargerCatechismId)
        return QList<PathOutlineRow>{
                {1, 5, QStringLiteral("Man’s Chief End and Scripture")},
                {6, 11, QStringLiteral("What God Is")},
                {12, 20, QStringLiteral("The Decrees, Creation and Providence")},
                {21, 29, QStringLiteral("The Fall")},
                {30, 35, QStringLiteral("The Covenant of Grace")},
                {36, 56, QStringLiteral("Christ the Mediator")},
                {57, 90, QStringLiteral("The Benefits of Redemption")},
                {91, 101, QStringLiteral("The Moral Law")},
                {102, 121, QStringLiteral("Duty Towards God")},
                {122, 152, QStringLiteral("Duty Towards Neighbour")},
                {153, 177, QStringLiteral("The Word and Sacraments")},
                {178, 196, QStringLiteral("Prayer")},
        };
    return std::nullopt;
}

QString pathRangeLabel(const QList<ConfessionSection> &sections)
{
    if (sections.isEmpty())
        return {};
    const QString firstLabel = sections.front().label;
    const QString lastLabel = sections.back().label;
    const std::optional<int> first = pathQuestionNumber(firstLabel);
    const std::optional<int> last = pathQuestionNumber(lastLabel);
    // Both ends need a question number: "Q. 4" and "Q. 6" give "Q. 4–6", and a single question
    // gives "Q. 4". If either has none, the shortened labels are joined instead, as in "1.1–1.4".
    if (first && last)
        return *first == *last ? QStringLiteral("Q. %1").arg(*first) : QStringLiteral("Q. %1–%2").arg(*first).arg(*last);
    const QString a = pathShortLabel(firstLabel);
    const QString b = pathShortLabel(lastLabel);
    return a == b ? a : a + QStringLiteral("–") + b;
}

QList<StudyPath> buildPaths(const ConfessionDocument &document)
{
    const QString setId = document.meta.id;
    if (const auto outline = pathOutlineFor(setId))
        return pathsFromOutline(setId, document, *outline);

    // Chapters without sections are left out before counting, as they would make empty paths. The
    // pointers lead into document, which outlasts this call.
    QList<const ConfessionChapter *> chapters;
    for (const ConfessionChapter &chapter : document.chapters)
        if (!chapter.sections.isEmpty())
            chapters.append(&chapter);

    QList<StudyPath> out;
    const auto add = [&](QString title, QList<ConfessionSection> sections) {
        // Worked out first, because the sections are moved into the path on the next line.
        QString range = pathRangeLabel(sections);
        out.append({setId, int(out.size()) + 1, std::move(title), std::move(range), std::move(sections)});
    };
    // This counts chapters, not sections: 12 chapters stay whole, while 11 are cut into pieces.
    if (chapters.size() >= kChaptersForWholePaths) {
        for (const ConfessionChapter *chapter : chapters)
            add(firstNonEmpty(chapter->title, chapter->label), chapter->sections);
        return out;
    }
    for (const ConfessionChapter *chapter : chapters) {
        // Pieces prefer the chapter's label to its title, the reverse of whole chapters.
        const QString base = firstNonEmpty(chapter->label, chapter->title);
        const qsizetype count = chapter->sections.size();
        // Ten sections give pieces of 4, 4 and 2, titled with 1, 2 and 3; a chapter of four or
        // fewer gives one path without a number. A piece never crosses into the next chapter.
        for (qsizetype offset = 0, piece = 1; offset < count; offset += kPieceSize, ++piece) {
            const QString title = count > kPieceSize ? base + QStringLiteral(" · ") + QString::number(piece) : base;
            add(title, chapter->sections.mid(offset, kPieceSize));
        }
    }
    return out;
}

QString pathsDefaultSetId(const std::optional<QString> &storedSetId, const QString &preferredCatechismId,
                          const QList<CatechismSourceOption> &sources)
{
    // A stored id that is unknown or not a catechism is passed over for the preferred one. The
    // final fallback is returned without being looked up in sources.
    if (storedSetId && isPathsCatechism(*storedSetId, sources))
        return *storedSetId;
    if (isPathsCatechism(preferredCatechismId, sources))
        return preferredCatechismId;
    return kShorterCatechismId;
}

QString pathsDefaultSetId(const std::optional<QString> &storedSetId, const QString &preferredCatechismId)
{
    return pathsDefaultSetId(storedSetId, preferredCatechismId, catechismSourceOptions());
}

// Not simply the opposite of isPathsCatechism(): an unknown id is false for both.
bool isPathsCreedOrConfession(const QString &id, const QList<CatechismSourceOption> &sources)
{
    const CatechismSourceOption *source = sourceById(id, sources);
    return source && source->kind != kCatechismKind;
}

QString pathsConfessionDocumentId(const QString &preferredConfessionId, const QList<CatechismSourceOption> &sources)
{
    return isPathsCreedOrConfession(preferredConfessionId, sources) ? preferredConfessionId : kDefaultConfessionId;
}

QString pathsConfessionDocumentId(const QString &preferredConfessionId)
{
    return pathsConfessionDocumentId(preferredConfessionId, catechismSourceOptions());
}

} // namespace lectorio
