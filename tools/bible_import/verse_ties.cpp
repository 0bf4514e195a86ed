#include "verse_ties.h"

#include "features/bible_search/application/porter_stem.h"
#include "services/lexicon/function_word_numbers.h"

#include <QSet>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

namespace lectorio::bible_import {
namespace {

// The weakest association that ties a word to a number of its verse.
constexpr double kLinked = 0.01;
// The weakest that lets a word join the tie of the word beside it.
constexpr double kJoined = 0.1;
// The KJV judges a stem it uses this often.
constexpr int kKnownToKjv = 20;
// Added to the association of a tie the KJV makes in the same verse, so that
// such ties are linked before any other.
constexpr double kSameVerse = 1;
// The farthest, in words, from the English of its neighbours that the one
// number left in a part finds its word.
constexpr std::size_t kNearest = 5;
// A number the KJV ties this often to a particle leaves its verbs unjudged
// ("cast off" says nothing of "rejected")…
constexpr double kMostlyParticles = 0.5;
// …and one it ties this often to a particle takes the verb before a tied
// particle in ("lifts up", where the KJV also has "exalt" and "high").
constexpr double kOftenParticles = 0.25;
// The KJV hardly ever puts a number on a particle it ties this seldom to it.
constexpr double kHardlyEver = 0.05;
// Two stems this long or longer are one where one begins the other
// ("awak", "awaken").
constexpr qsizetype kShortestSharedStem = 4;

QString pairKey(const QString &stem, const std::string &strong)
{
    return stem + QLatin1Char('|') + QString::fromStdString(strong);
}

// The stem a word is judged under: the KJV's form's where a modern text
// spells it otherwise ("has" as "hath").
QString judgedStem(const QString &word)
{
    static const QHash<QString, QString> kjvForms{{QStringLiteral("has"), QStringLiteral("hath")},
                                                  {QStringLiteral("does"), QStringLiteral("doth")},
                                                  {QStringLiteral("says"), QStringLiteral("saith")},
                                                  {QStringLiteral("whoever"), QStringLiteral("whosoever")}};
    return tieStem(kjvForms.value(word, word));
}

const QString &writtenOf(const TiedWord &word)
{
    return word.written.isEmpty() ? word.word : word.written;
}

// An article or possessive: the word after it heads a noun, no verb ("took
// the headband away"), but for a verb's own forms ("the going down of the sun",
// "a locked up garden").
bool leadsANoun(const QString &word, const QString &next)
{
    const QString noun = next.toLower();
    for (const char *verbForm : {"ing", "ings", "ed"})
        if (noun.endsWith(QLatin1String(verbForm)))
            return false;
    // Not "its", which a text's "it's" is read as, nor "these", which stands alone ("these mounted up").
    static const QSet<QString> determiners{QStringLiteral("the"),   QStringLiteral("a"),  QStringLiteral("an"),
                                           QStringLiteral("his"),   QStringLiteral("their"), QStringLiteral("my"),
                                           QStringLiteral("your"),  QStringLiteral("our"), QStringLiteral("thy"),
                                           QStringLiteral("thine")};
    return determiners.contains(word.toLower());
}

bool sameStem(const QString &a, const QString &b)
{
    return a == b || (a.size() >= kShortestSharedStem && b.size() >= kShortestSharedStem &&
                      (a.startsWith(b) || b.startsWith(a)));
}

// Weighs the ties of one verse's words.
class Judge {
public:
    // `ownForContentWords`: a content word the KJV knows takes the stronger of
    // the KJV's and the text's own evidence; else the KJV's alone.
    Judge(const TieEvidence &evidence, bool ownForContentWords)
        : _evidence(evidence), _ownForContentWords(ownForContentWords)
    {
        for (const TiedWord &word : evidence.kjvVerse)
            _kjvStems.push_back(tieStem(word.word));
    }

