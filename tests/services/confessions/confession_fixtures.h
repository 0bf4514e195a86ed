#pragma once

// Small confession documents and catalogue rows for the library's tests,
// built as JSON values.

#include "utils/json.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio::test {

struct ProofFixture {
    const char *bookId;
    int chapterStart;
    std::optional<int> chapterEnd;
    std::optional<int> verseStart;
    std::optional<int> verseEnd;
};

struct SectionFixture {
    const char *id;
    QList<ProofFixture> proofs;
};

// One chapter holding the sections; "text" of each section is "Text of <id>".
[[nodiscard]] Json confessionDocumentJson(const QString &id, const QString &title, const QString &kind, int version,
                                          const QList<SectionFixture> &sections);
[[nodiscard]] QByteArray jsonBytes(const Json &value);

// A confession_catalog row.
[[nodiscard]] Json confessionCatalogRow(const QString &id, const QString &title, const QString &kind, int version,
                                        const QString &dataUrl, int sortOrder);

// "<document id>:<section id>" of every hit section, in order.
template <typename Hits> QStringList hitKeys(const Hits &hits)
{
    QStringList keys;
    for (const auto &hit : hits)
        for (const auto &section : hit.sections)
            keys.push_back(hit.document.meta.id + QLatin1Char(':') + section.id);
    return keys;
}

} // namespace lectorio::test
