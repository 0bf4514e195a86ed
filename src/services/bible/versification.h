#pragma once

// The one table of where the shipped texts number a verse differently: the
// Hebrew text's titled psalms and chapter joins, the Greek text's few moved
// verses, the Spanish text's chapter ends and joined verses. Every place that sets two texts side by side or moves between them
// goes through the common (KJV) numbering here.

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

// How a translation numbers its chapters and verses.
enum class VerseNumbering { common, masoretic, sblgnt, rv1909 };

// A whole verse, or only its title (a psalm's superscription) or what follows it.
enum class VersePart { whole, title, body };

struct VersePlace {
    int chapter = 0;
    int verse = 0;
    VersePart part = VersePart::whole;
    friend bool operator==(const VersePlace &, const VersePlace &) = default;
};

// A run of verses of one chapter.
struct HeldVerses {
    int chapter = 0;
    int firstVerse = 0;
    int lastVerse = 0;
    friend bool operator==(const HeldVerses &, const HeldVerses &) = default;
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
    // Whether the translation numbers any verse otherwise than the common
    // numbering: the tables here, or the Latin numbering of the Psalms.
    [[nodiscard]] static bool numbersOtherwise(const QString &translationId);
    // Where the translation holds a run of verses another text names in the
    // common numbering (a citation, a cross-reference): from the first verse
    // holding its first verse to the last holding its last, a psalm's title left
    // aside; its first verse alone where the two fall in different chapters.
    [[nodiscard]] static HeldVerses spanOfCommon(const QString &translationId, const QString &bookId, int chapter,
                                                int firstVerse, int lastVerse);
    // The common places the translation's verse holds, as other texts name them,
    // in order: several for a joined verse; a psalm's title as its first verse's
    // title; the Latin psalms too. None for a verse no common verse falls in.
    [[nodiscard]] static QList<VersePlace> commonPlacesOf(const QString &translationId, const QString &bookId,
                                                          int chapter, int verse);
    // The first of them; the verse's own number where it holds none.
    [[nodiscard]] static VersePlace commonOf(const QString &translationId, const QString &bookId, int chapter,
                                             int verse);
    // Where translation `to` holds the text of translation `from`'s verse, by
    // way of the common numbering (the Latin psalms too): a run of its verses
    // in one chapter. None for a psalm's title alone, which the other text may
    // number as no verse, or a verse no common verse falls in.
    [[nodiscard]] static std::optional<HeldVerses> heldIn(const QString &from, const QString &to, const QString &bookId,
                                                          int chapter, int verse);
    // Whether two translations number every verse alike.
    [[nodiscard]] static bool numberAlike(const QString &first, const QString &second);
    // The titled psalms whose superscription the Hebrew numbers as verses of
    // its own: one verse, or two for the four longest.
    [[nodiscard]] static QList<int> psalmsWithNumberedTitles();
};

} // namespace lectorio
