#pragma once

// A captured card leaving the program: its file-name slug, the temporary
// file handed to the share layer, and the picture saved into the gallery.

#include <QByteArray>
#include <QString>

#include <optional>

namespace lectorio {

inline const QString kShareCardMimeType = QStringLiteral("image/png");

struct ShareCardFile {
    QString path;
    QString mimeType = kShareCardMimeType;
};

// Lower case, every run outside a–z and 0–9 one hyphen, no hyphen at either
// end; "verse" when nothing is left ("John 3:16" → "john-3-16").
[[nodiscard]] QString shareCardSlug(const QString &reference);
// "<the user's cache folder>/share-cards/lectorio-<slug>.png", written over
// and flushed; none on any failure. The folder is the user's alone and a link
// at the file's name is replaced, never followed: in a shared temporary folder
// another user could plant one and have the card overwrite its target.
[[nodiscard]] std::optional<ShareCardFile> shareCardTempFile(const QByteArray &png, const QString &reference);
// None when saved, else the message to show.
[[nodiscard]] std::optional<QString> saveCardToGallery(const QByteArray &png, const QString &reference);

} // namespace lectorio
