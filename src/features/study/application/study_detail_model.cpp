/*
 * Turns stored passages and links into what a study view shows and sends: modes, labels, colours,
 * topic ids and analysis requests. The link functions first pick the end away from the studied
 * passage with farPassageId() and then look it up in the store, so a link whose far passage is not
 * stored drops out of the kept list, the count and the selection. selectedLinkTargets() builds the
 * records that studySynthesisRequest() takes. Nothing is cached here; the functions work from
 * their arguments alone.
 */
#include "features/study/application/study_detail_model.h"

#include "services/study/bible_study_store.h"
#include "services/study/cross_reference_resolver.h"
#include "models/study/verse_note.h"
#include "utils/reference_format.h"

#include <QSet>

namespace lectorio {

namespace {

// A reference without an end verse is a single verse, so its start serves as its end too: 3:16
// gives 16, and 3:16-18 gives 18.
int studyDetailLastVerse(const BibleReference &reference) { return reference.verseEnd.value_or(reference.verseStart); }

QString studyDetailBookId(const BiblePassage &passage)
{
    // A book the resolver does not recognise keeps the name the passage carries, so the request
    // still says which book is meant.
    return resolveCrossRefBookId(passage.reference.book).value_or(passage.reference.book);
}

} // namespace

DiagramMode diagramModeFromQuery(const std::optional<QString> &mode)
{
    if (!mode)
        return DiagramMode::reference;
    const QString &m = *mode;
    if (m == QLatin1String("notes"))
        return DiagramMode::notes;
    if (m == QLatin1String("concept"))
        return DiagramMode::conceptMap;
    if (m == QLatin1String("interpretive"))
        return DiagramMode::interpretive;
    // Two spellings lead to the same mode, so either may appear in a route.
    if (m == QLatin1String("topic-weight") || m == QLatin1String("topics"))
        return DiagramMode::topicWeight;
    if (m == QLatin1String("synthesis"))
        return DiagramMode::synthesis;
    if (m == QLatin1String("connections"))
        return DiagramMode::connections;
    // Unknown text lands here, and so does a different case such as "Notes".
    return DiagramMode::reference;
}

QString diagramModeLabel(DiagramMode mode)
{
    switch (mode) {
    case DiagramMode::reference: return QStringLiteral("Reference");
    case DiagramMode::notes: return QStringLiteral("Notes");
    case DiagramMode::conceptMap: return QStringLiteral("Concept Map");
    case DiagramMode::interpretive: return QStringLiteral("Interpretive Analysis");
    case DiagramMode::topicWeight: return QStringLiteral("Topic Weight");
    case DiagramMode::synthesis: return QStringLiteral("Synthesis");
    // Breaks out to the empty label below. With no default case, a compiler can warn when a mode
    // is added to the enum but not handled here.
    case DiagramMode::connections: break;
    }
    return {};
}

QList<DiagramMode> toolbarDiagramModes()
{
    return {DiagramMode::reference,    DiagramMode::notes,       DiagramMode::conceptMap,
            DiagramMode::interpretive, DiagramMode::topicWeight, DiagramMode::synthesis};
}

const QString &farPassageId(const QString &passageId, const ReferenceLink &link)
{
    // For a link from A to B, A gives B and B gives A. An id that is neither end gives the from
    // end, so callers should pass a passage the link touches. The result refers into `link` and
    // must not outlive it.
    return link.fromPassageId == passageId ? link.toPassageId : link.fromPassageId;
}

const std::optional<QString> &farVerseNoteId(const QString &passageId, const ReferenceLink &link)
{
    // Uses the same test as farPassageId(), so the note and the passage come from the same end of
    // the link.
    return link.fromPassageId == passageId ? link.toVerseNoteId : link.fromVerseNoteId;
}

QList<ReferenceLink> linksWithStoredFarEnd(const QString &passageId, const QList<ReferenceLink> &links,
                                           const BibleStudyStore &store)
{
    QList<ReferenceLink> kept;
    for (const ReferenceLink &link : links)
        if (store.getPassageById(farPassageId(passageId, link)))
            kept.push_back(link);
    return kept;
}

// Applies the test of linksWithStoredFarEnd() without building a list. It counts links, not
// distinct passages: two links to one stored passage add 2.
int connectedReferenceNodeCount(const QString &passageId, const QList<ReferenceLink> &links, const BibleStudyStore &store)
{
    int count = 0;
    for (const ReferenceLink &link : links)
        if (store.getPassageById(farPassageId(passageId, link)))
            ++count;
    return count;
}

QString referenceTargetLabel(const QString &passageId, const ReferenceLink &link, const BibleStudyStore &store)
{
    if (const std::optional<QString> &noteId = farVerseNoteId(passageId, link)) {
        // A note that is not stored, or whose title is blank after trimming, falls through to the
        // passage label.
        if (const std::optional<VerseNote> note = store.getVerseNoteById(*noteId)) {
            const QString title = note->title.trimmed();
            if (!title.isEmpty())
                return title;
        }
    }
    const QString &far = farPassageId(passageId, link);
    if (const std::optional<BiblePassage> passage = store.getPassageById(far))
        return formatReferenceShort(*passage);
    return far;
}

quint32 referenceTypeArgb(ReferenceType type)
{
    QString text = referenceTypeLabel(type).color;
    if (text.isEmpty())
        text = QStringLiteral("#00D4AA");
    // Replacing the hash sign with FF puts a full alpha byte in front: "#00D4AA" becomes
    // "FF00D4AA", which reads as 0xFF00D4AA in base 16.
    text.replace(text.indexOf(QLatin1Char('#')), 1, QStringLiteral("FF"));
    bool ok = false;
    const quint32 value = text.toUInt(&ok, 16);
    // Text that is not a hexadecimal number ends in the same colour as a type without one.
    return ok ? value : 0xFF00D4AAu;
}

QStringList pageTopicIds(const QString &passageId, const QList<ReferenceLink> &links, const BibleStudyStore &store)
{
    QStringList ids;
    // The set answers whether an id was taken, while the list keeps the order of first sight.
    // Topics a, b on the study and b, c on a far passage give a, b, c.
    QSet<QString> seen;
    auto addFrom = [&](const QString &id) {
        const auto found = store.passageTopics().constFind(id);
        // A passage without an entry in the topic map adds nothing.
        if (found == store.passageTopics().constEnd())
            return;
        for (const QString &topicId : *found)
            if (!seen.contains(topicId)) {
                seen.insert(topicId);
                ids.push_back(topicId);
            }
    };
    addFrom(passageId);
    for (const ReferenceLink &link : links)
        addFrom(farPassageId(passageId, link));
    return ids;
}

QList<LinkTarget> selectedLinkTargets(const QString &passageId, const QList<ReferenceLink> &links,
                                      const QList<QString> &selected, const BibleStudyStore &store)
{
    QList<LinkTarget> records;
    for (const ReferenceLink &link : links) {
        // Walking the links rather than the selection means that an id matching no link is ignored
        // and an id selected twice yields one record.
        if (!selected.contains(link.id))
            continue;
        // Each record holds its own copy of the link and the passage, so it does not depend on
        // later changes in the store.
        if (std::optional<BiblePassage> target = store.getPassageById(farPassageId(passageId, link)))
            records.push_back({link, std::move(*target)});
    }
    return records;
}

ReferenceWeightRequest studyPairRequest(const BiblePassage &source, const BiblePassage &target, ReferenceType type,
                                        const QString &translationId)
{
    // The two passages are not interchangeable: the text passed along is the target's.
    return pairAnalysisRequest(type, pairPassageOf(source), pairPassageOf(target), target.text, translationId);
}

MultiReferenceRequest studySynthesisRequest(const BiblePassage &source, const QList<LinkTarget> &records,
                                            const QString &mode, const QString &translationId)
{
    MultiReferenceRequest request{.sourceLabel = formatReference(source),
                                  .sourceBookId = studyDetailBookId(source),
                                  .sourceChapter = source.reference.chapter,
                                  .sourceVerseStart = source.reference.verseStart,
                                  .sourceVerseEnd = studyDetailLastVerse(source.reference),
                                  .translationId = translationId,
                                  .refs = {},
                                  .mode = mode};
    // mid() returns what there is when the list is shorter than the limit. Of eight records the
    // first six are sent and the last two left out, so the order of `records` decides which ones
    // count.
    for (const LinkTarget &record : records.mid(0, kStudyRefSelectionLimit))
        request.refs.push_back({.label = formatReference(record.target),
                                .bookId = studyDetailBookId(record.target),
                                .chapter = record.target.reference.chapter,
                                .verseStart = record.target.reference.verseStart,
                                .verseEnd = studyDetailLastVerse(record.target.reference),
                                .type = record.link.type,
                                .text = QString()});
    return request;
}

} // namespace lectorio
