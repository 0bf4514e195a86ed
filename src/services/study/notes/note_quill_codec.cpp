/*
 * Converts a note between its stored content and the array of insert operations that the rich-text
 * editor works on. Reading decodes the content into blocks and turns them into operations. Writing
 * walks the operations, gathers neighbouring text into one block and places embeds between those
 * blocks in document order. Both directions share the two embed keys and the payload functions at
 * the end, so a change on one side must be matched on the other.
 */
#include "services/study/notes/note_quill_codec.h"

namespace lectorio {
namespace {

constexpr const char *kNoteEmbedKey = "note_embed";
constexpr const char *kNoteUnreadableKey = "note_unreadable";

// The payload goes in as a JSON string, not as a nested object: {"insert": {"note_embed":
// "{...}"}}. The reading side expects a string there.
Json embedInsert(const char *key, const QString &payload)
{
    Json value = Json::object();
    value[key] = payload;
    return Json{{"insert", std::move(value)}};
}

Json textInsert(const QString &text) { return Json{{"insert", text}}; }

// An embed at the end has an object as its insert, so it gets a newline after it, just as an empty
// array does.
void ensureTrailingNewline(Json &ops)
{
    if (!ops.empty()) {
        const Json &last = ops.back();
        const auto insert = last.find("insert");
        if (insert != last.end() && insert->is_string() && insert->get_ref<const std::string &>().ends_with('\n'))
            return;
    }
    ops.push_back(textInsert(QStringLiteral("\n")));
}

// Consumes the block. Formatted operations win over the plain text, and a text block with neither
// adds nothing.
void appendBlock(Json &ops, NoteBlock &&block)
{
    if (block.unreadable) {
        ops.push_back(embedInsert(kNoteUnreadableKey, json::dump(*block.unreadable)));
        return;
    }
    if (block.isEmbed) {
        ops.push_back(embedInsert(kNoteEmbedKey, encodeNoteEmbed(block)));
        return;
    }
    if (block.ops.is_array() && !block.ops.empty()) {
        for (Json &op : block.ops)
            if (op.is_object())
                ops.push_back(std::move(op));
        return;
    }
    if (!block.text.isEmpty())
        ops.push_back(textInsert(block.text));
}

bool isTextBlock(const NoteBlock &block) { return !block.unreadable && !block.isEmbed; }

// A plain block (as the one-note-per-passage fold writes them) is a line of
// its own: without a newline the next text block would run into it.
bool isOpenPlainLine(const NoteBlock &block)
{
    return isTextBlock(block) && (!block.ops.is_array() || block.ops.empty()) && !block.text.isEmpty()
        && !block.text.endsWith(QLatin1Char('\n'));
}

// The run of text operations between two embeds, closed into one text block.
class TextRun {
public:
    void add(const Json &op, const std::string &text)
    {
        _ops.push_back(op);
        _text += text;
    }

