#pragma once

// A lexeme's connections with the list/map switch: the map first. Given a
// number it shows that word (the reader's card); without one it follows the
// word the word-study page shows.

#include "features/lexicon/presentation/widgets/lexeme_map_services.h"

#include <QString>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace lectorio {

class LexemeConnectionsList;
class LexemeOrbitPanel;
class LexemeOrbitWatch;
class ListMapToggle;

class LexemeConnectionsTab final : public QWidget {
    Q_OBJECT
public:
    LexemeConnectionsTab(LexemeMapServices services, std::optional<QString> strong, QWidget *parent = nullptr);

    [[nodiscard]] bool mapShown() const { return _mapShown; }
    void showMap(bool map);
    [[nodiscard]] ListMapToggle *toggle() const { return _toggle; }
    // One of them, as the switch says; the list is null until it has a graph.
    [[nodiscard]] LexemeOrbitPanel *orbitPanel() const { return _panel; }
    [[nodiscard]] LexemeConnectionsList *list() const { return _list; }
    [[nodiscard]] QWidget *body() const { return _body; }

private:
    void rebuild();
    [[nodiscard]] QWidget *listBody();

    LexemeMapServices _services;
    std::optional<QString> _strong;
    bool _mapShown = true;
    LexemeOrbitWatch *_watch = nullptr;
    QVBoxLayout *_column;
    QWidget *_header = nullptr;
    QWidget *_body = nullptr;
    ListMapToggle *_toggle = nullptr;
    LexemeOrbitPanel *_panel = nullptr;
    LexemeConnectionsList *_list = nullptr;
};

} // namespace lectorio
