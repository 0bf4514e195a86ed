#pragma once

#include <QHash>
#include <QString>

#include <string>
#include <vector>

namespace lectorio::bible_import {

// A word of a study-source verse as the reader counts it: normalised, with
// the Strong's number it is tied to ("" when none).
struct TiedWord {
    QString word;
    std::string strong;
    bool title = false; // it stands in the psalm's superscription
    QString written;    // as the text writes it ("LORD", "Lord"); the word where not given
};

// The original words behind one English verse, by their numbers in order; the
// first `titleNumbers` are a psalm's title, which the original numbers as a
// verse of its own.
struct VerseOriginal {
    std::vector<std::string> numbers;
    std::size_t titleNumbers = 0;
};

// How often each English word stands for each Strong's number in verses whose
// ties are right, words taken by their stem so that "trusted" teaches "trust".
class TieCounts {
public:
    // One verse: its words and the numbers of the original of the same verse;
    // a tie to a number that original lacks is not counted.
    void add(const std::vector<TiedWord> &words, const std::vector<std::string> &original);
    // The Dice coefficient of a stem and a number: twice the times the stem
    // stands for the number over the occurrences of each.
    [[nodiscard]] double association(const QString &stem, const std::string &strong) const;
    [[nodiscard]] int occurrences(const QString &stem) const { return _stems.value(stem); }
    // The stem is tied at least as often as it is left untied: a content
    // word, where "the" or "me" is left to the original's small words.
    [[nodiscard]] bool isContentStem(const QString &stem) const { return 2 * _tied.value(stem) >= _stems.value(stem); }
    // The share of the number's ties that fall on the particle of a phrasal
    // verb ("cast off", "lift up"), whose verb is left untied.
    [[nodiscard]] double particleShare(const std::string &strong) const;
    // The share of the number's ties that fall on words of the stem.
    [[nodiscard]] double shareOn(const QString &stem, const std::string &strong) const;
    // The stem is tied, or stands just before a tied particle, at least half
    // the times: a content word, or a verb whose particle carries its number
    // ("lift" in "lift up", "rise" in "rise up").
    [[nodiscard]] bool isVerbStem(const QString &stem) const
    {
        return _stems.value(stem) > 0 && 2 * _tiedOrBeforeTiedParticle.value(stem) >= _stems.value(stem);
    }

private:
    QHash<QString, int> _pairs; // "stem|number"
    QHash<QString, int> _stems;
    QHash<QString, int> _tied; // of a stem's occurrences, those tied to any number
    QHash<QString, int> _numbers;
    QHash<QString, int> _numberTies;         // by number: the words tied to it
    QHash<QString, int> _particleTies;       // by number: the particles among them
    QHash<QString, int> _tiedOrBeforeTiedParticle; // by stem: its occurrences tied or just before a tied particle
};

// The adverbs that finish a phrasal verb ("lift up", "cast off", "brought
// forth"), on which the KJV puts the verb's number.
[[nodiscard]] bool isPhrasalParticle(const QString &word);

// What a verse's ties are judged by: the KJV's ties, made by hand, counted
// over its testament; the text's own ties of its right verses; and the KJV's
// words of the same verse.
struct TieEvidence {
    const TieCounts &kjv;
    const TieCounts &own;
    const std::vector<TiedWord> &kjvVerse;
};

// The stem a word is counted under.
[[nodiscard]] QString tieStem(const QString &word);

// Ties the words of a verse to the numbers of its own original, for a text
// whose own ties belong to another verse. A word the KJV ties in the same
// verse to a number (by the same stem: "love", "awakened" for "awaked") takes
// it first; then the strongest associations are linked, each original word to
// one English word, title words to the title's numbers only. A content word
// left alone in its part with one number left takes it, and a word beside a
// linked one, or one small word from it, joins it where it stands for the same
// number strongly or the two make the KJV's word ("rise up", "Restore us,
// again", "loving kindness"), and a verb joins the tie of its particle
// ("lifts up", "laid myself down"), a noun an article or possessive leads
// never ("took the headband away"). A word the KJV uses often is judged by the
// KJV's ties; another ("Yahweh") by the text's own ties of its right verses.
[[nodiscard]] std::vector<std::string> tiesOf(const std::vector<TiedWord> &words, const VerseOriginal &original,
                                              const TieEvidence &evidence);

// The ties of a verse whose own ties do belong to it, made by machine: a tie
// the KJV's ties refute ("so" for ἵνα, "your" for ἀγαπάω) is dropped (a verb
// for a number the KJV ties by a particle goes unjudged: "rejected" for the
// KJV's "cast off") unless its particle carries another number ("Come" of
// "Come down" gives way to the particle's), and
// the numbers of the original that no kept tie takes are tied again as
// tiesOf ties them, never a word to the number its tie was refuted for.
[[nodiscard]] std::vector<std::string> checkedTiesOf(const std::vector<TiedWord> &words,
                                                     const VerseOriginal &original, const TieEvidence &evidence);

} // namespace lectorio::bible_import