    void flushInto(QList<NoteBlock> &blocks)
    {
        // Two embeds in a row get no empty text block between them.
        if (_ops.empty())
            return;
        // The block carries the run twice: as plain text and as the operations that hold its
        // formatting.
        NoteBlock block = NoteBlock::textBlock(QString::fromStdString(_text));
        block.ops = std::move(_ops);
        blocks.push_back(std::move(block));
        // The old array was moved away; a fresh one lets the same run collect the text after the
        // next embed.
        _ops = Json::array();
        _text.clear();
    }

private:
    Json _ops = Json::array();
    std::string _text;
};

// A kept block comes back only as the object it was stored as.
std::optional<NoteBlock> unreadableFromPayload(const Json &payload)
{
    if (!payload.is_string())
        return std::nullopt;
    try {
        // Reverses the dump made in appendBlock, so the block's original JSON returns to the note.
        Json raw = json::parse(json::toQString(payload));
        if (raw.is_object())
            return NoteBlock::unreadableBlock(std::move(raw));
    } catch (const JsonError &) {
    }
    return std::nullopt;
}

} // namespace

Json quillDocumentFromContent(const QString &content)
{
    Json ops = Json::array();
    if (!content.trimmed().isEmpty()) {
        QList<NoteBlock> blocks = NoteDocument::decode(content).blocks;
        for (qsizetype i = 0; i < blocks.size(); ++i) {
            // Must be worked out before appendBlock moves the block's contents away. Plain blocks
            // "a" and "b" give the inserts "a", newline, "b" and the closing newline; a plain
            // block before an embed gets no newline here.
            const bool endsLine = i + 1 < blocks.size() && isOpenPlainLine(blocks.at(i)) && isTextBlock(blocks.at(i + 1));
            appendBlock(ops, std::move(blocks[i]));
            if (endsLine)
                ops.push_back(textInsert(QStringLiteral("\n")));
        }
    }
    ensureTrailingNewline(ops);
    return ops;
}

const Json *quillInsertOf(const Json &op)
{
    if (!op.is_object())
        return nullptr;
    const auto insert = op.find("insert");
    return insert == op.end() ? nullptr : &*insert;
}

QString contentFromQuillDocument(const Json &delta)
{
    NoteDocument document;
    TextRun run;
    if (delta.is_array()) {
        for (const Json &op : delta) {
            const Json *insert = quillInsertOf(op);
            if (!insert)
                continue;
            if (insert->is_string()) {
                run.add(op, insert->get_ref<const std::string &>());
                continue;
            }
            if (!insert->is_object())
                continue;
            if (const auto embed = insert->find(kNoteEmbedKey); embed != insert->end()) {
                // The text before the embed is closed first, otherwise it would end up behind the
                // embed.
                run.flushInto(document.blocks);
                // A payload that is not a string still yields an embed with empty fields, so the
                // block keeps its place in the note.
                document.blocks.push_back(
                    decodeNoteEmbed(embed->is_string() ? json::toQString(*embed) : QStringLiteral("{}")));
            } else if (const auto kept = insert->find(kNoteUnreadableKey); kept != insert->end()) {
                // The run is flushed only once the payload has proved usable; a dropped insert
                // does not split the text around it.
                if (auto block = unreadableFromPayload(*kept)) {
                    run.flushInto(document.blocks);
                    document.blocks.push_back(std::move(*block));
                }
            }
            // Embeds of other kinds have no stored form and are dropped.
        }
    }
    // Text after the last embed, or a whole note without embeds, is still in the run here.
    run.flushInto(document.blocks);
    return document.isEmpty() ? QString() : document.encode();
}

QString encodeNoteEmbed(const NoteBlock &block)
{
    Json out = Json::object();
    out["source"] = noteEmbedSourceName(block.source);
    out["ref"] = block.ref.is_object() ? block.ref : Json::object();
    out["label"] = block.label;
    out["snapshot"] = block.snapshot;
    return json::dump(out);
}

NoteBlock decodeNoteEmbed(const QString &payload)
{
    Json parsed = Json::object();
    try {
        parsed = json::parse(payload);
    } catch (const JsonError &) {
    }
    // Valid JSON of another kind, such as "[1]", is treated like a payload that does not parse.
    if (!parsed.is_object())
        parsed = Json::object();
    NoteBlock block;
    block.isEmbed = true;
    const auto source = parsed.find("source");
    if (source != parsed.end() && source->is_string()) {
        const QString name = json::toQString(*source);
        // Matches the names encodeNoteEmbed writes. The bound relies on analysis being the last
        // enumerator: one added after it would not be recognised. An unknown name leaves the
        // block's default source.
        for (int index = 0; index <= int(NoteEmbedSource::analysis); ++index)
            if (noteEmbedSourceName(NoteEmbedSource(index)) == name)
                block.source = NoteEmbedSource(index);
    }
    const auto ref = parsed.find("ref");
    if (ref != parsed.end() && ref->is_object())
        block.ref = *ref;
    const auto text = [&parsed](const char *key) {
        const auto it = parsed.find(key);
        return it != parsed.end() && it->is_string() ? json::toQString(*it) : QString();
    };
    block.label = text("label");
    block.snapshot = text("snapshot");
    return block;
}

} // namespace lectorio