    [[nodiscard]] bool knownToKjv(const QString &stem) const
    {
        return _evidence.kjv.occurrences(stem) >= kKnownToKjv;
    }
    [[nodiscard]] double association(const QString &stem, const std::string &strong) const
    {
        if (!knownToKjv(stem))
            return _evidence.own.association(stem, strong);
        const double byKjv = _evidence.kjv.association(stem, strong);
        return _ownForContentWords && _evidence.kjv.isContentStem(stem) &&
                       !isMinorWordNumber(QString::fromStdString(strong))
                   ? std::max(byKjv, _evidence.own.association(stem, strong))
                   : byKjv;
    }
    // The KJV ties a word of the same stem in this verse to the number.
    [[nodiscard]] bool tiedInVerse(const QString &stem, const std::string &strong, bool exactly = false) const
    {
        for (std::size_t i = 0; i < _kjvStems.size(); ++i)
            if (_evidence.kjvVerse[i].strong == strong &&
                (exactly ? _kjvStems[i] == stem : sameStem(_kjvStems[i], stem)))
                return true;
        return false;
    }
    // It ties the very word as written: "mercy" is its "mercy", not its
    // "mercies"; "Lord" its "Lord", not its "LORD".
    [[nodiscard]] bool tiedInVerseAsWritten(const TiedWord &word, const std::string &strong) const
    {
        return std::any_of(_evidence.kjvVerse.begin(), _evidence.kjvVerse.end(), [&](const TiedWord &kjv) {
            return kjv.strong == strong && writtenOf(kjv) == writtenOf(word);
        });
    }
    // The KJV uses the stem often and hardly ever for the number. A content
    // word tied to a number the KJV mostly ties to a particle is refuted only
    // where another number of the verse is its own: the KJV's "cast off" says
    // nothing against "rejected", but "left" is the verse's עָזַב, not its יָצָא.
    // A verb is refuted too where its particle carries another number and the
    // KJV hardly ever puts the verb's number on that particle: "Come" of "Come
    // down" is not the verse's עָלָה of "went up", which the KJV ties to "up".
    [[nodiscard]] bool refutes(const QString &stem, const std::string &strong,
                               const std::vector<std::string> &verseNumbers, bool contradictedByParticle) const
    {
        if (!knownToKjv(stem) || _evidence.kjv.association(stem, strong) >= kLinked || tiedInVerse(stem, strong))
            return false;
        if (!isContentWord(stem) || _evidence.kjv.particleShare(strong) < kMostlyParticles || contradictedByParticle)
            return true;
        return std::any_of(verseNumbers.begin(), verseNumbers.end(), [&](const std::string &other) {
            return other != strong && _evidence.kjv.association(stem, other) >= kLinked;
        });
    }
    // A verb: a content word, or one the KJV leaves untied for its particle.
    [[nodiscard]] bool isVerbOfParticle(const QString &stem) const
    {
        return isContentWord(stem) || (knownToKjv(stem) && _evidence.kjv.isVerbStem(stem));
    }
    [[nodiscard]] bool isContentWord(const QString &stem) const
    {
        const TieCounts &counts = knownToKjv(stem) ? _evidence.kjv : _evidence.own;
        return counts.occurrences(stem) < kKnownToKjv || counts.isContentStem(stem);
    }
    // Word `particle` finishes the phrasal verb of word w: it follows the verb
    // directly or past one small word ("brought them out"), and no article or
    // possessive makes the word before it a noun.
    [[nodiscard]] bool isParticleOf(const std::vector<TiedWord> &words, const std::vector<QString> &stems,
                                    std::size_t w, std::size_t particle) const
    {
        if (particle <= w || particle > w + 2 || particle >= words.size() || !isPhrasalParticle(words[particle].word) ||
            !isVerbOfParticle(stems[w]) || (w > 0 && leadsANoun(words[w - 1].word, words[w].word)))
            return false;
        return particle == w + 1 || !isVerbOfParticle(stems[w + 1]);
    }
    // The particle stands for the number as the KJV ties particles ("down" for יָרַד).
    [[nodiscard]] bool particleCarries(const QString &particleStem, const std::string &number) const
    {
        return tiedInVerse(particleStem, number) || association(particleStem, number) >= kJoined ||
               _evidence.kjv.particleShare(number) >= kOftenParticles;
    }
    // Word w's particle carries another number as the KJV would, and the KJV
    // hardly ever puts w's number on that particle: "Come" (עָלָה) of "Come down".
    [[nodiscard]] bool contradictedByParticle(const std::vector<TiedWord> &words, const std::vector<QString> &stems,
                                              std::size_t w) const
    {
        for (std::size_t particle = w + 1; particle <= w + 2 && particle < words.size(); ++particle) {
            const std::string &carried = words[particle].strong;
            if (!carried.empty() && carried != words[w].strong && isParticleOf(words, stems, w, particle) &&
                particleCarries(stems[particle], carried) &&
                _evidence.kjv.shareOn(stems[particle], words[w].strong) < kHardlyEver)
                return true;
        }
        return false;
    }

private:
    const TieEvidence &_evidence;
    bool _ownForContentWords;
    std::vector<QString> _kjvStems;
};

// Ties the untied words to the untaken numbers.
class VerseTier {
public:
    // `lastOfEachPart`: the one number left in a part finds a word (a verse
    // tied from scratch; in a checked verse it is one the text left out).
    VerseTier(const std::vector<TiedWord> &words, const VerseOriginal &original, const Judge &judge,
              std::vector<std::string> ties, bool lastOfEachPart, std::vector<std::string> refused = {})
        : _words(words), _original(original), _judge(judge), _ties(std::move(ties)),
          _taken(original.numbers.size(), false), _lastOfEachPart(lastOfEachPart), _refused(std::move(refused))
    {
        for (const TiedWord &word : words)
            _stems.push_back(judgedStem(word.word));
        const bool titled = std::any_of(words.begin(), words.end(), [](const TiedWord &w) { return w.title; });
        _parted = titled && original.titleNumbers > 0;
    }

