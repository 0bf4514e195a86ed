#pragma once

// Deterministic answers of the topic scan's "ai-generate" kinds: the KJV
// verses of the scoped books that hold a word of the topic's name as a whole
// word (at most 25), and the approved letters or hymns of a chunk whose title
// holds one.

#include <QRegularExpression>
#include <QString>

namespace lectorio::local {

class LocalBackend;

// Any word of three letters or more of the name ("Faith & Trust": faith or
// trust), whole and in any case; the whole name when it has no such word.
[[nodiscard]] QRegularExpression topicScanPattern(const QString &name);

// assetsDir holds the built "bible/translations/kjv/books/<id>.json"; empty means the build's own assets.
void registerTopicScanKinds(LocalBackend &backend, const QString &assetsDir);

} // namespace lectorio::local
