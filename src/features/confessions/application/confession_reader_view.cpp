/*
 * Turns a confession document and the reader's state into plain values to display, keeping no
 * state between calls. confessionReaderDerive picks the current chapter, the sections to list and
 * the section to focus; confessionReaderSummary words a heading from the same kind of state,
 * passed in piece by piece. The label functions build on one another: confessionAnchorLabel starts
 * from the short label and adds the section's title, its chapter's title or an incipit of its
 * text. The derived view holds copies, so it does not depend on the document staying alive.
 */
#include "features/confessions/application/confession_reader_view.h"

#include "features/confessions/application/confession_traditions.h"

#include <QRegularExpression>

namespace lectorio {
namespace {

// Goes by the number field and not by list position, so gaps in the numbering do no harm; of two
// chapters with the same number the first wins. The pointer leads into document.chapters and is
// null when no chapter bears the number.
const ConfessionChapter *readerChapterNumbered(const ConfessionDocument &document, int number)
{
    for (const ConfessionChapter &chapter : document.chapters)
        if (chapter.number == number)
            return &chapter;
    return nullptr;
}

} // namespace

ConfessionReaderView confessionReaderDerive(const std::optional<QString> &selectedId, const ConfessionDocument &document,
                                            const QString &query, std::optional<int> chapterFilter)
{
    ConfessionReaderView view;
    // An id for which the document returns null counts as no selection in everything below.
    const ConfessionSection *selected = selectedId ? document.sectionById(*selectedId) : nullptr;
    // An explicit filter outranks the selection: filter 3 with a section of chapter 5 selected
    // shows chapter 3, while the focus still goes to the selected section.
    std::optional<int> number = chapterFilter;
    if (!number && selected)
        number = selected->chapter;
    // Zero means all chapters whether it came from the filter or from the selected section's own
    // chapter number.
    view.continuous = !number || *number == 0;
    if (!document.chapters.isEmpty()) {
        // The first chapter stands in both for continuous reading and for a number that matches
        // nothing. With chapters 1 to 5, a filter of 9 gives chapter 1 while continuous stays
        // false.
        const ConfessionChapter *chapter = view.continuous ? nullptr : readerChapterNumbered(document, *number);
        view.currentChapter = chapter ? *chapter : document.chapters.first();
    }
    if (!query.isEmpty()) {
        // A query searches the whole document whatever the chapter filter says, yet currentChapter
        // and continuous keep the values set above.
        for (const ConfessionSection &section : document.sections())
            if (section.matchesQuery(query))
                view.visibleSections.push_back(section);
    } else if (view.continuous) {
        view.visibleSections = document.sections();
    } else if (view.currentChapter) {
        view.visibleSections = view.currentChapter->sections;
    }
    // Neither the query nor the filter is consulted here, so the focused section may be missing
    // from visibleSections. Without a selection, a current chapter that has no sections leaves the
    // focus empty.
    if (selected)
        view.focusSection = *selected;
    else if (view.currentChapter && !view.currentChapter->sections.isEmpty())
        view.focusSection = view.currentChapter->sections.first();
    return view;
}

// The cases are tried in order, so a query overrides the continuous headings and the chapter's own
// label and title are the last resort.
ConfessionReaderSummary confessionReaderSummary(int chapterCount, const QString &chapterLabel, const QString &chapterTitle,
                                                int visibleCount, const QString &query, bool continuous, bool sectionCards,
                                                const QString &entryLabel)
{
    if (!query.isEmpty())
        return {QStringLiteral("Search Results"),
                QString::number(visibleCount) + (visibleCount == 1 ? QStringLiteral(" match") : QStringLiteral(" matches"))};
    if (continuous && sectionCards) {
        // The singular drops a final "s" and the heading raises the first letter: "questions"
        // gives "Questions" over "1 question" or "12 questions".
        const QString one = entryLabel.endsWith(QLatin1Char('s')) ? entryLabel.chopped(1) : entryLabel;
        return {entryLabel.left(1).toUpper() + entryLabel.mid(1),
                QString::number(visibleCount) + QLatin1Char(' ') + (visibleCount == 1 ? one : entryLabel)};
    }
    if (continuous)
        return {QStringLiteral("Full Text"),
                QString::number(chapterCount) + (chapterCount == 1 ? QStringLiteral(" chapter") : QStringLiteral(" chapters"))};
    return {chapterLabel, chapterTitle};
}

QList<ConfessionDocument> confessionRelatedDocuments(const QList<ConfessionDocument> &all,
                                                     const ConfessionDocument &document)
{
    QList<ConfessionDocument> sharing;
    QList<ConfessionDocument> others;
    for (const ConfessionDocument &candidate : all) {
        if (candidate.meta.id == document.meta.id)
            continue;
        // Takes the sharing documents as well, but is read only when none share, so the two lists
        // are never mixed. A single sharing document gives a result of one, not topped up to
        // three.
        others.push_back(candidate);
        if (ConfessionTraditions::share(candidate.meta, document.meta))
            sharing.push_back(candidate);
    }
    // Both operands are lvalues of the same type, so the reference binds to one of the lists
    // without a copy.
    const QList<ConfessionDocument> &chosen = sharing.isEmpty() ? others : sharing;
    return chosen.mid(0, 3);
}

QString confessionSectionCopyText(const ConfessionDocument &document, const ConfessionSection &section)
{
    QString heading = section.label;
    if (!section.title.isEmpty())
        heading += QStringLiteral(" — ") + section.title;
    return document.meta.title + QLatin1Char('\n') + heading + QStringLiteral("\n\n") + section.text;
}

QString confessionEntryLabel(const ConfessionDocument &document)
{
    return document.meta.kind == QLatin1String("catechism") ? QStringLiteral("questions") : QStringLiteral("sections");
}

QString confessionSearchHint(const ConfessionDocument &document)
{
    if (document.meta.kind == QLatin1String("catechism"))
        return QStringLiteral("Search ") + document.meta.abbreviation + QStringLiteral(" by question, answer, or number");
    return QStringLiteral("Search ") + document.meta.abbreviation + QStringLiteral(" by section, text, or proof");
}

std::optional<QString> confessionSpellingNote(const ConfessionDocument &document)
{
    // Said over the text only: without it there is no spelling to read.
    if (document.meta.id == QLatin1String("scots-confession") && document.hasText())
        return QStringLiteral("Original 1560 Middle Scots spelling — preserved, not modernized.");
    return std::nullopt;
}

QString confessionShortLabel(const ConfessionDocument &document, const ConfessionSection &section)
{
    const QString label = section.label.trimmed();
    const QString abbreviation = document.meta.abbreviation.trimmed();
    static const QStringList upperCased{QStringLiteral("WCF"), QStringLiteral("WSC"), QStringLiteral("WLC"),
                                        QStringLiteral("Scots")};
    // These labels stay whole and go to capitals, so the prefix removal below is not reached for
    // them. The comparison is case-sensitive.
    if (upperCased.contains(abbreviation))
        return label.toUpper();
    // The added space keeps the abbreviation from matching the start of a longer word: with "ABC",
    // the label "ABC 21" becomes "21" but "ABCD 21" is left alone.
    if (!abbreviation.isEmpty() && label.startsWith(abbreviation + QLatin1Char(' ')))
        return label.mid(abbreviation.size() + 1).trimmed();
    return label;
}

QString confessionChapterTitleFor(const ConfessionDocument &document, const ConfessionSection &section)
{
    if (document.chapters.isEmpty())
        return {};
    const ConfessionChapter *chapter = readerChapterNumbered(document, section.chapter);
    return chapter ? chapter->title : document.chapters.first().title;
}

QString confessionSectionIncipit(const QString &text)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    // Collapsed before measuring, so line breaks and indentation do not use up the length.
    const QString collapsed = text.trimmed().replace(spaces, QStringLiteral(" "));
    if (collapsed.size() < 53)
        return collapsed;
    QString cut = collapsed.left(52);
    const qsizetype lastSpace = cut.lastIndexOf(QLatin1Char(' '));
    // A last space at index 35 to 51 ends the cut on a whole word: at 48, 48 characters and the
    // ellipsis remain. An earlier space would leave too little, so the word is split at 52
    // instead.
    if (lastSpace > 34)
        cut = cut.left(lastSpace);
    return cut.trimmed() + QStringLiteral("…");
}

QString confessionAnchorLabel(const ConfessionDocument &document, const ConfessionSection &section, bool modern,
                              bool showChapterTitle)
{
    const QString shortLabel = confessionShortLabel(document, section);
    QString title = section.title;
    if (title.isEmpty())
        title = showChapterTitle ? confessionChapterTitleFor(document, section) : QString();
    // The modern flag matters only in this last resort; a section with a title of its own gets the
    // same label either way.
    if (title.isEmpty())
        title = confessionSectionIncipit(section.bodyText(modern));
    if (!title.isEmpty())
        return shortLabel.isEmpty() ? title : shortLabel + QStringLiteral(" · ") + title;
    return shortLabel.isEmpty() ? section.label : shortLabel;
}

} // namespace lectorio
