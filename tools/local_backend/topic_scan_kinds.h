#pragma once

// Deterministic answers of the topic scan's "ai-generate" kinds: the KJV
// verses of the scoped books that hold the topic's name as a whole word (at
// most 25), and the approved letters or hymns of a chunk whose title holds it.

#include <QString>

namespace lectorio::local {

class LocalBackend;

// assetsDir holds the built "bible/translations/kjv/books/<id>.json"; empty means the build's own assets.
void registerTopicScanKinds(LocalBackend &backend, const QString &assetsDir);

} // namespace lectorio::local
