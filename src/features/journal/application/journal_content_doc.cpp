/*
 * Builds a note from a sermon summary in three stretches: a text block for what comes before the
 * passages, an embed block for each resolved passage, and a text block for what follows.
 * buildJournalContentDoc joins them in that order and encodes the result. The text goes through
 * JournalContentRun, which keeps operations and plain text in step and yields no block when
 * nothing was written.
 */
#include "features/journal/application/journal_content_doc.h"

#include "features/journal/domain/journal_summary.h"
#include "services/study/notes/note_document.h"
#include "services/study/notes/note_ref_resolvers.h"
#include "services/bible/bible_reference_parser.h"

#include <optional>
#include <utility>

namespace lectorio {
namespace {

struct JournalLineFlags {
    bool bold = false;
    bool bullet = false;
};

// One text block being written: Delta operations, each line ending in a
// newline operation of its own, and the block's plain text beside them.
class JournalContentRun final {
public:
    void line(const QString &text, JournalLineFlags flags = {})
    {
        // Blank text writes nothing, not even its newline, so a missing title leaves no empty
        // line.
        if (text.trimmed().isEmpty())
            return;
        Json insert{{"insert", text}};
        if (flags.bold)
            insert["attributes"] = Json{{"bold", true}};
        _ops.push_back(std::move(insert));
        // In a Delta a list belongs to the line, so the bullet attribute sits on the newline while
        // bold sits on the text. A bold "Faith" gives a bold insert, a plain newline, and
        // "Faith\n" in _text.
        Json newline{{"insert", "\n"}};
        if (flags.bullet)
            newline["attributes"] = Json{{"list", "bullet"}};
        _ops.push_back(std::move(newline));
        _text += text + QLatin1Char('\n');
    }

    void blank()
    {
        _ops.push_back(Json{{"insert", "\n"}});
        _text += QLatin1Char('\n');
    }

    [[nodiscard]] std::optional<NoteBlock> toBlock() const
    {
        if (_ops.empty())
            return std::nullopt;
        NoteBlock block = NoteBlock::textBlock(_text);
        // The run's own operations replace the block's, as only they carry the bold and bullet
        // attributes.
        block.ops = _ops;
        return block;
    }

private:
    Json _ops = Json::array();
    QString _text;
};

void appendRun(QList<NoteBlock> &blocks, const JournalContentRun &run)
{
    if (std::optional<NoteBlock> block = run.toBlock())
        blocks.push_back(std::move(*block));
}

JournalContentRun summaryHeadRun(const JournalSummary &summary)
{
    JournalContentRun run;
    run.line(summary.title, {.bold = true});
    if (!summary.summary.isEmpty()) {
        run.line(summary.summary);
        run.blank();
    }
    if (!summary.keyPoints.isEmpty()) {
        run.line(QStringLiteral("Key Points"), {.bold = true});
        for (const QString &point : summary.keyPoints)
            run.line(point, {.bullet = true});
    }
    // The heading closes this run because the embeds are blocks of their own and have to follow
    // it.
    if (!summary.scriptureReferences.isEmpty()) {
        run.blank();
        run.line(QStringLiteral("Scripture"), {.bold = true});
    }
    return run;
}

JournalContentRun summaryTailRun(const JournalSummary &summary)
{
    JournalContentRun run;
    if (!summary.themes.isEmpty()) {
        run.blank();
        run.line(QStringLiteral("Themes: ") + summary.themes.join(QStringLiteral(", ")));
    }
    if (!summary.application.isEmpty()) {
        run.blank();
        run.line(QStringLiteral("Application"), {.bold = true});
        run.line(summary.application);
    }
    return run;
}

} // namespace

// Taken by value: the summary is read again after each wait, when a caller's object might be gone.
QCoro::Task<QString> buildJournalContentDoc(JournalSummary summary)
{
    NoteDocument document;
    appendRun(document.blocks, summaryHeadRun(summary));
    for (const QString &reference : std::as_const(summary.scriptureReferences)) {
        const std::optional<ParsedBibleReference> parsed = BibleReferenceParser::parse(reference);
        if (!parsed)
            continue;
        QCoro::Task<std::optional<NoteBlock>> resolving =
            resolveBibleEmbed(parsed->bookId, parsed->chapter, QStringLiteral("kjv"), parsed->verseStart, parsed->verseEnd);
        // Awaited one at a time, so the embeds keep the summary's order. A reference that doesn't
        // parse or resolve is left out and the rest go on.
        std::optional<NoteBlock> embed = co_await std::move(resolving);
        if (embed)
            document.blocks.push_back(std::move(*embed));
    }
    appendRun(document.blocks, summaryTailRun(summary));
    co_return document.blocks.isEmpty() ? QString() : document.encode();
}

} // namespace lectorio
