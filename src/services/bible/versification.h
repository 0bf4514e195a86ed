#pragma once

// The one table of where the shipped texts number a verse differently: the
// Hebrew text's titled psalms and chapter joins, the Greek text's few moved
// verses. Every place that sets two texts side by side or moves between them
// goes through the common (KJV) numbering here.

#include <QList>
#include <QString>

namespace lectorio {

// How a translation numbers its chapters and verses.
enum class VerseNumbering { common, masoretic, sblgnt };

// A whole verse, or only its title (a psalm's superscription) or what follows it.
enum class VersePart { whole, title, body };

struct VersePlace {
    int chapter = 0;
    int verse = 0;
    VersePart part = VersePart::whole;
    friend bool operator==(const VersePlace &, const VersePlace &) = default;
};

class Versification final {
public:
    [[nodiscard]] static VerseNumbering numberingOf(const QString &translationId);
    [[nodiscard]] static bool usesMasoreticNumbering(const QString &translationId);
    // The common places a verse of that numbering holds, in order: two for a
    // verse the common numbering splits. The book id must be lower case.
    [[nodiscard]] static QList<VersePlace> toCommon(VerseNumbering numbering, const QString &bookId, int chapter,
                                                    int verse);
    // The verses of that numbering holding a common place, in order, each
    // whole or the part of it that holds the place; none where it has none.
    [[nodiscard]] static QList<VersePlace> fromCommon(VerseNumbering numbering, const QString &bookId,
                                                      const VersePlace &common);
    // Where translation `to` holds translation `from`'s verse (or that part of it).
    [[nodiscard]] static QList<VersePlace> counterparts(const QString &from, const QString &to, const QString &bookId,
                                                        const VersePlace &place);
    // The titled psalms whose superscription the Hebrew numbers as verses of
    // its own: one verse, or two for the four longest.
    [[nodiscard]] static QList<int> psalmsWithNumberedTitles();
};

} // namespace lectorio
