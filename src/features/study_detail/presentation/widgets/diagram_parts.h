#pragma once

// The small pieces the study detail's views share: a painted pill (filled or
// outlined, icon and label), the panel header, the section label, the empty
// state, the mode toolbar and the explanation style toggle.

#include "features/study/application/study_detail_model.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/text/kit_text.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

enum class NodeExplainStyle;
class SegmentedTabs;

struct DiagramPillStyle {
    ColourRole fill;            // none: not filled
    ColourRole outline;         // none: no outline
    ColourRole ink;             // icon and label
    std::optional<QString> icon;
    double fontSize = 13;
    int weight = 600;
    double iconSize = 16;
    double outlineWidth = 1;
    int padX = 14;
    int padY = 8;
    double radius = -1;         // below 0: a stadium
};

class DiagramPill final : public TapSurface {
    Q_OBJECT
public:
    DiagramPill(QString label, DiagramPillStyle style, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] const DiagramPillStyle &pillStyle() const { return _style; }
    // A new look or label in place: the pill stays under the pointer and keeps the focus.
    void setPillStyle(DiagramPillStyle style);
    void setLabel(QString label);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    DiagramPillStyle _style;
};

// A connection's type: its label in its colour, outlined on the background.
[[nodiscard]] DiagramPillStyle diagramTypePillStyle(QColor colour);
[[nodiscard]] DiagramPill *diagramTypePill(const QString &label, QColor colour, QWidget *parent);

// A muted icon, the title taking the free width and a primary pill action.
class DiagramPanelHeader final : public QWidget {
    Q_OBJECT
public:
    DiagramPanelHeader(const QString &icon, const QString &title, const QString &actionLabel, const QString &actionIcon,
                       std::function<void()> onAction, QWidget *parent = nullptr);
    [[nodiscard]] DiagramPill *action() const { return _action; }

private:
    DiagramPill *_action;
};

// The text upper-cased, 11 px extra bold, spaced, muted.
[[nodiscard]] KitText *makeDiagramSectionLabel(const QString &text, QWidget *parent = nullptr);

class DiagramEmptyState final : public QWidget {
    Q_OBJECT
public:
    DiagramEmptyState(const QString &icon, const QString &message, QWidget *parent = nullptr);
    [[nodiscard]] QString message() const;

private:
    KitText *_message;
};

// The segmented tabs on the desktop, three rows of two buttons when narrow;
// connections mode selects nothing.
class ModesToolbar final : public QWidget {
    Q_OBJECT
public:
    ModesToolbar(DiagramMode current, bool desktop, std::function<void(DiagramMode)> onChange, QWidget *parent = nullptr);

    [[nodiscard]] bool isDesktop() const { return _desktop; }
    [[nodiscard]] SegmentedTabs *tabs() const { return _tabs; }
    [[nodiscard]] const QList<DiagramPill *> &buttons() const { return _buttons; }
    // The labels of the selected tab or button; empty when none is.
    [[nodiscard]] QStringList selectedLabels() const;
    // Another mode chosen: the tabs or buttons stay, the chosen one shows it.
    void setCurrent(DiagramMode current);

private:
    bool _desktop;
    DiagramMode _current;
    SegmentedTabs *_tabs = nullptr;
    QList<DiagramPill *> _buttons;
};

[[nodiscard]] QString diagramModeIcon(DiagramMode mode);

// "Card" or "Banner" with a swap icon.
[[nodiscard]] QString explainStyleLabel(NodeExplainStyle style);
[[nodiscard]] DiagramPill *makeExplainStyleToggle(NodeExplainStyle style, std::function<void()> onToggle,
                                                  QWidget *parent = nullptr);

} // namespace lectorio
