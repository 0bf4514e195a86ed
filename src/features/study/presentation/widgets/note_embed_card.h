#pragma once

// One embed of a note drawn as a card: a caption with the source's icon and
// the label, then the snapshot, the picture or the word-map link. Cards are
// display only; the editor draws them inside its text and hit-tests them.

#include "services/study/notes/note_document.h"
#include "features/study/presentation/widgets/note_text_styles.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace lectorio {

class NoteEmbedCard final {
public:
    static constexpr double kMaxImageHeight = 260;
    static constexpr double kPadding = 12;
    static constexpr double kMargin = 6; // above and below, inside the space the card takes

    // `removable`: the close button shows; `notice` replaces the body (blocks the editor cannot show).
    NoteEmbedCard(NoteBlock block, NoteTextStyles styles, bool removable, QString notice = {});

    [[nodiscard]] const NoteBlock &block() const { return _block; }
    [[nodiscard]] bool removable() const { return _removable; }
    // The space the card takes in a line of that width, margins included.
    [[nodiscard]] QSizeF sizeAt(double width) const;
    void paint(QPainter &painter, const QRectF &space) const;
    // Where the close button is within the card's space; empty when not removable.
    [[nodiscard]] QRectF closeRect(const QRectF &space) const;
    // What the body shows in words: the snapshot, the image notice or "Open word map".
    [[nodiscard]] QString bodyText() const;
    // The picture of an image embed, when this device has it.
    [[nodiscard]] const QImage &image() const { return _image; }
    [[nodiscard]] double imageHeightAt(double width) const;
    [[nodiscard]] QString iconName() const;

private:
    [[nodiscard]] QRectF cardRect(const QRectF &space) const;
    [[nodiscard]] double textHeight(const QString &text, const QFont &font, double width) const;

    NoteBlock _block;
    NoteTextStyles _styles;
    bool _removable;
    QString _notice;
    QImage _image;
};

inline const QString kNoteImageUnavailable = QStringLiteral("Image unavailable on this device.");

// The stored copy an image embed names, decoded once per file and change.
[[nodiscard]] QImage noteEmbedImage(const Json &ref);

} // namespace lectorio
