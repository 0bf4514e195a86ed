#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

struct BibleBookMeta;

struct ParsedBibleReference {
    QString bookId;
    int chapter = 0;
    int verseStart = 0;
    int verseEnd = 0;
    friend bool operator==(const ParsedBibleReference &, const ParsedBibleReference &) = default;
};

// Turns a typed reference ("John 3:16-18") into a book id, chapter and verses.
class BibleReferenceParser final {
public:
    [[nodiscard]] static std::optional<ParsedBibleReference> parse(const QString &text);
    [[nodiscard]] static std::optional<QString> bookIdFromName(const QString &name);

private:
    [[nodiscard]] static QList<BibleBookMeta> _books();
    [[nodiscard]] static QString _normalize(const QString &text);
};

} // namespace lectorio
