/*
 * Turns a study snapshot into titled sections of entries, and those sections into plain text. One
 * builder per content key makes a section, and all but the passages builder share an index from
 * passage id to passage for naming references. The sections carry no layout, so the same list also
 * feeds the PDF and image writers.
 */
#include "features/export/application/export_study_text.h"

#include "services/study/notes/note_document_text.h"
#include "utils/reference_format.h"

#include <QHash>

namespace lectorio {

namespace {

// The sections and their order when the selection holds "all". The export screen's chips offer no
// "passages" key, so from there the passages section comes only with "all".
const QString kExportAllKeys[] = {QStringLiteral("passages"), QStringLiteral("topics"), QStringLiteral("references"),
                                  QStringLiteral("notes")};

// A link, topic or note may name a passage that the study does not hold; value() then gives null
// and the raw id becomes the label, so the entry is still exported.
QString exportPassageLabel(const QHash<QString, const BiblePassage *> &passages, const QString &id)
{
    const BiblePassage *passage = passages.value(id);
    return passage ? formatReference(*passage) : id;
}

ExportStudySection exportPassagesSection(const BibleStudySnapshot &study)
{
    ExportStudySection section{.title = QStringLiteral("Passages")};
    for (const BiblePassage &passage : study.passages)
        section.entries << ExportStudyEntry{formatReference(passage), {passage.text.trimmed()}};
    return section;
}

ExportStudySection exportTopicsSection(const BibleStudySnapshot &study,
                                       const QHash<QString, const BiblePassage *> &passages)
{
    ExportStudySection section{.title = QStringLiteral("Topics")};
    // The same filter that the export screen uses for its topic count, so the summary and the
    // exported section agree.
    for (const Topic &topic : usersOwnTopics(study.topics, study.passageTopics)) {
        ExportStudyEntry entry{topic.name, {}};
        if (topic.description && !topic.description->trimmed().isEmpty())
            entry.lines << topic.description->trimmed();
        QStringList references;
        // The map runs from passage id to topic ids, so finding a topic's passages means scanning
        // the whole map for each topic. The references come out in the map's order, not in that of
        // study.passages.
        for (auto it = study.passageTopics.cbegin(); it != study.passageTopics.cend(); ++it)
            if (it.value().contains(topic.id))
                references << exportPassageLabel(passages, it.key());
        if (!references.isEmpty())
            entry.lines << references.join(QStringLiteral(", "));
        section.entries << entry;
    }
    return section;
}

ExportStudySection exportReferencesSection(const BibleStudySnapshot &study,
                                           const QHash<QString, const BiblePassage *> &passages)
{
    ExportStudySection section{.title = QStringLiteral("References")};
    // The heading reads "from → to · type". If neither passage is found, links between ids p1 and
    // p2 read "p1 → p2 · " and the type's label.
    for (const ReferenceLink &link : study.references) {
        ExportStudyEntry entry{exportPassageLabel(passages, link.fromPassageId) + QStringLiteral(" \u2192 ")
                                   + exportPassageLabel(passages, link.toPassageId) + QStringLiteral(" \u00b7 ")
                                   + referenceTypeLabel(link.type).label,
                               {}};
        if (link.note && !link.note->trimmed().isEmpty())
            entry.lines << link.note->trimmed();
        section.entries << entry;
    }
    return section;
}

ExportStudySection exportNotesSection(const BibleStudySnapshot &study,
                                      const QHash<QString, const BiblePassage *> &passages)
{
    ExportStudySection section{.title = QStringLiteral("Notes")};
    for (const StudyNote &note : study.notes) {
        QString heading = exportPassageLabel(passages, note.passageId);
        if (!note.title.trimmed().isEmpty())
            heading += QStringLiteral(" \u2014 ") + note.title.trimmed();
        const QString text = plainTextProjection(note.content).trimmed();
        // A note without text keeps its heading but gets no lines, so no empty paragraph follows
        // it.
        section.entries << ExportStudyEntry{heading, text.isEmpty() ? QStringList() : QStringList{text}};
    }
    return section;
}

} // namespace

QList<ExportStudySection> exportStudySections(const BibleStudySnapshot &study, const ExportSelection &selection)
{
    // Holds pointers into study.passages, so it must not outlive the snapshot or be kept in the
    // result. If two passages share an id, the later one wins.
    QHash<QString, const BiblePassage *> passages;
    for (const BiblePassage &passage : study.passages)
        passages.insert(passage.id, &passage);
    QStringList keys = selection.keys();
    if (selection.holdsAll())
        keys = QStringList(std::begin(kExportAllKeys), std::end(kExportAllKeys));
    QList<ExportStudySection> sections;
    // The keys keep the order in which they were tapped, and a key matching no branch adds no
    // section.
    for (const QString &key : keys) {
        if (key == QLatin1String("passages"))
            sections << exportPassagesSection(study);
        else if (key == QLatin1String("topics"))
            sections << exportTopicsSection(study, passages);
        else if (key == QLatin1String("references"))
            sections << exportReferencesSection(study, passages);
        else if (key == QLatin1String("notes"))
            sections << exportNotesSection(study, passages);
    }
    return sections;
}

QString exportStudyPlainText(const QList<ExportStudySection> &sections)
{
    // Title, section titles and entries are separate blocks with a blank line between them, while
    // an entry's own lines are joined by single breaks. One empty Topics section gives "Bible
    // Study", "TOPICS" and "(none)", each parted by a blank line, then a final line break.
    QStringList blocks{kExportDocumentTitle};
    for (const ExportStudySection &section : sections) {
        blocks << section.title.toUpper();
        if (section.entries.isEmpty())
            blocks << QStringLiteral("(none)");
        for (const ExportStudyEntry &entry : section.entries)
            blocks << (QStringList{entry.heading} + entry.lines).join(QLatin1Char('\n'));
    }
    return blocks.join(QStringLiteral("\n\n")) + QLatin1Char('\n');
}

} // namespace lectorio
