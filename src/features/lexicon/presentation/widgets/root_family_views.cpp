/*
 * Shows a root family as a list of rows or as an orbit map, below a header with the switch and
 * above a footnote. List and tab each keep their own copy of the family, and both answer a change
 * of state by replacing their whole body widget. Pointers to rows, list, panel, toggle or button
 * taken before such a change must therefore be fetched again. The tab keeps its graph across
 * rebuilds, but a list made anew starts collapsed.
 */
#include "features/lexicon/presentation/widgets/root_family_views.h"

#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/application/root_family_orbit_graph.h"
#include "features/lexicon/presentation/widgets/lexicon_orbit_map.h"
#include "features/lexeme_analysis/presentation/widgets/lexicon_text_button.h"
#include "features/lexicon/presentation/widgets/lexicon_view_toggles.h"
#include "features/lexicon/presentation/widgets/root_family_row.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"
#include "services/settings/reading_preferences_store.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/hide_and_delete_later.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/reading_font_style.h"

#include <QHBoxLayout>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

// Collapses only families above kWholeUpTo: 10 members are all listed, while 11 are cut to the
// first 8, so the button reveals at least three more rows. The word's chain is inserted afterwards
// and comes on top of that limit.
QList<RootFamilyMember> RootFamilyList::shownMembers(const RootFamily &family, const QString &strong, bool expanded)
{
    const bool collapsible = family.members.size() > kWholeUpTo;
    QList<RootFamilyMember> shown =
        collapsible && !expanded ? family.members.mid(0, kCollapsedRows) : family.members;
    QList<RootFamilyMember> chain = family.chainFor(strong);
    std::reverse(chain.begin(), chain.end());
    if (!chain.isEmpty()) {
        // The chain goes right below the root if the root leads the list, otherwise to the very
        // top. Inserting at a rising index keeps the reversed order: with the root first and
        // chainFor giving a, b, the rows read root, b, a, then the rest.
        const bool rootFirst = !shown.isEmpty() && family.rootStrong && shown.first().strong == *family.rootStrong;
        const qsizetype at = rootFirst ? 1 : 0;
        for (qsizetype i = 0; i < chain.size(); ++i)
            shown.insert(at + i, chain[i]);
    }
    return shown;
}

RootFamilyList::RootFamilyList(RootFamily family, QString strong, LexemeMapServices services, QWidget *parent)
    : QWidget(parent), _family(std::move(family)), _strong(std::move(strong)), _services(services),
      _column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("RootFamilyList"));
    _column->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

// Rebuilds even when the value is unchanged, so the rows are replaced on each call.
void RootFamilyList::setExpanded(bool expanded)
{
    _expanded = expanded;
    rebuild();
}

void RootFamilyList::rebuild()
{
    // The button's handler reaches this point through setExpanded while the button still sits in
    // the old body. Deletion therefore has to be deferred, or the button would be destroyed during
    // its own click.
    hideAndDeleteLater(_body);
    // These pointers refer to children of the old body and must not outlast it.
    _rows.clear();
    _more = nullptr;
    _body = new QWidget(this);
    auto *column = flushColumn(_body, 2);
    const QList<RootFamilyMember> shown = shownMembers(_family, _strong, _expanded);
    QSet<QString> onChain;
    for (const RootFamilyMember &member : _family.chainFor(_strong))
        onChain.insert(member.strong);
    // One lemma that is not Hebrew widens the lemma column of all rows from 104 to 136, which
    // keeps them aligned. Only the shown members are examined, so expanding the list can change
    // the width.
    const bool anyGreek =
        std::any_of(shown.cbegin(), shown.cend(), [](const RootFamilyMember &m) { return !m.isHebrew(); });
    const QString fontFamily = _services.readingPreferences ? _services.readingPreferences->fontFamily() : QString();
    const QFont lemmaFont = applyOriginalLanguageFont(fontFamily, kitFont(17, 600));
    // Taken from the whole family and not from the shown rows, so a bar keeps its proportion when
    // the list is expanded or collapsed.
    const int familyMax = _family.maxOccurrences();
    for (const RootFamilyMember &member : shown) {
        auto *row = new RootFamilyRow({.member = member,
                                       .family = &_family,
                                       .current = member.strong == _strong,
                                       .lemmaFont = lemmaFont,
                                       .familyMax = familyMax,
                                       .lemmaWidth = anyGreek ? 136.0 : 104.0,
                                       .onChain = onChain.contains(member.strong),
                                       .router = _services.router},
                                      _body);
        column->addWidget(row);
        _rows.append(row);
    }
    // The test and the label both use the family's own size. Chain rows inserted by shownMembers
    // are not counted, so they neither bring up the button nor change its number.
    if (_family.members.size() > kWholeUpTo) {
        _more = new LexiconTextButton(_expanded ? QStringLiteral("Show fewer")
                                                : QStringLiteral("Show all %1 words").arg(_family.members.size()),
                                      false, [this] { setExpanded(!_expanded); }, _body);
        _more->setObjectName(QStringLiteral("RootFamilyMore"));
        column->addWidget(_more, 0, Qt::AlignLeft);
    }
    _column->addWidget(_body);
    // A child created after its parent became visible starts out hidden, so a body made by a later
    // rebuild needs this call.
    _body->show();
}

