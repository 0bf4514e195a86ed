/*
 * Converts note bodies between the stored string and a list of blocks. decode tests from the
 * outside in: leading brace, nesting depth, JSON syntax, version, then the block list. A string
 * that fails one of these becomes a document holding it whole, while a single refused element
 * becomes an unreadable block and leaves its neighbours readable. encode writes the versioned
 * form, except that a note kept whole for its depth goes back as its original string.
 */
#include "services/study/notes/note_document.h"

#include <array>

namespace lectorio {
namespace {

// These names are the stored format, and both directions read this table. Changing one would make
// notes saved under the old name read as bible, the fallback for unknown names.
const std::array<std::pair<NoteEmbedSource, const char *>, 7> kNoteSourceNames{{
    {NoteEmbedSource::bible, "bible"},
    {NoteEmbedSource::hymn, "hymn"},
    {NoteEmbedSource::letter, "letter"},
    {NoteEmbedSource::commentary, "commentary"},
    {NoteEmbedSource::lexicon, "lexicon"},
    {NoteEmbedSource::image, "image"},
    {NoteEmbedSource::analysis, "analysis"},
}};

NoteEmbedSource sourceFromName(const std::string &name)
{
    for (const auto &[source, text] : kNoteSourceNames)
        if (name == text)
            return source;
    return NoteEmbedSource::bible;
}

// A string field, empty when absent or null; any other type is refused.
QString optionalText(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return {};
    if (!it->is_string())
        throw JsonError(QStringLiteral("note block: \"%1\" is not a string").arg(QLatin1String(key)));
    return json::toQString(*it);
}

// An array or object field, empty when absent or null.
Json optionalOf(const Json &object, const char *key, bool wantArray)
{
    const auto it = object.find(key);
    // The empty value has the container type asked for, so a block read without the field equals
    // one built with the defaults of NoteBlock.
    if (it == object.end() || it->is_null())
        return wantArray ? Json::array() : Json::object();
    if (wantArray ? !it->is_array() : !it->is_object())
        throw JsonError(QStringLiteral("note block: \"%1\" has the wrong type").arg(QLatin1String(key)));
    return *it;
}

NoteDocument plainText(const QString &content) { return NoteDocument{{NoteBlock::textBlock(content)}}; }

// A note too deeply nested to read is kept as its whole stored text in one
// refused block of this type, shown as unreadable and written back unchanged.
constexpr const char *kKeptTextType = "unreadable";

// The type is tested for being a string first, since get_ref throws on a value of another kind.
bool isKeptText(const Json &block)
{
    const auto type = block.find("type");
    return type != block.end() && type->is_string() && type->get_ref<const std::string &>() == kKeptTextType;
}

// Takes the content untrimmed, so that encode can return exactly the string that was stored.
NoteDocument keptWhole(const QString &content)
{
    Json kept = Json::object();
    kept["type"] = kKeptTextType;
    kept["text"] = content;
    return NoteDocument{{NoteBlock::unreadableBlock(std::move(kept))}};
}

// The stored text of a document that is only a kept unreadable note (and
// the blank line an editor ends every document with).
std::optional<QString> keptWholeText(const QList<NoteBlock> &blocks)
{
    const NoteBlock *keptBlock = nullptr;
    for (const NoteBlock &block : blocks) {
        // One kept block with nothing but blank text blocks around it qualifies. A second kept
        // block falls into the branch below, as does any embed or typed text; encode then writes
        // the versioned form with the kept block as one element, and nothing is lost.
        if (block.unreadable && isKeptText(*block.unreadable) && !keptBlock)
            keptBlock = &block;
        else if (block.unreadable || block.isEmbed || !block.text.trimmed().isEmpty())
            return std::nullopt;
    }
    if (!keptBlock)
        return std::nullopt;
    const auto text = keptBlock->unreadable->find("text");
    if (text == keptBlock->unreadable->end() || !text->is_string())
        return std::nullopt;
    return json::toQString(*text);
}

} // namespace

QString noteEmbedSourceName(NoteEmbedSource source)
{
    for (const auto &[candidate, text] : kNoteSourceNames)
        if (candidate == source)
            return QString::fromLatin1(text);
    // Each enumerator has a row in the table, so only a value outside the enum gets here.
    return QStringLiteral("bible");
}

NoteBlock NoteBlock::textBlock(const QString &text)
{
    NoteBlock block;
    block.text = text;
    return block;
}

NoteBlock NoteBlock::unreadableBlock(Json raw)
{
    NoteBlock block;
    block.unreadable = std::move(raw);
    return block;
}

NoteBlock NoteBlock::fromJson(const Json &json)
{
    // A kept block can be an element of a stored list, once text was typed beside it. Refusing it
    // here makes decode store it as an unreadable block again; without this it would pass as an
    // ordinary text block, because its type is not "embed".
    if (isKeptText(json))
        throw JsonError(QStringLiteral("note block: kept unreadable text"));
    NoteBlock block;
    const auto type = json.find("type");
    // Any type other than "embed", or none at all, is read as text below.
    if (type != json.end() && type->is_string() && type->get_ref<const std::string &>() == "embed") {
        block.isEmbed = true;
        const auto source = json.find("source");
        if (source != json.end() && !source->is_null()) {
            if (!source->is_string())
                throw JsonError(QStringLiteral("note block: \"source\" is not a string"));
            block.source = sourceFromName(source->get_ref<const std::string &>());
        }
        block.ref = optionalOf(json, "ref", false);
        block.label = optionalText(json, "label");
        block.snapshot = optionalText(json, "snapshot");
        return block;
    }
    block.text = optionalText(json, "text");
    block.ops = optionalOf(json, "ops", true);
    return block;
}

Json NoteBlock::toJson() const
{
    // The stored JSON goes out untouched; the block's other fields hold only defaults and must not
    // be written in its place.
    if (unreadable)
        return *unreadable;
    Json out = Json::object();
    if (isEmbed) {
        out["type"] = "embed";
        out["source"] = noteEmbedSourceName(source);
        out["ref"] = ref;
        out["label"] = label;
        out["snapshot"] = snapshot;
        return out;
    }
    out["type"] = "text";
    out["text"] = text;
    // Left out when empty, and fromJson reads the absence back as an empty array, so the round
    // trip gives an equal block.
    if (!ops.empty())
        out["ops"] = ops;
    return out;
}

QString NoteDocument::encode() const
{
    if (const auto kept = keptWholeText(blocks))
        return *kept;
    Json out = Json::object();
    out["v"] = 1;
    Json array = Json::array();
    for (const NoteBlock &block : blocks)
        array.push_back(block.toJson());
    out["blocks"] = std::move(array);
    return json::dump(out);
}

NoteDocument NoteDocument::decode(const QString &content)
{
    // Trimmed only for the tests and the parse. The fallbacks pass the content itself, so blanks
    // around a plain note survive.
    const QString trimmed = content.trimmed();
    if (!trimmed.startsWith(QLatin1Char('{')))
        return plainText(content);
    const QByteArray utf8 = trimmed.toUtf8();
    // Tested before the parser sees the text. This refusal alone does not end as plain text: a
    // plain block would be wrapped in a new document on the next save, while a kept one encodes to
    // the same string.
    if (!json::depthWithin(utf8))
        return keptWhole(content);
    Json parsed;
    try {
        parsed = json::parse(utf8);
    } catch (const std::exception &) {
        return plainText(content);
    }
    const auto version = parsed.is_object() ? parsed.find("v") : parsed.end();
    // The object test comes first, so the iterator is looked at only when it came from find.
    // Numbers compare by value, so a version of 1.0 passes as well.
    if (!parsed.is_object() || version == parsed.end() || !version->is_number() || *version != 1)
        return plainText(content);
    const auto stored = parsed.find("blocks");
    if (stored == parsed.end() || !stored->is_array())
        return plainText(content);
    NoteDocument document;
    for (const Json &element : *stored) {
        if (!element.is_object())
            continue;
        // Caught for each element, so one bad field costs only its own block, whose JSON is kept
        // for toJson to write back.
        try {
            document.blocks.push_back(NoteBlock::fromJson(element));
        } catch (const std::exception &) {
            document.blocks.push_back(NoteBlock::unreadableBlock(element));
        }
    }
    if (document.blocks.isEmpty())
        return plainText(content);
    return document;
}

bool NoteDocument::isEmpty() const
{
    for (const NoteBlock &block : blocks)
        if (block.unreadable || block.isEmbed || !block.text.trimmed().isEmpty())
            return false;
    return true;
}

} // namespace lectorio
