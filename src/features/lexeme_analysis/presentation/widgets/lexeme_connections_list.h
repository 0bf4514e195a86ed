#pragma once

// A lexeme's connections as a list: its renderings with their verses, the
// other originals rendered the same way, and the words that stand near it.

#include "features/lexeme_analysis/application/lexeme_connections.h"

#include <QFont>
#include <QList>
#include <QWidget>

namespace lectorio {

class Router;

// A word node: its label and, in the original script, its title, with the
// other facts under them. Opens the word's page when the node has a route.
class ConnectionWordRow final : public QWidget {
    Q_OBJECT
public:
    ConnectionWordRow(const OrbitNode &node, const QFont &originalFont, Router *router, QWidget *parent = nullptr);
    [[nodiscard]] bool opens() const { return _opens; }
    // The node's sublabel and the payload's lines after its first, the blank ones left out.
    [[nodiscard]] static QString detailOf(const OrbitNode &node);

private:
    bool _opens = false;
};

class LexemeConnectionsList final : public QWidget {
    Q_OBJECT
public:
    LexemeConnectionsList(const OrbitGraph &graph, const QString &originalFontFamily, Router *router,
                          QWidget *parent = nullptr);
    [[nodiscard]] const LexemeConnections &connections() const { return _connections; }

private:
    LexemeConnections _connections;
};

} // namespace lectorio
