#pragma once

// Draws the editor's object characters as embed cards: "note_embed" inserts
// as their block, kept unreadable blocks and other kinds as a notice card.

#include "features/study/presentation/widgets/note_embed_card.h"

#include <QObject>
#include <QTextObjectInterface>

#include <functional>

class QTextDocument;

namespace lectorio {

// The card of an embed character's insert object ({"note_embed": payload}, ...).
[[nodiscard]] NoteEmbedCard noteEmbedCardFor(const Json &insert, const NoteTextStyles &styles, bool removable);
[[nodiscard]] Json noteEmbedInsertOf(const QTextFormat &format);

class NoteEmbedBuilder final : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    static constexpr const char *kKey = "note_embed";

    // `editable` tells, at each paint, whether cards show their close button.
    NoteEmbedBuilder(NoteTextStyles styles, std::function<bool()> editable, QObject *parent = nullptr);

    void setStyles(const NoteTextStyles &styles) { _styles = styles; }
    [[nodiscard]] const NoteTextStyles &styles() const { return _styles; }
    [[nodiscard]] bool editable() const { return _editable && _editable(); }

    // The width cards take in a document: its text width without margins.
    [[nodiscard]] static double cardWidth(const QTextDocument *document);
    [[nodiscard]] NoteEmbedCard cardAt(const QTextFormat &format) const;

    QSizeF intrinsicSize(QTextDocument *document, int position, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int position,
                    const QTextFormat &format) override;

    // Installs a builder on the document's note layout, putting that layout in place first.
    void installOn(QTextDocument &document);

private:
    NoteTextStyles _styles;
    std::function<bool()> _editable;
};

} // namespace lectorio