    std::vector<std::string> tie()
    {
        linkStrongest();
        if (_lastOfEachPart)
            linkLastOfEachPart();
        joinNeighbours();
        return std::move(_ties);
    }

private:
    [[nodiscard]] bool samePart(std::size_t w, std::size_t h) const
    {
        return !_parted || _words[w].title == (h < _original.titleNumbers);
    }
    [[nodiscard]] bool samePartOfWords(std::size_t a, std::size_t b) const
    {
        return !_parted || _words[a].title == _words[b].title;
    }

    void linkStrongest()
    {
        // (score, English word, original word), strongest first, then in verse order.
        std::vector<std::tuple<double, std::size_t, std::size_t>> candidates;
        for (std::size_t w = 0; w < _words.size(); ++w) {
            if (!_ties[w].empty())
                continue;
            for (std::size_t h = 0; h < _original.numbers.size(); ++h) {
                const std::string &number = _original.numbers[h];
                if (!samePart(w, h) || (w < _refused.size() && _refused[w] == number))
                    continue;
                const double association = _judge.association(_stems[w], number);
                if (_judge.tiedInVerseAsWritten(_words[w], number))
                    candidates.emplace_back(2 * kSameVerse + association, w, h);
                else if (_judge.tiedInVerse(_stems[w], number))
                    candidates.emplace_back(kSameVerse + association, w, h);
                else if (association >= kLinked)
                    candidates.emplace_back(association, w, h);
            }
        }
        std::sort(candidates.begin(), candidates.end(), [](const auto &a, const auto &b) {
            return std::get<0>(a) != std::get<0>(b)
                       ? std::get<0>(a) > std::get<0>(b)
                       : std::tie(std::get<1>(a), std::get<2>(a)) < std::tie(std::get<1>(b), std::get<2>(b));
        });
        for (const auto &[score, w, h] : candidates)
            if (_ties[w].empty() && !_taken[h]) {
                _ties[w] = _original.numbers[h];
                _taken[h] = true;
            }
    }

