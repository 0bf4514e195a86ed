#include "features/lexicon/application/root_family_orbit_graph.h"

#include "services/lexicon/index/lexicon_explorer_service.h"
#include "features/topic_orbit/application/orbit_layout.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace lectorio {

namespace {

// A base number, not a hard limit: the focus, the root and the words linking them are added on top
// when they fall outside the first 24.
constexpr int kShownMembers = 24;
// How many of the left-out words the extra node spells out before it gives just a number.
constexpr int kListedMore = 12;

const QString kDot = QStringLiteral(" \u00B7 ");

OrbitNodeKind kindOf(const QString &strong)
{
    return strong.startsWith(QLatin1Char('H')) ? OrbitNodeKind::hebrew : OrbitNodeKind::greek;
}

// Falls back to the lemma, so a word without a transliteration still has a label.
QString nameOf(const RootFamilyMember &member) { return member.translit.isEmpty() ? member.lemma : member.translit; }

// Flags can be combined but one role is shown, so the order of the tests is the priority. Flags 5,
// compound (1) plus name (4), gives "name". The root test goes first and hides any flag on the
// root word.
QString roleOf(const RootFamilyMember &member, const std::optional<QString> &rootStrong)
{
    if (rootStrong && member.strong == *rootStrong)
        return QStringLiteral("root");
    if (member.has(RootFamilyMember::kBorrowed))
        return member.borrowedLabel();
    if (member.has(RootFamilyMember::kName))
        return QStringLiteral("name");
    if (member.has(RootFamilyMember::kCompound))
        return QStringLiteral("compound");
    if (member.has(RootFamilyMember::kAramaic))
        return QStringLiteral("Aramaic");
    return {};
}

// Tests in the same order as roleOf, so that the sentence in the details agrees with the tag under
// the node. Change both together.
std::optional<QString> roleSentence(const RootFamilyMember &member, const std::optional<QString> &rootStrong)
{
    if (rootStrong && member.strong == *rootStrong)
        return QStringLiteral("The root the family is built on.");
    if (member.has(RootFamilyMember::kBorrowed))
        return QStringLiteral("Borrowed across the language line: the ") + member.borrowedLabel() +
               QStringLiteral(" of a word in this family.");
    if (member.has(RootFamilyMember::kName))
        return QStringLiteral("A name built on this root, not counted among its words.");
    if (member.has(RootFamilyMember::kCompound))
        return QStringLiteral("A compound: two parts, filed under its head.");
    if (member.has(RootFamilyMember::kAramaic))
        return QStringLiteral("The Aramaic word Strong's ties to this Hebrew root.");
    return std::nullopt;
}

// Tags go beneath the node and the fuller lines into its payload. A focus that is the root and
// occurs 12 times reads "this word · root · 12×"; a count of 0 adds neither a tag nor an
// occurrence line.
OrbitNode memberNode(const RootFamilyMember &member, const QString &focus, quint32 accent,
                     const std::optional<QString> &rootStrong)
{
    const bool isFocus = member.strong == focus;
    QStringList tags;
    if (isFocus)
        tags << QStringLiteral("this word");
    if (const QString role = roleOf(member, rootStrong); !role.isEmpty())
        tags << role;
    if (member.count > 0)
        tags << QString::number(member.count) + QStringLiteral("\u00D7");

    OrbitInfoPayload info;
    info.title = member.lemma;
    QStringList head;
    for (const QString &part : {member.translit, LexiconExplorerService::displayStrong(member.strong)})
        if (!part.isEmpty())
            head << part;
    if (!head.isEmpty())
        info.lines << head.join(kDot);
    if (!member.gloss.isEmpty())
        info.lines << member.gloss;
    if (member.count >= 1)
        info.lines << QStringLiteral("Occurs ") +
                          (member.count == 1 ? QStringLiteral("once") : QString::number(member.count) + QStringLiteral(" times")) +
                          QStringLiteral(".");
    if (const std::optional<QString> sentence = roleSentence(member, rootStrong))
        info.lines << *sentence;
    // The focus gets no route, since its page is the one the graph is drawn for.
    if (!isFocus)
        info.route = QStringLiteral("/lexicon/") + member.strong;
    info.actionLabel = QStringLiteral("Open in Lexicon");
    info.rtl = member.isHebrew();

    OrbitNode node;
    node.id = member.strong;
    node.kind = kindOf(member.strong);
    node.label = nameOf(member);
    node.sublabel = tags.join(kDot);
    node.payload = makeOrbitPayload(std::move(info));
    if (isFocus)
        node.color = accent;
    return node;
}

// A null parent means the edge starts at the root node and reads "the root". The borrowed wording
// needs a parent in the other language; without one the later flags decide, so a borrowed name is
// labelled as a name and a merely borrowed word as derived.
QString edgeLabel(const RootFamilyMember &member, const RootFamilyMember *parent)
{
    const QString parentName = parent ? nameOf(*parent) : QStringLiteral("the root");
    if (member.has(RootFamilyMember::kBorrowed) && parent && parent->isHebrew() != member.isHebrew())
        return member.borrowedLabel() + QStringLiteral(" of ") + parentName;
    if (member.has(RootFamilyMember::kName))
        return QStringLiteral("Name built on ") + parentName;
    if (member.has(RootFamilyMember::kCompound))
        return QStringLiteral("Built on ") + parentName;
    if (member.has(RootFamilyMember::kAramaic))
        return QStringLiteral("Aramaic twin of ") + parentName;
    return QStringLiteral("Derived from ") + parentName;
}

bool holds(const QList<RootFamilyMember> &members, const QString &strong)
{
    return std::any_of(members.cbegin(), members.cend(), [&](const RootFamilyMember &m) { return m.strong == strong; });
}

} // namespace

