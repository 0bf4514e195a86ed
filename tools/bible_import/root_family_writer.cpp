/*
 * Groups the words of the Greek and Hebrew dictionaries into families that share a root, found
 * through the derivation text of the entries. derivationParentOf reads the word named there,
 * resolvedParent settles it against the dictionaries, and breakRings cuts circular chains; that
 * has to come before rootOf, which climbs until a word has no parent. rootFamiliesOf runs these
 * steps over one shared map of words and returns the families with an index from a member's number
 * to the position of its family. A root from which no other word descends gets neither.
 */
#include "root_family_writer.h"

#include "finder_index_writer.h"
#include "strongs_gloss.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace lectorio::bible_import {
namespace {

using Json = nlohmann::ordered_json;
using SortedJson = nlohmann::json; // the ordered kind finds a key by walking them all

// "H01516" → "H1516", "G25" → "G0025".
std::string indexFormOf(const QString &prefix, const QString &digits)
{
    // The last digit is kept even when it is 0, and numbers of more than four digits are not
    // shortened.
    QString trimmed = digits;
    while (trimmed.size() > 1 && trimmed.startsWith(QLatin1Char('0')))
        trimmed.remove(0, 1);
    return (prefix + trimmed.rightJustified(4, QLatin1Char('0'))).toStdString();
}

// The entry points into the caller's dictionary, which must live as long as this. note.parent is
// the number as the text names it and may be in no dictionary; parent is the one to follow.
struct DerivedWord {
    std::string strong;
    const Json *entry = nullptr;
    DerivationParent note;
    std::optional<std::string> parent; // resolved, within the dictionaries
    int flags = 0;
    int count = 0;
    QString commonestRendering; // the KJV's
};

using Words = std::map<std::string, DerivedWord>;

// "from the same as X" names X's parent, or X when X is a root of its own.
std::optional<std::string> resolvedParent(const Words &words, const std::string &strong, std::set<std::string> &seen)
{
    // The set of numbers already seen ends the recursion when entries refer to each other in a
    // circle. It must be empty at the first call.
    const auto word = words.find(strong);
    if (word == words.end() || !word->second.note.parent || !seen.insert(strong).second)
        return std::nullopt;
    const std::string &named = *word->second.note.parent;
    if (!words.contains(named))
        return std::nullopt;
    if (!word->second.note.fromTheSameAs)
        return named;
    std::optional<std::string> above = resolvedParent(words, named, seen);
    // If G0003 is from the same as G0002, and G0002 is from G0001, then G0003 gets G0001. When the
    // climb leads back to the word itself, the named word is used, and breakRings deals with the
    // ring that this can leave.
    if (above && *above != strong)
        return above;
    return named;
}

// Clears the parent of the smallest number of every ring, so every chain ends at a root.
void breakRings(Words &words)
{
    for (auto &[strong, word] : words) {
        std::vector<std::string> path;
        std::set<std::string> onPath;
        std::string current = strong;
        while (true) {
            if (onPath.contains(current)) {
                // The path may have a tail before the ring, which must not count: in H0003, H0007,
                // H0005 and back to H0007, the ring is H0007 and H0005, so H0005 becomes the root.
                // Clearing H0003 would leave the ring closed.
                const auto start = std::find(path.begin(), path.end(), current);
                words.at(*std::min_element(start, path.end())).parent.reset();
                break;
            }
            onPath.insert(current);
            path.push_back(current);
            const DerivedWord &at = words.at(current);
            if (!at.parent)
                break;
            current = *at.parent;
        }
    }
}

std::string rootOf(const Words &words, std::string strong)
{
    while (const auto &parent = words.at(strong).parent)
        strong = *parent;
    return strong;
}

// The row is read by position, so the order matters. The parent is a seventh value, left out for a
// root, and it is the resolved one, which may differ from the number named in the derivation.
SortedJson memberRow(const DerivedWord &word)
{
    SortedJson row = SortedJson::array({word.strong, entryText(*word.entry, "lemma").toStdString(),
                            entryMetadataText(*word.entry, "translit").toStdString(),
                            strongsGloss(*word.entry, word.commonestRendering).toStdString(), word.count, word.flags});
    if (word.parent)
        row.push_back(*word.parent);
    return row;
}

void sortByCount(std::vector<const DerivedWord *> &list)
{
    // Equal counts fall back on the number, which is unique, so the order is the same on every
    // run.
    std::sort(list.begin(), list.end(), [](const DerivedWord *a, const DerivedWord *b) {
        return a->count != b->count ? a->count > b->count : a->strong < b->strong;
    });
}

} // namespace

