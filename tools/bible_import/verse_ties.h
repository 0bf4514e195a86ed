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
};

// How often each English word stands for each Strong's number in verses whose
// ties are right, words taken by their stem so that "trusted" teaches "trust".
class TieCounts {
public:
    // One verse: its words and the numbers of the Hebrew of the same verse; a
    // tie to a number that Hebrew lacks is not counted.
    void add(const std::vector<TiedWord> &words, const std::vector<std::string> &hebrew);
    // The Dice coefficient of a stem and a number: twice the times the stem
    // stands for the number over the occurrences of each.
    [[nodiscard]] double association(const QString &stem, const std::string &strong) const;
    [[nodiscard]] int occurrences(const QString &stem) const { return _stems.value(stem); }

private:
    QHash<QString, int> _pairs; // "stem|number"
    QHash<QString, int> _stems;
    QHash<QString, int> _numbers;
};

// The stem a word is counted under.
[[nodiscard]] QString tieStem(const QString &word);

// Ties the words of a verse to the numbers of its own Hebrew, for a text whose
// own ties belong to another verse: the strongest associations are linked
// first, each Hebrew word to one English word, and a word beside a linked one
// that stands for the same number strongly joins it ("rise up"). A word the
// KJV uses often is judged by the KJV's ties, which are made by hand; another
// ("Yahweh") by the text's own ties of its right verses.
[[nodiscard]] std::vector<std::string> tiesOf(const std::vector<QString> &words, const std::vector<std::string> &hebrew,
                                              const TieCounts &kjv, const TieCounts &own);

} // namespace lectorio::bible_import
