/*
 * Serves the distractor words, the same list without a given answer, and the gloss of a word, all
 * from one constant table. The word list and the lookup hash are each built on first use and then
 * shared by reference, so a new table entry reaches all three functions without further changes.
 */
#include "features/review/application/sentence_distractors.h"

#include <QHash>

#include <utility>

namespace lectorio {
namespace {

// Plain char pointers let the table be constexpr; readers convert them with QString::fromUtf8.
struct DistractorGloss {
    const char *word;
    const char *gloss;
};

// UTF-8 text: the glosses hold dashes.
constexpr DistractorGloss kDistractorGlosses[] = {
    {"God", "a Spirit, infinite, eternal, and unchangeable in his being"},
    {"grace", "God's free, unmerited favor toward undeserving sinners"},
    {"faith", "receiving and resting on Christ alone, as he is offered in the gospel"},
    {"sin", "any want of conformity unto, or transgression of, the law of God"},
    {"glory", "the manifest weight and beauty of God's perfections"},
    {"Christ", "the eternal Son of God become man \u2014 our prophet, priest, and king"},
    {"Scripture", "the Word of God written, the only rule of faith and obedience"},
    {"covenant", "God's solemn bond, binding himself to his people in promise"},
    {"salvation", "deliverance from sin and misery into life with God through Christ"},
    {"righteousness", "conformity to the law of God \u2014 perfectly Christ's, counted the believer's by imputation"},
    {"mercy", "God's compassion sparing sinners the judgment they deserve"},
    {"holiness", "purity set apart from all sin \u2014 perfect in God, consecration to him in us"},
    {"gospel", "the good news that Christ saves sinners through his death and resurrection"},
    {"repentance", "grief for and hatred of sin, turning from it unto God"},
    {"wisdom", "choosing the best ends and the fittest means to them \u2014 perfect in God, derived in us"},
    {"Spirit", "the Holy Spirit, who applies the redemption purchased by Christ"},
    {"justice", "God rendering to every deed its exact due, in perfect rectitude"},
    {"redemption", "purchase out of bondage to sin at the price of Christ's blood"},
    {"obedience", "willing conformity to God's revealed will"},
    {"worship", "the honor, praise, and adoration due to God alone"},
};

// Keys are lower-cased here and glossForWord lower-cases its argument, so "God" and "GOD" meet in
// one entry. Two table words differing only in case would share a key, and the later gloss would
// win.
const QHash<QString, QString> &glossesByLowerWord()
{
    static const QHash<QString, QString> glosses = [] {
        QHash<QString, QString> out;
        for (const DistractorGloss &entry : kDistractorGlosses)
            out.insert(QString::fromUtf8(entry.word).toLower(), QString::fromUtf8(entry.gloss));
        return out;
    }();
    return glosses;
}

} // namespace

// The table's order matters: buildSentenceExercise shuffles from it with a seeded generator, so
// moving a word changes the options an existing seed gives.
const QStringList &sentenceDistractorWords()
{
    static const QStringList words = [] {
        QStringList out;
        for (const DistractorGloss &entry : kDistractorGlosses)
            out.append(QString::fromUtf8(entry.word));
        return out;
    }();
    return words;
}

// "Grace" leaves 19 of the 20 words; an answer outside the table, such as "mountain", leaves all
// 20.
QStringList sentenceDistractorsFor(const QString &answer)
{
    QStringList out;
    for (const QString &word : sentenceDistractorWords())
        if (word.compare(answer, Qt::CaseInsensitive) != 0)
            out.append(word);
    return out;
}

// Returns a copy of the gloss, or nullopt for a word outside the table.
std::optional<QString> glossForWord(const QString &word)
{
    const auto &glosses = glossesByLowerWord();
    const auto it = glosses.constFind(word.toLower());
    return it == glosses.cend() ? std::nullopt : std::optional(*it);
}

} // namespace lectorio