DerivationParent derivationParentOf(const std::string &derivation)
{
    static const QRegularExpression trigger(
        QStringLiteral("\\bfrom\\b|\\bcorresponding to\\b|\\bof (?:Hebrew|Chaldee) origin \\("),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression number(QStringLiteral("\\b([GH])(\\d+)\\b"));
    static const QRegularExpression sameAs(QStringLiteral("^\\s*the same (?:root )?as\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression compare(QStringLiteral("\\bcompare\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression joinedByAnd(QStringLiteral("\\band\\b.*\\b[GH]\\d+\\b"));

    const QString text = QString::fromStdString(derivation);
    DerivationParent out{.aramaic = text.trimmed().startsWith(QStringLiteral("(Chaldee)"), Qt::CaseInsensitive)};
    const QRegularExpressionMatch found = trigger.match(text);
    if (!found.hasMatch())
        return out;
    const qsizetype from = found.capturedEnd();
    const qsizetype clauseEnd = text.indexOf(QLatin1Char(';'), from);
    // Only the clause up to the next semicolon counts: "from G25; compare G5384" gives G0025 and
    // never reaches the second number.
    const QString clause = text.mid(from, clauseEnd < 0 ? -1 : clauseEnd - from);
    const QRegularExpressionMatch first = number.match(clause);
    // A number that follows "compare" within the clause is a mere reference, so the word gets no
    // parent.
    if (!first.hasMatch() || clause.left(first.capturedStart()).contains(compare))
        return out;
    // "of Hebrew origin (H01904)": the number opens the brackets.
    if (found.captured().endsWith(QLatin1Char('(')) && !clause.left(first.capturedStart()).trimmed().isEmpty())
        return out;
    out.parent = indexFormOf(first.captured(1), first.captured(2));
    out.fromTheSameAs = clause.contains(sameAs);
    // Looks only after the first number: "from G1 and G2" is a compound, yet G0001 alone becomes
    // its parent.
    out.compound = clause.mid(first.capturedEnd()).contains(joinedByAnd);
    return out;
}

bool usageIsProperName(const std::string &usage)
{
    QString text = QString::fromStdString(usage).trimmed();
    // Strips marks that stand before the first word, in whatever mix: "X (Abraham" is judged by
    // its A. An X with no space after it belongs to the word and stays.
    static const QRegularExpression lead(QStringLiteral("^(?:X\\s+|[\\[(]\\s*)+"));
    text.remove(lead);
    return !text.isEmpty() && text.at(0).isUpper();
}

SortedJson rootFamiliesOf(const Json &greek, const Json &hebrew, const Json &lexemeIndex, const Json *kjvStrongIndex)
{
    const LexemeCounts counts = lexemeCountsOf(lexemeIndex);
    const TopRenderings renderings = kjvStrongIndex ? topRenderingsOf(*kjvStrongIndex) : TopRenderings();
    Words words;
    for (const Json *dictionary : {&greek, &hebrew})
        for (const auto &[strong, entry] : dictionary->items()) {
            DerivedWord word{.strong = strong, .entry = &entry};
            word.note = derivationParentOf(entryMetadataText(entry, "derivation").toStdString());
            if (const auto counted = counts.find(strong); counted != counts.end())
                word.count = counted->second;
            if (const auto rendered = renderings.find(strong); rendered != renderings.end())
                word.commonestRendering = QString::fromStdString(rendered->second);
            words[strong] = std::move(word);
        }
    for (auto &[strong, word] : words) {
        std::set<std::string> seen;
        word.parent = resolvedParent(words, strong, seen);
        // A derivation that names its own entry would be a ring of one; such a word counts as a
        // root.
        if (word.parent == strong)
            word.parent.reset();
    }
    breakRings(words);

    std::map<std::string, std::vector<const DerivedWord *>> byRoot;
    for (auto &[strong, word] : words) {
        // The flags are bits that add up: 1 for a compound, 2 for Aramaic, 4 for a proper name, 8
        // for a parent from the other language, told by the first letter of the number. A compound
        // proper name has 5.
        if (word.note.compound)
            word.flags |= 1;
        if (word.note.aramaic)
            word.flags |= 2;
        if (usageIsProperName(entryMetadataText(*word.entry, "kjv_usage").toStdString()))
            word.flags |= 4;
        if (word.parent && word.parent->front() != strong.front())
            word.flags |= 8;
        const std::string root = rootOf(words, strong);
        // The pointers stay valid because the map of words no longer changes and its elements do
        // not move.
        if (root != strong)
            byRoot[root].push_back(&word);
    }

    SortedJson families = SortedJson::array();
    SortedJson index = SortedJson::object();
    for (auto &[root, others] : byRoot) {
        const DerivedWord &rootWord = words.at(root);
        std::vector<const DerivedWord *> listed;
        std::vector<const DerivedWord *> names;
        // Proper names go to a list of their own. The root is not among these words and always
        // leads the main list, even if it is a name itself.
        for (const DerivedWord *word : others)
            ((word->flags & 4) ? names : listed).push_back(word);
        sortByCount(listed);
        sortByCount(names);
        SortedJson m = SortedJson::array();
        m.push_back(memberRow(rootWord));
        SortedJson u = SortedJson::array();
        // Taken before the family is added, so it is the index the family will have; nothing else
        // may be added to the list in between.
        const int position = int(families.size());
        index[root] = position;
        for (const DerivedWord *word : listed) {
            m.push_back(memberRow(*word));
            index[word->strong] = position;
        }
        for (const DerivedWord *word : names) {
            u.push_back(memberRow(*word));
            index[word->strong] = position;
        }
        families.push_back({{"r", root}, {"k", entryText(*rootWord.entry, "lemma").toStdString()}, {"m", std::move(m)}, {"u", std::move(u)}});
    }
    return {{"families", std::move(families)}, {"index", std::move(index)}};
}

} // namespace lectorio::bible_import