RootFamilyOrbitPanel::RootFamilyOrbitPanel(OrbitGraphPtr graph, double height, LexemeMapServices services,
                                           QWidget *parent)
    : QWidget(parent), _graph(std::move(graph))
{
    setObjectName(QStringLiteral("RootFamilyOrbitPanel"));
    auto *column = flushColumn(this, 10);
    column->addWidget(new KitText(QStringLiteral("The root in front; every word behind the one it grew from. Tap a word "
                                                 "to go to it; drag to turn the map."),
                                  {.font = kitFont(13), .colour = &AppColors::textSecondary}, this));
    // Without providers the map gets an empty translation id.
    _map = makeLexiconOrbitMap(
        {.graph = _graph,
         .height = height,
         .router = services.router,
         .translationId = services.providers ? services.providers->translationId() : QString(),
         .rootFootnote = QStringLiteral("Each word here is its own Strong's entry; the list view has their counts.")},
        this);
    column->addWidget(_map);
}

// A second language is named when the family has borrowed words or when a chain member differs in
// language from the family. A Greek family with a Hebrew word in the chain reads "tagged Greek and
// Hebrew texts", with the plural following the same flag.
QString RootFamilyTab::footnoteFor(const RootFamily &family, const QString &strong)
{
    const bool hebrew = family.isHebrew();
    bool crosses = family.hasBorrowed();
    for (const RootFamilyMember &member : family.chainFor(strong))
        crosses = crosses || member.isHebrew() != hebrew;
    QString languages = hebrew ? QStringLiteral("Hebrew") : QStringLiteral("Greek");
    if (crosses)
        languages += hebrew ? QStringLiteral(" and Greek") : QStringLiteral(" and Hebrew");
    return QStringLiteral("Counts are occurrences in the tagged ") + languages + QStringLiteral(" text") +
           (crosses ? QStringLiteral("s") : QString()) + QStringLiteral(". Tap a word to open its page.");
}

// The footnote is computed from the members _family and _strong, not from the moved-from
// parameters. This relies on both being declared before _footnote, since members are initialized
// in declaration order.
RootFamilyTab::RootFamilyTab(RootFamily family, QString strong, double mapHeight, LexemeMapServices services,
                             QWidget *parent)
    : QWidget(parent), _family(std::move(family)), _strong(std::move(strong)), _mapHeight(mapHeight),
      _services(services), _footnote(footnoteFor(_family, _strong)), _column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("RootFamilyTab"));
    _column->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

// Word and family are fixed after construction, which leaves the highlight colour as the one input
// to compare. The colour is checked when the graph is asked for, and rebuild() asks only in map
// mode, so showing the list builds no graph.
OrbitGraphPtr RootFamilyTab::graph()
{
    const quint32 colour = AppColors::primary().rgba();
    if (!_graph || colour != _graphColour) {
        _graph = buildRootFamilyOrbitGraph(_strong, colour, _family);
        _graphColour = colour;
    }
    return _graph;
}

// The choice is stored whether or not a map can be drawn, so mapShown() may be true while the list
// is on screen.
void RootFamilyTab::showMap(bool map)
{
    _mapShown = map;
    rebuild();
}

void RootFamilyTab::rebuild()
{
    // The toggle that calls showMap is a child of the old content, so that content must survive
    // until its handler has returned.
    hideAndDeleteLater(_content);
    // Just one of the two is set again below; clearing both first keeps the accessor of the absent
    // view null.
    _list = nullptr;
    _panel = nullptr;
    _content = new QWidget(this);
    auto *column = flushColumn(_content, 0);
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new KitText(_family.describe(_strong), {.font = kitFont(12.5), .colour = &AppColors::textSecondary},
                                  _content),
                      1);
    _toggle = new ListMapToggle(_mapShown, [this](bool map) { showMap(map); }, QStringLiteral("Family"), _content);
    header->addWidget(_toggle, 0, Qt::AlignTop);
    column->addLayout(header);
    column->addSpacing(10);
    // A map needs its root node; without one the list stands in.
    const OrbitGraphPtr mapGraph = _mapShown ? graph() : nullptr;
    if (mapGraph && mapGraph->root()) {
        _panel = new RootFamilyOrbitPanel(mapGraph, _mapHeight, _services, _content);
        column->addWidget(_panel);
    } else {
        _list = new RootFamilyList(_family, _strong, _services, _content);
        column->addWidget(_list);
    }
    column->addSpacing(6);
    column->addWidget(new KitText(_footnote, {.font = kitFont(10.5), .colour = &AppColors::textMuted}, _content));
    _column->addWidget(_content);
    _content->show();
}

} // namespace lectorio
