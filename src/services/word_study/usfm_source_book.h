#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace lectorio {

// One word of a study-source verse.
struct UsfmWordToken {
    QString surface;                // as written, trimmed
    QString normalized;             // WordStudyService::normalizeWord of it; never empty
    std::optional<QString> strong;  // "H"/"G" and digits exactly as written, when tagged
    std::optional<QString> src;     // the "x-src" value: the tag's translation, or "none"
    friend bool operator==(const UsfmWordToken &, const UsfmWordToken &) = default;
};

// One verse of a study-source file.
struct ParsedUsfmVerse {
    int chapter = 0;
    int verse = 0;
    QString text; // raw USFM, lines joined by single spaces, trimmed; never empty
    QList<UsfmWordToken> tokens;
    friend bool operator==(const ParsedUsfmVerse &, const ParsedUsfmVerse &) = default;
};

// A parsed study-source file kept compact, as whole sources stay in memory:
// verse texts in one UTF-8 buffer, a surface as a view into its verse text,
// normalised forms and numbers interned once per book.
class ParsedUsfmBook final {
public:
    struct Token {
        quint32 surfaceStart = 0; // byte in `text`, or a string index when kInterned
        quint32 surfaceLength = 0;
        quint32 normalized = 0;   // string index
        quint32 strong = 0;       // string index, 0 when untagged
        quint32 src = 0;          // string index, 0 when not given
    };
    struct Verse {
        int chapter = 0;
        int verse = 0;
        quint32 textStart = 0;
        quint32 textLength = 0;
        quint32 firstToken = 0;
        quint32 tokenCount = 0;
    };
    static constexpr quint32 kInterned = 0xFFFFFFFFu; // surfaceLength of a surface not in the text

    [[nodiscard]] qsizetype verseCount() const { return qsizetype(_verses.size()); }
    [[nodiscard]] const Verse &verseAt(qsizetype index) const { return _verses[std::size_t(index)]; }
    [[nodiscard]] const Token &tokenAt(quint32 index) const { return _tokens[index]; }
    [[nodiscard]] qsizetype tokenCount() const { return qsizetype(_tokens.size()); }
    [[nodiscard]] const QString &string(quint32 index) const { return _strings[qsizetype(index)]; }
    [[nodiscard]] QString surface(const Token &token) const;
    [[nodiscard]] QString verseText(const Verse &verse) const;
    // The whole record of one verse.
    [[nodiscard]] ParsedUsfmVerse verse(qsizetype index) const;
    // The first verse with that chapter and number, in file order.
    [[nodiscard]] std::optional<ParsedUsfmVerse> find(int chapter, int verse) const;
    // Bytes held, for the memory figure.
    [[nodiscard]] qsizetype footprint() const;

private:
    friend class UsfmBookBuilder;
    QByteArray _text;
    std::vector<Verse> _verses;
    std::vector<Token> _tokens;
    QStringList _strings{QString()};
};

// Parses a study-source file (chapter and verse lines, word markers); runs on
// any thread.
[[nodiscard]] std::shared_ptr<const ParsedUsfmBook> parseUsfmBook(const QString &content);

} // namespace lectorio
