#pragma once

// The reference diagram: the studied passage in the middle, its linked
// passages on an ellipse, joined by travelling flow marks that end in an
// arrowhead; a tapped node is explained in a card or a banner.

#include "models/study/reference_link.h"

#include <QColor>
#include <QHash>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class AnimationController;
class BibleStudyStore;

enum class NodeExplainStyle { card, banner };

struct DiagramNodeLayout final {
    QString id;
    QString targetLabel;
    QString typeLabel;
    QColor colour;
    QPointF centre;
    QRectF rect;
    std::optional<QString> note;
};

// Width of a text in the diagram's semi-bold face at a pixel size.
using DiagramTextMeasure = std::function<double(const QString &text, double pixelSize)>;
[[nodiscard]] double measureDiagramText(const QString &text, double pixelSize);

[[nodiscard]] QList<DiagramNodeLayout> computeDiagramNodeLayout(const QString &passageId, const QList<ReferenceLink> &links,
                                                               QSizeF canvas, const BibleStudyStore &store,
                                                               const DiagramTextMeasure &measure = measureDiagramText);
// The horizontal and vertical radii of the ellipse for a canvas.
[[nodiscard]] QPointF diagramRadii(QSizeF canvas);
// Where the ray from the box's centre toward the point leaves the box.
[[nodiscard]] QPointF pointOnRectFromCenter(const QRectF &box, QPointF point);
// Where a node's explanation card goes on a canvas: its box and whether it is below the node.
struct DiagramCardPlace final {
    QRectF box;
    bool below = true;
};
[[nodiscard]] DiagramCardPlace diagramCardPlace(QSizeF canvas, const QRectF &node, double contentHeight);

class CastShadow;
class NodeExplanation;

class ReferenceDiagramCanvas final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSelectMs = 260;

    ReferenceDiagramCanvas(QString passageId, QList<ReferenceLink> links, BibleStudyStore &store,
                           AnimationController &flow, NodeExplainStyle style, QWidget *parent = nullptr);

    // A list without the selected link clears the selection at once.
    void setLinks(QList<ReferenceLink> links);
    void setExplainStyle(NodeExplainStyle style);

    [[nodiscard]] QList<DiagramNodeLayout> layoutNow() const;
    [[nodiscard]] const std::optional<DiagramNodeLayout> &selected() const { return _selected; }
    [[nodiscard]] NodeExplanation *explanation() const { return _explanation; }
    [[nodiscard]] double selectValue() const;
    // The select animation, for tests that settle it.
    [[nodiscard]] AnimationController &selectAnimation() const { return *_select; }
    // The tap rule: the last node holding the point, or none.
    void tapAt(QPointF point);

    [[nodiscard]] QSize sizeHint() const override { return {440, 300}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void selectNode(const DiagramNodeLayout &node);
    void dismiss();
    void clearSelection();
    void placeExplanation();
    [[nodiscard]] double cachedWidth(const QString &text, double pixelSize) const;

    QString _passageId;
    QList<ReferenceLink> _links;
    QPointer<BibleStudyStore> _store;
    AnimationController &_flow;
    NodeExplainStyle _style;
    AnimationController *_select;
    std::optional<DiagramNodeLayout> _selected;
    bool _dismissing = false;
    NodeExplanation *_explanation = nullptr;
    mutable QHash<QString, double> _widths;
};

// The card or banner that explains a node: its label, a close icon, the
// type pill and the link's note. Taps on it go nowhere else.
class NodeExplanation final : public QWidget {
    Q_OBJECT
public:
    NodeExplanation(const DiagramNodeLayout &node, std::function<void()> onClose, QWidget *parent = nullptr);

    [[nodiscard]] QString noteText() const;
    [[nodiscard]] QWidget *closeButton() const { return _close; }
    // The soft shadow beneath the card, drawn by its sibling.
    [[nodiscard]] CastShadow *castShadow() const { return _shadow; }
    [[nodiscard]] int contentHeightFor(int width) const;
    void setShown(double value, bool anchorTop, bool banner);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> _onClose;
    QWidget *_close;
    QWidget *_content;
    class KitText *_note;
    CastShadow *_shadow;
    double _shown = 1;
};

} // namespace lectorio
