#pragma once

// A root family as a list with occurrence bars or as an orbit map, with the
// list/map switch, the family's description and a footnote.

#include "features/lexicon/application/root_family.h"
#include "features/lexicon/presentation/widgets/lexeme_map_services.h"
#include "features/topic_orbit/domain/orbit_graph.h"

#include <QList>
#include <QString>
#include <QWidget>

class QVBoxLayout;

namespace lectorio {

class LexiconTextButton;
class ListMapToggle;
class OrbitMapPanel;
class RootFamilyRow;

class RootFamilyList final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCollapsedRows = 8;
    static constexpr int kWholeUpTo = 10;

    RootFamilyList(RootFamily family, QString strong, LexemeMapServices services, QWidget *parent = nullptr);

    [[nodiscard]] bool isExpanded() const { return _expanded; }
    void setExpanded(bool expanded);
    [[nodiscard]] const QList<RootFamilyRow *> &rows() const { return _rows; }
    // Null unless the family has more than ten words.
    [[nodiscard]] LexiconTextButton *moreButton() const { return _more; }
    // The members shown, the word's unlisted chain in place.
    [[nodiscard]] static QList<RootFamilyMember> shownMembers(const RootFamily &family, const QString &strong,
                                                              bool expanded);

private:
    void rebuild();

    RootFamily _family;
    QString _strong;
    LexemeMapServices _services;
    bool _expanded = false;
    QVBoxLayout *_column;
    QWidget *_body = nullptr;
    QList<RootFamilyRow *> _rows;
    LexiconTextButton *_more = nullptr;
};

class RootFamilyOrbitPanel final : public QWidget {
    Q_OBJECT
public:
    RootFamilyOrbitPanel(OrbitGraphPtr graph, double height, LexemeMapServices services, QWidget *parent = nullptr);
    [[nodiscard]] const OrbitGraphPtr &graph() const { return _graph; }
    [[nodiscard]] OrbitMapPanel *mapPanel() const { return _map; }

private:
    OrbitGraphPtr _graph;
    OrbitMapPanel *_map = nullptr;
};

class RootFamilyTab final : public QWidget {
    Q_OBJECT
public:
    RootFamilyTab(RootFamily family, QString strong, double mapHeight, LexemeMapServices services,
                  QWidget *parent = nullptr);

    [[nodiscard]] bool mapShown() const { return _mapShown; }
    void showMap(bool map);
    [[nodiscard]] ListMapToggle *toggle() const { return _toggle; }
    [[nodiscard]] RootFamilyList *list() const { return _list; }
    [[nodiscard]] RootFamilyOrbitPanel *orbitPanel() const { return _panel; }
    [[nodiscard]] const QString &footnote() const { return _footnote; }
    // Built again only for another highlight colour.
    [[nodiscard]] OrbitGraphPtr graph();

    // "Counts are occurrences in the tagged Greek text. Tap a word to open its page."
    [[nodiscard]] static QString footnoteFor(const RootFamily &family, const QString &strong);

private:
    void rebuild();

    RootFamily _family;
    QString _strong;
    double _mapHeight;
    LexemeMapServices _services;
    bool _mapShown = false;
    QString _footnote;
    OrbitGraphPtr _graph;
    quint32 _graphColour = 0;
    QVBoxLayout *_column;
    QWidget *_content = nullptr;
    ListMapToggle *_toggle = nullptr;
    RootFamilyList *_list = nullptr;
    RootFamilyOrbitPanel *_panel = nullptr;
};

} // namespace lectorio
