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
// "<temp folder>/lectorio-<slug>.png", written over and flushed; none on any failure.
[[nodiscard]] std::optional<ShareCardFile> shareCardTempFile(const QByteArray &png, const QString &reference);
// None when saved, else the message to show.
[[nodiscard]] std::optional<QString> saveCardToGallery(const QByteArray &png, const QString &reference);

} // namespace lectorio