    // In each part, the one content number left untaken stands for the
    // untied content word nearest the words its neighbours are tied to
    // ("relief" for הִרְחַבְתָּ, "Vindicate" for תְדִינֵנִי).
    void linkLastOfEachPart()
    {
        for (const bool title : {true, false}) {
            if (title && !_parted)
                continue;
            std::vector<std::size_t> numbers;
            for (std::size_t h = 0; h < _original.numbers.size(); ++h)
                if ((!_parted || (h < _original.titleNumbers) == title) && !_taken[h] &&
                    !isFunctionWordNumber(QString::fromStdString(_original.numbers[h])))
                    numbers.push_back(h);
            if (numbers.size() != 1)
                continue;
            const std::size_t h = numbers.front();
            // Where the original's words beside it stand in the English.
            std::vector<std::size_t> around;
            for (std::size_t w = 0; w < _words.size(); ++w)
                for (const std::size_t beside : {h - 1, h + 1})
                    if (beside < _original.numbers.size() && _taken[beside] && _ties[w] == _original.numbers[beside])
                        around.push_back(w);
            // Nothing says where it stands: it may be a word the text leaves out.
            if (around.empty())
                continue;
            std::optional<std::size_t> nearest;
            std::size_t nearestDistance = kNearest + 1;
            for (std::size_t w = 0; w < _words.size(); ++w) {
                if ((_parted && _words[w].title != title) || !_ties[w].empty() || !_judge.isContentWord(_stems[w]))
                    continue;
                std::size_t distance = _words.size();
                for (const std::size_t a : around)
                    distance = std::min(distance, a > w ? a - w : w - a);
                if (distance < nearestDistance) {
                    nearest = w;
                    nearestDistance = distance;
                }
            }
            if (nearest) {
                _ties[*nearest] = _original.numbers[h];
                _taken[h] = true;
            }
        }
    }

    // Whether untied word w joins the tie of word `beside`.
    [[nodiscard]] bool joins(std::size_t w, std::size_t beside, const std::vector<std::string> &linked) const
    {
        const std::string &number = linked[beside];
        if (number.empty() || !samePartOfWords(w, beside) || (w < _refused.size() && _refused[w] == number))
            return false;
        // A small word joins by the KJV's ties of this verse no phrase it
        // makes there ("he gave" for ἔδωκεν): it stands for no word of its own.
        if (_judge.association(_stems[w], number) >= kJoined ||
            (_judge.isContentWord(_stems[w]) && _judge.tiedInVerse(_stems[w], number)))
            return true;
        if (takesParticlesTie(w, beside, number))
            return true;
        if (w + 1 != beside && beside + 1 != w)
            return false;
        const std::size_t first = std::min(w, beside);
        return _judge.tiedInVerse(tieStem(_words[first].word + _words[first + 1].word), number, true);
    }

    // A verb before its particle, or one small word before it, renders the
    // particle's number with it, where the KJV ties the particle so ("lifts
    // up", "laid myself down").
    [[nodiscard]] bool takesParticlesTie(std::size_t w, std::size_t particle, const std::string &number) const
    {
        return _judge.isParticleOf(_words, _stems, w, particle) && _judge.particleCarries(_stems[particle], number);
    }

    void joinNeighbours()
    {
        const std::vector<std::string> linked = _ties;
        for (std::size_t w = 0; w < _ties.size(); ++w) {
            if (!linked[w].empty())
                continue;
            std::vector<std::size_t> beside;
            if (w >= 1)
                beside.push_back(w - 1);
            if (w + 1 < _ties.size())
                beside.push_back(w + 1);
            // Over one untied word, "Restore us, again", but not the same
            // word again ("fathers in fathers"), which is another occurrence.
            if (w >= 2 && linked[w - 1].empty() && _stems[w - 2] != _stems[w])
                beside.push_back(w - 2);
            if (w + 2 < _ties.size() && linked[w + 1].empty() && _stems[w + 2] != _stems[w])
                beside.push_back(w + 2);
            for (const std::size_t other : beside)
                if (joins(w, other, linked)) {
                    _ties[w] = linked[other];
                    break;
                }
        }
    }