OrbitGraphPtr buildRootFamilyOrbitGraph(const QString &focus, quint32 accent, const RootFamily &family)
{
    const RootFamilyMember *listedRoot = nullptr;
    if (family.rootStrong)
        for (const RootFamilyMember &member : family.members)
            if (member.strong == *family.rootStrong) {
                listedRoot = &member;
                break;
            }
    const QString rootId = listedRoot ? listedRoot->strong : QStringLiteral("root");
    const OrbitNodeKind familyKind = family.isHebrew() ? OrbitNodeKind::hebrew : OrbitNodeKind::greek;

    QList<OrbitNode> nodes;
    QList<OrbitEdge> edges;
    if (!listedRoot) {
        OrbitInfoPayload info;
        info.title = QStringLiteral("An unused root");
        info.lines << QStringLiteral("Scripture never uses this root as a word of its own; these ") +
                          QString::number(family.members.size()) + QStringLiteral(" words are built on it.");
        nodes.append(OrbitNode{.id = rootId,
                               .kind = familyKind,
                               .label = QStringLiteral("unused root"),
                               .sublabel = QString::number(family.members.size()) + QStringLiteral(" words"),
                               .payload = makeOrbitPayload(std::move(info)),
                               .color = std::nullopt,
                               .position = {}});
    }

    // mid() copes with a shorter list, so a small family is shown whole.
    QList<RootFamilyMember> shown = family.members.mid(0, kShownMembers);
    // Adds a member beyond the first 24 and does nothing for a word already shown or not listed,
    // which keeps node ids from repeating.
    const auto appendListed = [&](const QString &strong) {
        if (holds(shown, strong))
            return;
        for (const RootFamilyMember &member : family.members)
            if (member.strong == strong) {
                shown.append(member);
                return;
            }
    };
    appendListed(focus);
    // The root node must exist for the layout, the focus and the chrome.
    if (listedRoot)
        appendListed(listedRoot->strong);
    // Empty when the focus is itself a member. Otherwise it starts at the focus and ends at the
    // unlisted word nearest the family.
    const QList<RootFamilyMember> chain = family.chainFor(focus);
    if (!chain.isEmpty()) {
        // The member the chain hangs from must be shown too, or the last link would be drawn from
        // the root node instead of from its real parent.
        if (const std::optional<QString> anchor = chain.last().parent; anchor && family.contains(*anchor))
            appendListed(*anchor);
        // Walked backwards so that words are added from the family outwards, with the focus last.
        for (auto it = chain.crbegin(); it != chain.crend(); ++it)
            if (!holds(shown, it->strong))
                shown.append(*it);
    }

    // Built only after the selection is final. The positions serve for finding parents, and the
    // keys later tell which members were left out.
    QHash<QString, qsizetype> shownAt;
    for (qsizetype i = 0; i < shown.size(); ++i)
        shownAt.insert(shown[i].strong, i);
    for (const RootFamilyMember &member : shown) {
        nodes.append(memberNode(member, focus, accent, family.rootStrong));
        // The root node has no incoming edge; the other words get one each.
        if (member.strong == rootId)
            continue;
        // Stays null when the word has no parent or the parent is not shown, and the edge then
        // starts at the root node, so no edge refers to a missing node.
        const RootFamilyMember *parent = nullptr;
        if (member.parent && shownAt.contains(*member.parent))
            parent = &shown[shownAt.value(*member.parent)];
        // A parent that is the root node itself still reads by name.
        edges.append(OrbitEdge{.from = parent ? parent->strong : rootId,
                               .to = member.strong,
                               .dashed = false,
                               .label = edgeLabel(member, parent)});
    }

    // Taken from the members only, so unlisted words never enter this number. With 40 members and
    // a focus at position 30, 25 are shown if the root is among the first 24, and 15 are hidden.
    QList<RootFamilyMember> hidden;
    for (const RootFamilyMember &member : family.members)
        if (!shownAt.contains(member.strong))
            hidden.append(member);
    if (!hidden.isEmpty()) {
        OrbitInfoPayload info;
        info.title = QString::number(hidden.size()) + QStringLiteral(" more words on this root");
        for (qsizetype i = 0; i < hidden.size() && i < kListedMore; ++i) {
            QStringList parts;
            for (const QString &part : {hidden[i].lemma, hidden[i].gloss})
                if (!part.isEmpty())
                    parts << part;
            info.lines << parts.join(QStringLiteral(" \u2014 "));
        }
        // With 15 hidden words, 12 are listed and this line reads "and 3 more."
        if (hidden.size() > kListedMore)
            info.lines << QStringLiteral("and ") + QString::number(hidden.size() - kListedMore) +
                              QStringLiteral(" more.");
        info.lines << QStringLiteral("The list view has every one of them.");
        nodes.append(OrbitNode{.id = QStringLiteral("more"),
                               .kind = familyKind,
                               .label = QStringLiteral("+") + QString::number(hidden.size()) + QStringLiteral(" more"),
                               .sublabel = QStringLiteral("words"),
                               .payload = makeOrbitPayload(std::move(info)),
                               .color = std::nullopt,
                               .position = {}});
        edges.append(OrbitEdge{.from = rootId,
                               .to = QStringLiteral("more"),
                               .dashed = false,
                               .label = QString::number(hidden.size()) + QStringLiteral(" more words on the same root")});
    }

    auto graph = std::make_shared<OrbitGraph>(std::move(edges), std::move(nodes), rootId);
    // The seed depends on the root and its label, not on the focus, so opening another word of the
    // family starts the layout from the same seed. The label also tells apart families whose root
    // id is the plain "root".
    layoutOrbitGraph(*graph, stableSeed(rootId + QLatin1Char(':') + family.rootLabel()));
    return graph;
}

} // namespace lectorio
