#pragma once

// A finished analysis kept in its passage's study note: a readable record
// (heading, summary, one line per dimension) and one embed block holding the
// whole result, from which the note's saved analyses and their maps are read
// back.

#include "features/analysis/application/analysis_orbit_spec.h"
#include "services/study/notes/note_document.h"
#include "models/analysis/topic_verse_weight.h"
#include "models/study/reference_link.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

enum class StoredAnalysisKind { interpretive, reference, synthesis, topic };

[[nodiscard]] QString storedAnalysisKindName(StoredAnalysisKind kind);

struct StoredAnalysis final {
    StoredAnalysisKind kind = StoredAnalysisKind::interpretive;
    QString translation;
    AnalysisPassageInput source;
    QList<AnalysisPassageInput> references;
    Json result = Json::object();
    QString mode; // "deep" or "quick" for a synthesis
    QStringList topicIds; // a topic analysis's topics, by id

    [[nodiscard]] NoteBlock toBlock(const QString &label, const QString &snapshot) const;
    // None for any block that is not an analysis embed of a known kind with
    // objects under "source" and "result", or whose read fields have another type.
    [[nodiscard]] static std::optional<StoredAnalysis> fromBlock(const NoteBlock &block);
    // Every stored analysis of a note body, in block order.
    [[nodiscard]] static QList<StoredAnalysis> inNote(const std::optional<QString> &content);

    // The result as an interpretive weight with senses, else none.
    [[nodiscard]] std::optional<InterpretiveWeight> interpretive() const;
    // The orbit map's description, none when the result cannot be drawn.
    [[nodiscard]] std::optional<AnalysisOrbitSpec> spec() const;
    // What makes two saved analyses one: everything the result depends on.
    // The kind, its passages (each reference in one normal form, dash,
    // abbreviation and spacing aside), the translation they were read in,
    // the depth and the topics by id, so a renamed topic is the same one.
    [[nodiscard]] QString identity() const;
    // The readable record's first line, which the embed closes.
    [[nodiscard]] QString heading() const;

    friend bool operator==(const StoredAnalysis &, const StoredAnalysis &) = default;
};

// "romans 10:9-10" for "Rom 10:9–10": the parsed passage, else the text
// lower-cased with every dash a hyphen and no blanks.
[[nodiscard]] QString normalReference(const QString &ref);

// The analysis embeds of a note's blocks, one per identity: the newest
// (last) of each, in block order. Earlier builds appended a copy per save.
[[nodiscard]] QList<NoteBlock> newestAnalysisBlocks(const QList<NoteBlock> &blocks);

// One compared passage to link to the analysed one when saving.
struct AnalysisSavedReference final {
    QString bookId; // a book id or a book name
    int chapter = 0;
    int verseStart = 0;
    int verseEnd = 0;
    ReferenceType type = ReferenceType::parallel;
    std::optional<QString> note;
};

enum class AnalysisSaveResult { saved, alreadyPresent, failed };

// Whitespace folded, clipped to 240.
[[nodiscard]] QString storedAnalysisSummary(const QString &text);

[[nodiscard]] QList<NoteBlock> referenceAnalysisBlocks(const ReferenceWeight &result, const AnalysisPassageInput &source,
                                                       const AnalysisPassageInput &target, const QString &translation);
[[nodiscard]] QList<NoteBlock> interpretiveAnalysisBlocks(const AnalysisPassageInput &source, const InterpretiveWeight &weight,
                                                          const QString &translation);
[[nodiscard]] QList<NoteBlock> topicAnalysisBlocks(const AnalysisPassageInput &source, const QList<TopicWeightInput> &topics,
                                                   const TopicVerseWeight &result, const QString &translation);
[[nodiscard]] QList<NoteBlock> synthesisAnalysisBlocks(const QString &mode, const QList<AnalysisPassageInput> &references,
                                                       const MultiReferenceWeight &result, const AnalysisPassageInput &source,
                                                       const QString &translation);

// What a block is compared by: an embed by its source and label, text by its plain text.
[[nodiscard]] QString analysisBlockSignature(const NoteBlock &block);
// The candidates a note holding `existing` still lacks: none when all stand
// there in a run, only the embeds when the text record does, else all.
[[nodiscard]] QList<NoteBlock> analysisBlocksToAppend(const QList<NoteBlock> &existing, const QList<NoteBlock> &candidates);

// The note with the candidates' record in the place of every record of the
// same analysis (the newest one's place; appended when there is none, as
// analysisBlocksToAppend decides); none when the note would not change.
[[nodiscard]] std::optional<QList<NoteBlock>> analysisNoteWithRecord(const QList<NoteBlock> &existing,
                                                                     const QList<NoteBlock> &candidates);
// The analysis the candidates' embed records; none when they carry none.
[[nodiscard]] std::optional<StoredAnalysis> analysisRecordOf(const QList<NoteBlock> &candidates);
// The identity of the candidates' embed; empty when they carry none.
[[nodiscard]] QString analysisRecordIdentity(const QList<NoteBlock> &candidates);

// Some link joins a and b, either way, of any type.
[[nodiscard]] bool analysisReferenceAlreadyLinked(const QList<ReferenceLink> &links, const QString &a, const QString &b);

} // namespace lectorio
