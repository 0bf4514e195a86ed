/*
 * Answers questions about a family of words that share a root, and puts a word's place in it into
 * English. Lookups go by Strong's number over two lists: members, which are counted, and unlisted
 * words, which only lead into the family through their parent links. describe() joins an optional
 * lead clause about the word to a closing remark on the family's size. Nothing is cached, so the
 * answers follow whatever the public lists hold at the time.
 */
#include "features/lexicon/application/root_family.h"

#include <QSet>

#include <algorithm>

namespace lectorio {
namespace {

const QString kSeparately = QStringLiteral("Strong's numbers each of them separately.");

// A linear search in which the first match wins. The pointer refers into the list itself, so it is
// valid only while that list lives and is not changed.
const RootFamilyMember *findIn(const QList<RootFamilyMember> &list, const QString &strong)
{
    const auto found =
        std::find_if(list.cbegin(), list.cend(), [&strong](const RootFamilyMember &m) { return m.strong == strong; });
    return found == list.cend() ? nullptr : &*found;
}

} // namespace

QString RootFamilyMember::borrowedLabel() const
{
    return isHebrew() ? QStringLiteral("Hebrew form") : QStringLiteral("Greek form");
}

const RootFamilyMember *RootFamily::root() const { return rootStrong ? findIn(members, *rootStrong) : nullptr; }

// The key text wins over the root word's lemma. The result is empty when the key is blank and
// there is no root among the members, and callers choose their wording by that.
QString RootFamily::rootLabel() const
{
    if (rootKey && !rootKey->trimmed().isEmpty())
        return rootKey->trimmed();
    if (const RootFamilyMember *word = root())
        return word->lemma.trimmed();
    return {};
}

// The first member that is not borrowed decides, since a borrowed form belongs to the other
// language. If all are borrowed the first one decides, and an empty family counts as Greek.
bool RootFamily::isHebrew() const
{
    for (const RootFamilyMember &member : members)
        if (!member.has(RootFamilyMember::kBorrowed))
            return member.isHebrew();
    return !members.isEmpty() && members.front().isHebrew();
}

int RootFamily::maxOccurrences() const
{
    int most = 0;
    for (const RootFamilyMember &member : members)
        most = std::max(most, member.count);
    return most;
}

bool RootFamily::hasBorrowed() const
{
    return std::any_of(members.cbegin(), members.cend(),
                       [](const RootFamilyMember &m) { return m.has(RootFamilyMember::kBorrowed); });
}

bool RootFamily::contains(const QString &strong) const { return findIn(members, strong) != nullptr; }

const RootFamilyMember *RootFamily::memberFor(const QString &strong) const
{
    if (const RootFamilyMember *listed = findIn(members, strong))
        return listed;
    return findIn(unlisted, strong);
}

// Follows parent links from the word upwards and stops at a listed member, an unknown number or a
// missing parent. If unlisted A has parent B, and unlisted B has listed parent C, the chain is A,
// B. A listed word gives an empty chain. The visited set ends the walk when parents form a loop.
QList<RootFamilyMember> RootFamily::chainFor(const QString &strong) const
{
    QList<RootFamilyMember> chain;
    QSet<QString> visited;
    QString current = strong;
    while (!visited.contains(current)) {
        visited.insert(current);
        if (contains(current))
            break;
        const RootFamilyMember *word = memberFor(current);
        if (!word)
            break;
        chain.push_back(*word);
        if (!word->parent)
            break;
        current = *word->parent;
    }
    return chain;
}

// None for the root itself and for words that are neither names nor borrowed; describe() then
// speaks of the family only.
std::optional<QString> RootFamily::_leadClause(const RootFamilyMember &member) const
{
    if (rootStrong && member.strong == *rootStrong)
        return std::nullopt;
    const RootFamilyMember *parent = member.parent ? memberFor(*member.parent) : nullptr;
    const bool parentIsRoot = parent && rootStrong && parent->strong == *rootStrong;
    const QString label = rootLabel();
    // U+200E is the left-to-right mark. After a Hebrew label it keeps the full stop that follows
    // in its place in the English sentence instead of letting it join the right-to-left run.
    const QString rootText = isHebrew() && !label.isEmpty() ? label + QChar(0x200E) : label;

    QString clause;
    // Order matters. The borrowed wording needs a parent in the other language, so a borrowed name
    // with a parent in its own language falls through to the name branches. The second name branch
    // may use parent unchecked because the one before it has taken the case without a parent.
    if (member.has(RootFamilyMember::kBorrowed) && parent && member.isHebrew() != parent->isHebrew())
        clause = member.lemma + QStringLiteral(" is the ") + member.borrowedLabel() + QStringLiteral(" of ") + parent->lemma;
    else if (member.has(RootFamilyMember::kName) && (!parent || parentIsRoot))
        clause = label.isEmpty() ? member.lemma + QStringLiteral(" is a name built on this root")
                                 : member.lemma + QStringLiteral(" is a name built on the root ") + rootText;
    else if (member.has(RootFamilyMember::kName))
        clause = member.lemma + QStringLiteral(" is a name built on ") + parent->lemma;
    else if (member.has(RootFamilyMember::kBorrowed))
        clause = label.isEmpty() ? member.lemma + QStringLiteral(" was borrowed into this family")
                                 : member.lemma + QStringLiteral(" was borrowed from the root ") + rootText;
    else
        return std::nullopt;

    // The tracing half is added only when the parent is a word other than the root and there is a
    // label to name; otherwise the clause already says everything.
    if (!parent || parentIsRoot || label.isEmpty())
        return clause + QLatin1Char('.');
    const QString traced = parent->has(RootFamilyMember::kName) ? QStringLiteral("a name Strong's traces to the root ")
                                                                 : QStringLiteral("which Strong's traces to the root ");
    return clause + QStringLiteral(", ") + traced + rootText + QLatin1Char('.');
}

QString RootFamily::describe(const QString &strong) const
{
    const auto n = members.size();
    const QString label = rootLabel();
    const RootFamilyMember *member = memberFor(strong);
    const std::optional<QString> lead = member ? _leadClause(*member) : std::nullopt;
    if (!lead) {
        if (!label.isEmpty())
            return QStringLiteral("%1 words share the root %2. ").arg(n).arg(label) + kSeparately;
        return QStringLiteral("%1 words share a root Scripture never uses on its own. ").arg(n) + kSeparately;
    }
    if (n < 2)
        return *lead + QStringLiteral(" Scripture has no other word on that root.");
    if (!label.isEmpty())
        return *lead + QStringLiteral(" %1 words share that root; ").arg(n) + kSeparately;
    return *lead + QStringLiteral(" %1 words share that unused root; ").arg(n) + kSeparately;
}

} // namespace lectorio