    const std::vector<TiedWord> &_words;
    const VerseOriginal &_original;
    const Judge &_judge;
    std::vector<std::string> _ties;
    std::vector<bool> _taken;
    std::vector<QString> _stems;
    bool _lastOfEachPart;
    std::vector<std::string> _refused; // by word: the number its own tie was refuted for
    bool _parted = false;
};

} // namespace

QString tieStem(const QString &word)
{
    return porterStem(word);
}

bool isPhrasalParticle(const QString &word)
{
    static const QSet<QString> particles{QStringLiteral("up"),   QStringLiteral("down"),  QStringLiteral("off"),
                                         QStringLiteral("out"),  QStringLiteral("away"),  QStringLiteral("forth"),
                                         QStringLiteral("back"), QStringLiteral("aside")};
    return particles.contains(word.toLower());
}

void TieCounts::add(const std::vector<TiedWord> &words, const std::vector<std::string> &original)
{
    QSet<QString> numbers;
    for (const std::string &strong : original) {
        const QString number = QString::fromStdString(strong);
        ++_numbers[number];
        numbers.insert(number);
    }
    for (std::size_t w = 0; w < words.size(); ++w) {
        const TiedWord &word = words[w];
        const QString stem = tieStem(word.word);
        ++_stems[stem];
        if (!word.strong.empty() ||
            (w + 1 < words.size() && !words[w + 1].strong.empty() && isPhrasalParticle(words[w + 1].word)))
            ++_tiedOrBeforeTiedParticle[stem];
        if (word.strong.empty())
            continue;
        ++_tied[stem];
        const QString number = QString::fromStdString(word.strong);
        if (numbers.contains(number)) {
            ++_pairs[pairKey(stem, word.strong)];
            ++_numberTies[number];
            if (isPhrasalParticle(word.word))
                ++_particleTies[number];
        }
    }
}

double TieCounts::particleShare(const std::string &strong) const
{
    const QString number = QString::fromStdString(strong);
    const int ties = _numberTies.value(number);
    return ties == 0 ? 0 : double(_particleTies.value(number)) / ties;
}

double TieCounts::shareOn(const QString &stem, const std::string &strong) const
{
    const int ties = _numberTies.value(QString::fromStdString(strong));
    return ties == 0 ? 0 : double(_pairs.value(pairKey(stem, strong))) / ties;
}

double TieCounts::association(const QString &stem, const std::string &strong) const
{
    const int together = _pairs.value(pairKey(stem, strong));
    if (together == 0)
        return 0;
    return 2.0 * together / (_stems.value(stem) + _numbers.value(QString::fromStdString(strong)));
}

std::vector<std::string> tiesOf(const std::vector<TiedWord> &words, const VerseOriginal &original,
                                const TieEvidence &evidence)
{
    const Judge judge(evidence, true);
    return VerseTier(words, original, judge, std::vector<std::string>(words.size()), true).tie();
}

std::vector<std::string> checkedTiesOf(const std::vector<TiedWord> &words, const VerseOriginal &original,
                                       const TieEvidence &evidence)
{
    const Judge judge(evidence, true);
    std::vector<QString> stems;
    for (const TiedWord &word : words)
        stems.push_back(judgedStem(word.word));
    std::vector<std::string> kept(words.size());
    std::vector<std::string> refused(words.size());
    for (std::size_t w = 0; w < words.size(); ++w)
        if (!words[w].strong.empty())
            (judge.refutes(stems[w], words[w].strong, original.numbers, judge.contradictedByParticle(words, stems, w))
                 ? refused
                 : kept)[w] = words[w].strong;
    // A small word the KJV ties only within a phrase ("of God") keeps its tie
    // only beside the phrase's word or where the KJV ties it so here ("of" in
    // "of the living God" goes).
    const std::vector<std::string> first = kept;
    for (std::size_t w = 0; w < words.size(); ++w) {
        const QString &stem = stems[w];
        if (first[w].empty() || judge.isContentWord(stem) || judge.tiedInVerse(stem, first[w]))
            continue;
        const auto phrase = [&](std::size_t beside) {
            return beside < words.size() && first[beside] == first[w] &&
                   judge.isContentWord(stems[beside]);
        };
        if (!phrase(w - 1) && !phrase(w + 1)) {
            refused[w] = first[w];
            kept[w].clear();
        }
    }
    // The original's words no kept tie takes: a run of words under one number takes one.
    std::map<std::string, int> left;
    for (const std::string &number : original.numbers)
        ++left[number];
    for (std::size_t w = 0; w < kept.size(); ++w)
        if (!kept[w].empty() && (w == 0 || kept[w - 1] != kept[w]))
            if (auto found = left.find(kept[w]); found != left.end() && found->second > 0)
                --found->second;
    VerseOriginal untaken;
    for (const std::string &number : original.numbers)
        if (int &count = left[number]; count > 0) {
            untaken.numbers.push_back(number);
            --count;
        }
    return VerseTier(words, untaken, judge, std::move(kept), false, std::move(refused)).tie();
}

} // namespace lectorio::bible_import
