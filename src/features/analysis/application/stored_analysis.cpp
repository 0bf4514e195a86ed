/*
 * Turns a finished analysis into note blocks and reads it back. The four builders make readable
 * text blocks, a heading first, and close them with an embed from toBlock whose payload holds the
 * whole result; fromBlock rebuilds the analysis from that payload, and spec turns it into an orbit
 * map. On saving, analysisNoteWithRecord finds earlier records by identity and puts the new blocks
 * in the newest one's place, or lets analysisBlocksToAppend pick what to add. Finding where a
 * record starts relies on the builders' order: heading, text, embed. The functions keep no state
 * between calls beyond constant regular expressions.
 */
#include "features/analysis/application/stored_analysis.h"

#include "models/analysis/interpretive_sense_colors.h"
#include "services/bible/bible_reference_parser.h"
#include "utils/reference_format.h"

#include <QRegularExpression>

#include <QHash>

#include <algorithm>
#include <array>

namespace lectorio {
namespace {

// storedKindFrom reads a name back by trying these kinds, so a new kind has to be added here too;
// otherwise its blocks can be written but are refused on reading.
constexpr std::array<StoredAnalysisKind, 4> kStoredAnalysisKinds{
    StoredAnalysisKind::interpretive, StoredAnalysisKind::reference, StoredAnalysisKind::synthesis,
    StoredAnalysisKind::topic};

// Compares with the names storedAnalysisKindName writes, so reading and writing share one
// spelling. The match is exact, case included, and an unknown name gives none, which makes
// fromBlock refuse the block.
std::optional<StoredAnalysisKind> storedKindFrom(const Json &value)
{
    if (!value.is_string())
        return std::nullopt;
    const QString name = json::toQString(value);
    for (StoredAnalysisKind kind : kStoredAnalysisKinds)
        if (storedAnalysisKindName(kind) == name)
            return kind;
    return std::nullopt;
}

// A string field read back: absent or null is empty, another type refuses the block.
std::optional<QString> storedStringField(const Json &payload, const char *key)
{
    // toBlock leaves out an empty mode, so an absent key has to read as an empty string for such a
    // block to come back equal. None is kept for a value of the wrong type.
    const auto found = payload.find(key);
    if (found == payload.end() || found->is_null())
        return QString();
    if (!found->is_string())
        return std::nullopt;
    return json::toQString(*found);
}

// With label "Context", percent 40 and note "Same theme" the text is "Context · 40%", a line
// break, then "Same theme". Both lines stay in one block, so the note is compared together with
// its percentage.
QString percentLine(const QString &label, int percent, const QString &note)
{
    QString line = label + QStringLiteral(" · ") + QString::number(percent) + QLatin1Char('%');
    if (!note.isEmpty())
        line += QLatin1Char('\n') + note;
    return line;
}

// Whether the signatures stand as consecutive entries of `existing`.
bool signaturesStandInRun(const QStringList &existing, const QStringList &run)
{
    // An empty run counts as not found, so candidates without text blocks are not taken for a text
    // record that already stands in the note. The size test also ends the search early when the
    // run cannot fit.
    if (run.isEmpty() || run.size() > existing.size())
        return false;
    // With 5 existing entries and a run of 3, the starts tried are 0, 1 and 2; the bound keeps
    // start + i inside the list.
    for (qsizetype start = 0; start + run.size() <= existing.size(); ++start) {
        bool all = true;
        for (qsizetype i = 0; i < run.size() && all; ++i)
            all = existing[start + i] == run[i];
        if (all)
            return true;
    }
    return false;
}

} // namespace

// These names are stored in the notes' payloads and form the first part of an identity. Changing
// one makes fromBlock refuse the blocks already saved under it.
QString storedAnalysisKindName(StoredAnalysisKind kind)
{
    switch (kind) {
    case StoredAnalysisKind::interpretive:
        return QStringLiteral("interpretive");
    case StoredAnalysisKind::reference:
        return QStringLiteral("reference");
    case StoredAnalysisKind::topic:
        return QStringLiteral("topic");
    case StoredAnalysisKind::synthesis:
        break;
    }
    // Synthesis leaves the switch to end here, so the function also returns a name for a value
    // outside the enumerators.
    return QStringLiteral("synthesis");
}

// Writes the payload that fromBlock reads. The record is rebuilt from "kind", "translation",
// "mode", "source", "references", "topicIds" and "result"; the other keys repeat or add details
// that fromBlock does not look at. The label matters beyond display, as analysisBlockSignature
// compares embeds by it.
NoteBlock StoredAnalysis::toBlock(const QString &label, const QString &snapshot) const
{
    Json payload = Json::object();
    payload["kind"] = storedAnalysisKindName(kind);
    payload["v"] = 1;
    payload["translation"] = translation;
    // Book, chapter and verse are optional in the source, and each key is written only when its
    // value is there, so no placeholder gets stored.
    if (source.bookId)
        payload["bookId"] = *source.bookId;
    if (source.chapter)
        payload["chapter"] = *source.chapter;
    if (source.verse) {
        payload["verseStart"] = *source.verse;
        payload["verseEnd"] = *source.verse;
    }
    payload["translationId"] = translation;
    if (!mode.isEmpty())
        payload["mode"] = mode;
    payload["source"] = source.toJson();
    Json list = Json::array();
    for (const AnalysisPassageInput &reference : references)
        list.push_back(reference.toJson());
    payload["references"] = std::move(list);
    if (!topicIds.isEmpty()) {
        Json ids = Json::array();
        for (const QString &id : topicIds)
            ids.push_back(id);
        payload["topicIds"] = std::move(ids);
    }
    payload["result"] = result;

    NoteBlock block;
    block.isEmbed = true;
    block.source = NoteEmbedSource::analysis;
    block.ref = std::move(payload);
    block.label = label;
    block.snapshot = snapshot;
    return block;
}

// Checks the required parts before it builds anything, so a caller gets a whole analysis or none.
// Whether the result can be drawn is not decided here: an object with unusable content still
// passes, and spec or interpretive then gives none.
std::optional<StoredAnalysis> StoredAnalysis::fromBlock(const NoteBlock &block)
{
    if (!block.isEmbed || block.source != NoteEmbedSource::analysis || !block.ref.is_object())
        return std::nullopt;
    const Json &payload = block.ref;
    const auto kindValue = payload.find("kind");
    const auto sourceValue = payload.find("source");
    const auto resultValue = payload.find("result");
    // The comparisons with end() must come first, since the later tests dereference the iterators.
    if (kindValue == payload.end() || sourceValue == payload.end() || resultValue == payload.end()
        || !sourceValue->is_object() || !resultValue->is_object())
        return std::nullopt;
    const std::optional<StoredAnalysisKind> kind = storedKindFrom(*kindValue);
    const std::optional<QString> translation = storedStringField(payload, "translation");
    const std::optional<QString> mode = storedStringField(payload, "mode");
    if (!kind || !translation || !mode)
        return std::nullopt;
    StoredAnalysis stored;
    stored.kind = *kind;
    stored.translation = *translation;
    stored.mode = *mode;
    stored.source = AnalysisPassageInput::fromJson(*sourceValue);
    stored.result = *resultValue;
    const auto referencesValue = payload.find("references");
    // Absent or null references mean an empty list, while another non-array value refuses the
    // whole block. Inside the array, elements that are not objects are skipped, so the list can be
    // shorter than the stored one. The topic ids below follow the same rule with strings.
    if (referencesValue != payload.end() && !referencesValue->is_null()) {
        if (!referencesValue->is_array())
            return std::nullopt;
        for (const Json &element : *referencesValue)
            if (element.is_object())
                stored.references.append(AnalysisPassageInput::fromJson(element));
    }
    const auto topicsValue = payload.find("topicIds");
    if (topicsValue != payload.end() && !topicsValue->is_null()) {
        if (!topicsValue->is_array())
            return std::nullopt;
        for (const Json &element : *topicsValue)
            if (element.is_string())
                stored.topicIds.append(json::toQString(element));
    }
    return stored;
}

// Reduces the blocks to the newest per identity before reading them, so a note holding several
// saves of one analysis yields it once. Absent or blank content returns an empty list without
// being decoded.
QList<StoredAnalysis> StoredAnalysis::inNote(const std::optional<QString> &content)
{
    QList<StoredAnalysis> found;
    if (!content || content->trimmed().isEmpty())
        return found;
    for (const NoteBlock &block : newestAnalysisBlocks(NoteDocument::decode(*content).blocks))
        if (std::optional<StoredAnalysis> stored = fromBlock(block))
            found.append(std::move(*stored));
    return found;
}

// Parsing exceptions end here, so callers handle only a value or none. A weight without senses
// also counts as none, which spec relies on when it draws.
std::optional<InterpretiveWeight> StoredAnalysis::interpretive() const
{
    if (kind != StoredAnalysisKind::interpretive)
        return std::nullopt;
    try {
        InterpretiveWeight weight = InterpretiveWeight::fromJson(result);
        if (weight.senses.isEmpty())
            return std::nullopt;
        return weight;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// Parses the result as the type its kind calls for and hands it to the matching orbit builder. An
// empty list of dimensions or topics gives none, and so does a standard exception from parsing or
// building.
std::optional<AnalysisOrbitSpec> StoredAnalysis::spec() const
{
    try {
        switch (kind) {
        case StoredAnalysisKind::synthesis: {
            const MultiReferenceWeight weight = MultiReferenceWeight::fromJson(result);
            if (weight.dimensions.isEmpty())
                return std::nullopt;
            return synthesisOrbitSpec(references, weight, source);
        }
        case StoredAnalysisKind::reference: {
            const ReferenceWeight weight = ReferenceWeight::fromJson(result);
            // The check on references also guards first() below, which must not be called on an
            // empty list.
            if (weight.dimensions.isEmpty() || references.isEmpty())
                return std::nullopt;
            return referenceOrbitSpec(weight, source, references.first());
        }
        case StoredAnalysisKind::topic: {
            const TopicVerseWeight weight = TopicVerseWeight::fromJson(result);
            if (weight.topics.isEmpty())
                return std::nullopt;
            return topicOrbitSpec(source, weight);
        }
        case StoredAnalysisKind::interpretive:
            break;
        }
        if (const std::optional<InterpretiveWeight> weight = interpretive())
            return interpretiveOrbitSpec(interpretiveSenseColor, source, *weight);
    } catch (const std::exception &) {
    }
    return std::nullopt;
}

// The result and the label stay out of the key, so running the same analysis again with other
// percentages gives the same identity and replaces the earlier record. A quick synthesis and a
// deep one differ by mode and are kept side by side.
QString StoredAnalysis::identity() const
{
    // For a deep synthesis of Rom 10:9–10 in translation "T1" against references normalised to b
    // and a, the key is "synthesis|romans 10:9-10|t1|deep>a+b". An empty mode still leaves its
    // separator.
    QString key = storedAnalysisKindName(kind) + QLatin1Char('|') + normalReference(source.ref) + QLatin1Char('|')
                  + translation.trimmed().toLower() + QLatin1Char('|') + mode.trimmed().toLower();
    // Sorting a copy makes the order in which topics were chosen irrelevant and leaves the stored
    // order as it is.
    QStringList topics = topicIds;
    std::sort(topics.begin(), topics.end());
    if (!topics.isEmpty())
        key += QLatin1Char('#') + topics.join(QLatin1Char(','));
    QStringList compared;
    for (const AnalysisPassageInput &reference : references)
        compared.append(normalReference(reference.ref));
    // A pair is weighed one way; a synthesis's passages are a set.
    if (kind == StoredAnalysisKind::synthesis)
        std::sort(compared.begin(), compared.end());
    if (!compared.isEmpty())
        key += QLatin1Char('>') + compared.join(QLatin1Char('+'));
    return key;
}

// analysisRecordStart looks for this exact text to find where a saved record begins. If the
// wording changes, the heading of an older record is no longer recognised and only its embed is
// replaced, with its text left standing.
QString StoredAnalysis::heading() const
{
    switch (kind) {
    case StoredAnalysisKind::reference:
        return QStringLiteral("Reference weight \u2014 ") + source.ref + QStringLiteral(" \u22EF ") +
               (references.isEmpty() ? QString() : references.first().ref);
    case StoredAnalysisKind::synthesis:
        return QStringLiteral("Multi-reference synthesis \u2014 ") + source.ref;
    case StoredAnalysisKind::topic:
        return QStringLiteral("Topic analysis \u2014 ") + source.ref;
    case StoredAnalysisKind::interpretive:
        break;
    }
    return QStringLiteral("Interpretive weight \u2014 ") + source.ref;
}

// Brings different spellings of a passage to one key for identity. The dashes are replaced first
// because the next step removes blanks only around a colon or a plain hyphen: "Rom 10:9 – 10"
// becomes "Rom 10:9-10" before it is parsed.
QString normalReference(const QString &ref)
{
    static const QRegularExpression dashes(QStringLiteral("[\u2010-\u2015\u2212]"));
    static const QRegularExpression joints(QStringLiteral("\\s*([:-])\\s*"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Anchored at the end, so in "1john3" it finds the chapter 3 and not the leading 1 of the book
    // name.
    static const QRegularExpression chapters(QStringLiteral("[0-9]+(-[0-9]+)?$"));
    const QString written = QString(ref)
                                .replace(dashes, QStringLiteral("-"))
                                .replace(joints, QStringLiteral("\\1"))
                                .replace(blanks, QStringLiteral(" "))
                                .trimmed();
    const QString plain = written.toLower().remove(QLatin1Char(' '));
    const std::optional<ParsedBibleReference> parsed = BibleReferenceParser::parse(written);
    if (!parsed)
        return plain;
    // Without a colon the parser reads verse 1 of the chapter; keep what was written.
    if (!written.contains(QLatin1Char(':')))
        return parsed->bookId + QLatin1Char(' ') + plain.mid(plain.indexOf(chapters));
    QString out = parsed->bookId + QLatin1Char(' ') + QString::number(parsed->chapter) + QLatin1Char(':') +
                  QString::number(parsed->verseStart);
    // A range that ends on its first verse is written as a single verse, so both spellings give
    // one key.
    if (parsed->verseEnd > parsed->verseStart)
        out += QLatin1Char('-') + QString::number(parsed->verseEnd);
    return out;
}

// Two passes are needed because the newest copy is known only after the last block has been seen.
// Blocks that fromBlock refuses are left out of the list.
QList<NoteBlock> newestAnalysisBlocks(const QList<NoteBlock> &blocks)
{
    QHash<QString, qsizetype> newest;
    QList<std::pair<qsizetype, QString>> found;
    for (qsizetype i = 0; i < blocks.size(); ++i)
        if (const std::optional<StoredAnalysis> stored = StoredAnalysis::fromBlock(blocks[i])) {
            const QString identity = stored->identity();
            // insert overwrites, so the last index wins. For identities A, B, A at 0, 1, 2 the
            // hash ends with A at 2 and B at 1, and blocks 1 and 2 are kept, in that order.
            newest.insert(identity, i);
            found.append({i, identity});
        }
    QList<NoteBlock> kept;
    for (const auto &[index, identity] : found)
        if (newest.value(identity) == index)
            kept.append(blocks[index]);
    return kept;
}

// Blanks are folded before clipping, so line breaks and runs of spaces do not use up the length.
QString storedAnalysisSummary(const QString &text)
{
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    return analysisClip(text.trimmed().replace(whitespace, QStringLiteral(" ")), 240);
}

// The heading must stay first and the embed last, with only text blocks between:
// analysisRecordStart walks back from the embed to the heading and stops at another embed. The
// other three builders keep the same shape.
QList<NoteBlock> referenceAnalysisBlocks(const ReferenceWeight &result, const AnalysisPassageInput &source,
                                         const AnalysisPassageInput &target, const QString &translation)
{
    const StoredAnalysis stored{StoredAnalysisKind::reference, translation, source, {target}, result.toJson(), {}};
    QList<NoteBlock> blocks{NoteBlock::textBlock(stored.heading())};
    if (!result.summary.isEmpty())
        blocks.append(NoteBlock::textBlock(result.summary));
    for (const ReferenceWeightDimension &dimension : result.dimensions)
        blocks.append(NoteBlock::textBlock(percentLine(dimension.label, dimension.percent, dimension.note)));
    blocks.append(stored.toBlock(QStringLiteral("Reference weight · ") + abbreviateReferenceLabel(source.ref)
                                     + QStringLiteral(" \u22EF ") + abbreviateReferenceLabel(target.ref),
                                 storedAnalysisSummary(result.summary)));
    return blocks;
}

QList<NoteBlock> interpretiveAnalysisBlocks(const AnalysisPassageInput &source, const InterpretiveWeight &weight,
                                            const QString &translation)
{
    const StoredAnalysis stored{StoredAnalysisKind::interpretive, translation, source, {}, weight.toJson(), {}};
    QList<NoteBlock> blocks{NoteBlock::textBlock(stored.heading())};
    if (!weight.primaryReading.isEmpty())
        blocks.append(NoteBlock::textBlock(QStringLiteral("Primary reading: ") + weight.primaryReading));
    if (!weight.explanation.isEmpty())
        blocks.append(NoteBlock::textBlock(weight.explanation));
    for (const SenseRow &row : weight.shownRows())
        blocks.append(NoteBlock::textBlock(percentLine(row.label, row.percent, row.note)));
    // With a primary reading and no explanation this gives "Reading. ", and storedAnalysisSummary
    // trims the trailing blank. Without a primary reading the explanation stands alone, with no
    // leading full stop.
    const QString snapshot = weight.primaryReading.isEmpty()
        ? weight.explanation
        : weight.primaryReading + QStringLiteral(". ") + weight.explanation;
    blocks.append(stored.toBlock(QStringLiteral("Interpretive analysis · ") + source.ref, storedAnalysisSummary(snapshot)));
    return blocks;
}

QList<NoteBlock> topicAnalysisBlocks(const AnalysisPassageInput &source, const QList<TopicWeightInput> &topics,
                                     const TopicVerseWeight &result, const QString &translation)
{
    StoredAnalysis stored{StoredAnalysisKind::topic, translation, source, {}, result.toJson(), {}, {}};
    // A topic without an id (none was kept for it) is known by its name.
    for (const TopicWeightInput &topic : topics)
        stored.topicIds.append(topic.id.isEmpty() ? QStringLiteral("name:") + topic.name.trimmed().toLower() : topic.id);
    QList<NoteBlock> blocks{NoteBlock::textBlock(stored.heading())};
    if (!result.summary.isEmpty())
        blocks.append(NoteBlock::textBlock(result.summary));
    for (const TopicWeight &topic : result.topics) {
        QString line = topic.name + QStringLiteral(" \u00B7 ") + QString::number(topic.share) + QLatin1Char('%');
        if (!topic.note.isEmpty())
            line += QLatin1Char('\n') + topic.note;
        blocks.append(NoteBlock::textBlock(line));
    }
    blocks.append(stored.toBlock(QStringLiteral("Topic analysis \u00B7 ") + source.ref, storedAnalysisSummary(result.summary)));
    return blocks;
}

QList<NoteBlock> synthesisAnalysisBlocks(const QString &mode, const QList<AnalysisPassageInput> &references,
                                         const MultiReferenceWeight &result, const AnalysisPassageInput &source,
                                         const QString &translation)
{
    const StoredAnalysis stored{StoredAnalysisKind::synthesis, translation, source, references, result.toJson(), mode};
    QList<NoteBlock> blocks{NoteBlock::textBlock(stored.heading())};
    if (!result.summary.isEmpty())
        blocks.append(NoteBlock::textBlock(result.summary));
    for (const PerReference &per : result.references) {
        QString line = per.ref + QStringLiteral(" · ") + referenceTypeLabel(referenceTypeFromString(per.type)).label;
        if (!per.summary.isEmpty())
            line += QLatin1Char('\n') + per.summary;
        blocks.append(NoteBlock::textBlock(line));
    }
    // The label counts the passages asked about, not the entries in the result. It names only the
    // source and that number, so two syntheses of one passage with different references can share
    // a label; identity tells them apart.
    const qsizetype count = references.size();
    blocks.append(stored.toBlock(QStringLiteral("Synthesis · ") + abbreviateReferenceLabel(source.ref) + QStringLiteral(" + ")
                                     + QString::number(count) + QStringLiteral(" reference")
                                     + (count == 1 ? QString() : QStringLiteral("s")),
                                 storedAnalysisSummary(result.summary)));
    return blocks;
}

// The leading null character keeps an embed from matching a text block that reads the same. The
// payload is not compared, so two embeds with equal source and label count as one here even when
// their results differ.
QString analysisBlockSignature(const NoteBlock &block)
{
    if (block.isEmbed)
        return QChar(0) + noteEmbedSourceName(block.source) + QLatin1Char(':') + block.label;
    return block.text;
}

// With existing blocks [heading, summary] and candidates [heading, summary, embed], the full run
// is missing but the text run is found, so only the embed is returned. If the text is missing or
// was edited, all candidates come back, the embed included.
QList<NoteBlock> analysisBlocksToAppend(const QList<NoteBlock> &existing, const QList<NoteBlock> &candidates)
{
    if (candidates.isEmpty())
        return {};
    QStringList existingSignatures;
    for (const NoteBlock &block : existing)
        existingSignatures.append(analysisBlockSignature(block));
    QStringList candidateSignatures;
    QStringList textSignatures;
    for (const NoteBlock &block : candidates) {
        candidateSignatures.append(analysisBlockSignature(block));
        if (!block.isEmbed)
            textSignatures.append(analysisBlockSignature(block));
    }
    if (signaturesStandInRun(existingSignatures, candidateSignatures))
        return {};
    if (!signaturesStandInRun(existingSignatures, textSignatures))
        return candidates;
    QList<NoteBlock> missing;
    for (const NoteBlock &block : candidates) {
        if (!block.isEmbed)
            continue;
        const QString signature = analysisBlockSignature(block);
        bool present = false;
        // The embed may stand anywhere in the note, so one that was moved away from its text is
        // not added again.
        for (const NoteBlock &old : existing)
            present = present || (old.isEmbed && analysisBlockSignature(old) == signature);
        if (!present)
            missing.append(block);
    }
    return missing;
}

// Takes the first candidate that reads as a stored analysis. The builders give one embed per
// record, so that is the record's own.
std::optional<StoredAnalysis> analysisRecordOf(const QList<NoteBlock> &candidates)
{
    for (const NoteBlock &block : candidates)
        if (std::optional<StoredAnalysis> stored = StoredAnalysis::fromBlock(block))
            return stored;
    return std::nullopt;
}

// Empty can only mean that no analysis was found, because an identity always starts with its
// kind's name.
QString analysisRecordIdentity(const QList<NoteBlock> &candidates)
{
    const std::optional<StoredAnalysis> stored = analysisRecordOf(candidates);
    return stored ? stored->identity() : QString();
}

namespace {

// Where the record closed by the embed at `embed` starts: its heading when
// only text stands between them, else the embed alone.
qsizetype analysisRecordStart(const QList<NoteBlock> &blocks, qsizetype embed, const QString &heading)
{
    // Walks back to the nearest matching heading and stops at another embed, so two records never
    // overlap. Text standing between heading and embed counts as part of the record and is
    // replaced with it.
    for (qsizetype i = embed - 1; i >= 0 && !blocks[i].isEmbed; --i)
        if (blocks[i].text == heading)
            return i;
    return embed;
}

// The blocks with every saved analysis's record (another analysis's, as none has the
// candidates' identity) blanked out: alike as its text may read, it is not theirs.
QList<NoteBlock> withRecordsBlanked(const QList<NoteBlock> &blocks)
{
    // The blocks are overwritten instead of removed so that the text on either side of a record
    // does not become adjacent and form a run that was never in the note. The blanked embeds also
    // no longer match by label, which matters for syntheses that share one.
    QList<NoteBlock> open = blocks;
    for (qsizetype i = 0; i < blocks.size(); ++i)
        if (const std::optional<StoredAnalysis> stored = StoredAnalysis::fromBlock(blocks[i]))
            for (qsizetype j = analysisRecordStart(blocks, i, stored->heading()); j <= i; ++j)
                open[j] = NoteBlock::textBlock(QString(QChar(0)));
    return open;
}

} // namespace

// Replaces the analysis's records if the note has some, else appends. The list returned is the
// whole new note, not just the added blocks.
std::optional<QList<NoteBlock>> analysisNoteWithRecord(const QList<NoteBlock> &existing,
                                                       const QList<NoteBlock> &candidates)
{
    const QString identity = analysisRecordIdentity(candidates);
    QList<std::pair<qsizetype, qsizetype>> records;
    if (!identity.isEmpty())
        for (qsizetype i = 0; i < existing.size(); ++i)
            if (const std::optional<StoredAnalysis> stored = StoredAnalysis::fromBlock(existing[i]);
                stored && stored->identity() == identity)
                records.append({analysisRecordStart(existing, i, stored->heading()), i});
    if (records.isEmpty()) {
        // Only a text record an earlier build left without its embed is taken as this one.
        const QList<NoteBlock> added =
            analysisBlocksToAppend(identity.isEmpty() ? existing : withRecordsBlanked(existing), candidates);
        if (added.isEmpty())
            return std::nullopt;
        return existing + added;
    }
    QList<NoteBlock> next;
    qsizetype from = 0;
    // With records at 0–2 and 4–6 and the reader's own text at 3, the first round drops 0–2, the
    // second copies block 3 and puts the candidates in place of 4–6. Records are in ascending
    // order and do not overlap, so start - from is never negative.
    for (const auto &[start, end] : records) {
        next.append(existing.mid(from, start - from));
        if (end == records.constLast().second)
            next.append(candidates);
        from = end + 1;
    }
    // Keeps what follows the last record; when that record ends the note, this adds nothing.
    next.append(existing.mid(from));
    if (next == existing)
        return std::nullopt;
    return next;
}

bool analysisReferenceAlreadyLinked(const QList<ReferenceLink> &links, const QString &a, const QString &b)
{
    for (const ReferenceLink &link : links)
        if ((link.fromPassageId == a && link.toPassageId == b) || (link.fromPassageId == b && link.toPassageId == a))
            return true;
    return false;
}

} // namespace lectorio
