#pragma once

// The address a commentator's citation links to: the voice's source URL, or,
// on the outside commentary site, the page of the voice's first verse.

#include <QString>
#include <QUrl>

#include <optional>

namespace lectorio {

struct CommentaryVoice;

// The trimmed text as a URL with a scheme and a non-empty host; else none.
[[nodiscard]] std::optional<QUrl> parseCommentarySourceUrl(const std::optional<QString> &text);
// The outside site's path segment of one of the 66 book names ("Song of Songs" → "songofsolomon").
[[nodiscard]] std::optional<QString> commentarySiteBookSlug(const QString &bookName);
[[nodiscard]] std::optional<QUrl> commentarySourceUri(const CommentaryVoice &voice);
// The URL's host without a leading "www.".
[[nodiscard]] QString commentaryHostLabel(const QUrl &url);
// The commentator's page: "/theologian/<id>", with "?book=<book id>" when a book is given.
[[nodiscard]] QString commentatorPageLocation(const QString &commentatorId, const QString &bookId);

} // namespace lectorio
