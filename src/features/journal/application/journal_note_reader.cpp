/*
 * Flattens a note's stored content into a list of items for reading. The content is decoded into
 * blocks; an embed becomes one item, a block with operations goes through a line builder that
 * keeps its styling, and other blocks are split into plain lines. Blank lines and unreadable
 * blocks yield nothing, so the result may be empty even for content that is not.
 */
#include "features/journal/application/journal_note_reader.h"

#include <algorithm>
#include <utility>

namespace lectorio {
namespace {

// Only a JSON true switches a style on; a 1 or the string "true" leaves it off.
bool readerAttributeOn(const Json &attributes, const char *name)
{
    const auto found = attributes.find(name);
    return found != attributes.end() && found->is_boolean() && found->get<bool>();
}

// Both list types end up as the same bullet kind, so an ordered line does not keep its numbering;
// other list values read as ordinary lines.
bool readerListLine(const Json &attributes)
{
    const auto found = attributes.find("list");
    if (found == attributes.end() || !found->is_string())
        return false;
    const std::string &list = found->get_ref<const std::string &>();
    return list == "bullet" || list == "ordered";
}

// Lines of one text block's operations: spans gather until a newline closes
// them with that newline's attributes.
class NoteReaderOps final {
public:
    static QList<NoteReaderItem> _fromOps(const Json &ops)
    {
        NoteReaderOps reader;
        // One shared empty object gives the `attributes` reference below something that outlives
        // the loop step.
        static const Json noAttributes = Json::object();
        for (const Json &op : ops) {
            if (!op.is_object())
                continue;
            const auto insert = op.find("insert");
            if (insert == op.end() || !insert->is_string())
                continue;
            const auto found = op.find("attributes");
            const Json &attributes = found != op.end() && found->is_object() ? *found : noAttributes;
            const QStringList pieces = json::toQString(*insert).split(QLatin1Char('\n'));
            for (qsizetype i = 0; i < pieces.size(); ++i) {
                if (!pieces[i].isEmpty())
                    reader._pending.push_back(NoteReaderSpan{.text = pieces[i],
                                               .bold = readerAttributeOn(attributes, "bold"),
                                               .italic = readerAttributeOn(attributes, "italic"),
                                               .underline = readerAttributeOn(attributes, "underline")});
                // Each piece but the last was followed by a newline. "a\nb" closes a line after
                // "a" and leaves "b" pending, so the next operation can continue it.
                if (i + 1 < pieces.size())
                    reader.closeLine(attributes);
            }
        }
        // Closes text that has no final newline; after a trailing newline nothing is pending and
        // no item is added.
        reader.closeLine(noAttributes);
        return std::move(reader._items);
    }

private:
    void closeLine(const Json &attributes)
    {
        // Pending spans are emptied even when the line turns out blank, so its spaces do not leak
        // into the next line.
        QList<NoteReaderSpan> spans = std::exchange(_pending, {});
        QString text;
        for (const NoteReaderSpan &span : std::as_const(spans))
            text += span.text;
        text = text.trimmed();
        if (text.isEmpty())
            return;
        // Blank spans do not count against bold: bold "Grace", a plain space and bold "Alone"
        // still make a heading.
        const bool allBold = std::all_of(spans.cbegin(), spans.cend(), [](const NoteReaderSpan &span) {
            return span.bold || span.text.trimmed().isEmpty();
        });
        NoteReaderLineKind kind = NoteReaderLineKind::paragraph;
        // The list check comes first, so a short bold list line stays a bullet and does not become
        // a heading.
        if (readerListLine(attributes))
            kind = NoteReaderLineKind::bullet;
        else if (allBold && text.size() <= kNoteReaderHeadingMaxLength)
            kind = NoteReaderLineKind::heading;
        _items.push_back(NoteReaderItem{.kind = kind, .spans = std::move(spans)});
    }

    QList<NoteReaderSpan> _pending;
    QList<NoteReaderItem> _items;
};

// For blocks without operations: each line is trimmed and becomes one unstyled span, with the
// item's default kind.
void appendPlainLines(QList<NoteReaderItem> &items, const QString &text)
{
    for (const QString &piece : text.split(QLatin1Char('\n')))
        if (const QString line = piece.trimmed(); !line.isEmpty())
            items.push_back(NoteReaderItem{.spans = {NoteReaderSpan{.text = line}}});
}

} // namespace

QString NoteReaderItem::text() const
{
    QString out;
    for (const NoteReaderSpan &span : spans)
        out += span.text;
    return out;
}

QList<NoteReaderItem> buildNoteReaderItems(const std::optional<QString> &content)
{
    if (!content || content->trimmed().isEmpty())
        return {};
    QList<NoteReaderItem> items;
    for (const NoteBlock &block : NoteDocument::decode(*content).blocks) {
        if (block.unreadable)
            continue;
        // Embeds are tested before operations, and the whole block travels with the item.
        // Operations win over the block's plain text, which is read only when there are none.
        if (block.isEmbed)
            items.push_back(NoteReaderItem{.embed = block});
        else if (!block.ops.empty())
            items.append(NoteReaderOps::_fromOps(block.ops));
        else
            appendPlainLines(items, block.text);
    }
    return items;
}

} // namespace lectorio
