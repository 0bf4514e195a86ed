/*
 * Turns the insert JSON kept on an object character's format into a card, which is then measured
 * or painted. The card is built anew for each request, so new styles or a changed editable state
 * show at the next paint without any invalidation here.
 */
#include "features/study/presentation/widgets/note_embed_builder.h"

#include "services/study/notes/note_quill_codec.h"
#include "features/study/presentation/widgets/note_delta_bridge.h"
#include "features/study/presentation/widgets/note_document_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

namespace lectorio {
namespace {

const QString kUnreadableNotice = QStringLiteral("This part of the note couldn't be read here; it is kept as it was.");
const QString kUnknownNotice = QStringLiteral("This part of the note can't be shown here; it is kept as it was.");

} // namespace

Json noteEmbedInsertOf(const QTextFormat &format)
{
    const QString text = format.property(kNoteEmbedInsert).toString();
    try {
        Json parsed = json::parse(text);
        return parsed.is_object() ? parsed : Json::object();
    } catch (const JsonError &) {
        // Broken JSON and values that are not objects both become an empty object, which
        // noteEmbedCardFor shows as a placeholder.
        return Json::object();
    }
}

NoteEmbedCard noteEmbedCardFor(const Json &insert, const NoteTextStyles &styles, bool removable)
{
    // The payload is expected to be a string holding JSON; any other type is decoded as "{}".
    if (const auto embed = insert.find(NoteEmbedBuilder::kKey); embed != insert.end())
        return NoteEmbedCard(decodeNoteEmbed(embed->is_string() ? json::toQString(*embed) : QStringLiteral("{}")), styles,
                             removable);
    NoteBlock placeholder;
    placeholder.isEmbed = true;
    const bool unreadable = insert.contains("note_unreadable");
    placeholder.label = unreadable ? QStringLiteral("Unreadable part") : QStringLiteral("Other content");
    return NoteEmbedCard(std::move(placeholder), styles, removable, unreadable ? kUnreadableNotice : kUnknownNotice);
}

NoteEmbedBuilder::NoteEmbedBuilder(NoteTextStyles styles, std::function<bool()> editable, QObject *parent)
    : QObject(parent), _styles(std::move(styles)), _editable(std::move(editable))
{
}

double NoteEmbedBuilder::cardWidth(const QTextDocument *document)
{
    const double width = document->textWidth() > 0 ? document->textWidth() : document->pageSize().width();
    // A text width of 400 with a margin of 4 gives 391, one less than the layout's line width of
    // 392. Cards never go below 120.
    return qMax(120.0, width - 2 * document->documentMargin() - 1);
}

NoteEmbedCard NoteEmbedBuilder::cardAt(const QTextFormat &format) const
{
    return noteEmbedCardFor(noteEmbedInsertOf(format), _styles, editable());
}

QSizeF NoteEmbedBuilder::intrinsicSize(QTextDocument *document, int, const QTextFormat &format)
{
    return cardAt(format).sizeAt(cardWidth(document));
}

void NoteEmbedBuilder::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int, const QTextFormat &format)
{
    cardAt(format).paint(*painter, rect);
}

void NoteEmbedBuilder::installOn(QTextDocument &document)
{
    // The layout has to be in place first, because handlers are registered on the layout, not on
    // the document.
    NoteDocumentLayout::installOn(document)->registerHandler(kNoteEmbedObjectType, this);
}

} // namespace lectorio
