#pragma once

// The rows of a lexeme's connections list: section labels, a rendering with
// its verse chips, the folded other renderings. Each row carries the dot its
// node has on the map.

#include "features/lexeme_analysis/application/lexeme_connections.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace lectorio {

class Router;

// A filled circle 8 across in the node's map colour.
class ConnectionDot final : public QWidget {
    Q_OBJECT
public:
    explicit ConnectionDot(const OrbitNode &node, QWidget *parent = nullptr);
    [[nodiscard]] const QColor &colour() const { return _colour; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _colour;
};

// "RENDERINGS" and, on its baseline, "in your Bible".
class ConnectionSectionLabel final : public QWidget {
    Q_OBJECT
public:
    ConnectionSectionLabel(const QString &label, const QString &hint, QWidget *parent = nullptr);
};

// A passage node's reference; a tap opens the reader at the verse.
class ConnectionVerseChip final : public TapSurface {
    Q_OBJECT
public:
    ConnectionVerseChip(const OrbitNode &node, Router *router, QWidget *parent = nullptr);
    [[nodiscard]] const OrbitNode &node() const { return _node; }
    [[nodiscard]] QSize sizeHint() const override;
    // "/bible?book=…&chapter=…&verse=…&flash=…", or none without a verse payload.
    [[nodiscard]] static std::optional<QString> locationOf(const OrbitNode &node);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    OrbitNode _node;
};

class ConnectionRenderingRow final : public QWidget {
    Q_OBJECT
public:
    ConnectionRenderingRow(const ConnectionRendering &rendering, Router *router, QWidget *parent = nullptr);
    [[nodiscard]] const QList<ConnectionVerseChip *> &chips() const { return _chips; }

private:
    QList<ConnectionVerseChip *> _chips;
};

// "+3 other" with the card's lines under it; not a control.
class ConnectionOtherRenderingsRow final : public QWidget {
    Q_OBJECT
public:
    explicit ConnectionOtherRenderingsRow(const OrbitNode &node, QWidget *parent = nullptr);
};

// A node's label taking the free width and its sublabel at the right.
[[nodiscard]] QWidget *connectionHeadLine(const OrbitNode &node, QWidget *parent = nullptr);
// The dot beside a column of content.
[[nodiscard]] QWidget *connectionDotted(const OrbitNode &node, QWidget *content, QWidget *parent = nullptr);

} // namespace lectorio
