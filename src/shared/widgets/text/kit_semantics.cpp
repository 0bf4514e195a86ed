/*
 * Keeps a control's label, role and states as dynamic properties on the widget itself, and answers
 * accessibility queries from them. Setting a label marks the widget, and the factory then builds
 * its node for widgets so marked. Label and states are read at each query, so a later change needs
 * no new node, while the role is fixed when the node is built.
 */
#include "shared/widgets/text/kit_semantics.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace lectorio {

namespace {

constexpr const char *kLabelProperty = "kitSemanticLabel";
constexpr const char *kButtonProperty = "kitSemanticButton";
constexpr const char *kSelectedProperty = "kitSemanticSelected";
constexpr const char *kExpandedProperty = "kitSemanticExpanded";

class KitAccessible final : public QAccessibleWidget {
public:
    explicit KitAccessible(QWidget *widget)
        : QAccessibleWidget(widget, widget->property(kButtonProperty).toBool() ? QAccessible::Button
                                                                               : QAccessible::StaticText)
    {
    }

    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return widget()->property(kLabelProperty).toString();
        return QAccessibleWidget::text(kind);
    }

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.disabled = !widget()->isEnabled();
        // An unset property is invalid, which differs from false: a control never given a
        // selection is not announced as checkable, while an unselected one is announced as
        // unchecked.
        if (const QVariant selected = widget()->property(kSelectedProperty); selected.isValid()) {
            state.checkable = true;
            state.checked = selected.toBool();
        }
        if (const QVariant expanded = widget()->property(kExpandedProperty); expanded.isValid()) {
            state.expandable = true;
            state.expanded = expanded.toBool();
            state.collapsed = !expanded.toBool();
        }
        return state;
    }

    // The painted contents are one node.
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] QAccessibleInterface *child(int) const override { return nullptr; }
};

QAccessibleInterface *kitAccessibleFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget && widget->property(kLabelProperty).isValid())
        return new KitAccessible(widget);
    // Null declines the object, so Qt goes on to its other factories and ordinary widgets keep
    // their usual nodes.
    return nullptr;
}

} // namespace

void setSemantics(QWidget *widget, const QString &label, bool isButton)
{
    // The static initialiser runs once, so repeated calls install a single factory.
    static const bool installed = [] {
        QAccessible::installFactory(kitAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // Both are read before the properties are overwritten below, as the role comparison needs the
    // earlier values.
    const bool wasButton = widget->property(kButtonProperty).toBool();
    const bool known = widget->property(kLabelProperty).isValid();
    widget->setProperty(kLabelProperty, label);
    widget->setProperty(kButtonProperty, isButton);
    widget->setAccessibleName(label);
    // The cached node keeps its role: drop it when the role changes.
    if (known && wasButton != isButton)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(widget)));
}

void setSemanticsSelected(QWidget *widget, bool selected) { widget->setProperty(kSelectedProperty, selected); }

bool semanticsSelected(const QWidget *widget) { return widget->property(kSelectedProperty).toBool(); }

void setSemanticsExpanded(QWidget *widget, bool expanded)
{
    // An unset property does not equal false, so a first call with false still stores it and makes
    // the control expandable.
    if (widget->property(kExpandedProperty) == QVariant(expanded))
        return;
    widget->setProperty(kExpandedProperty, expanded);
    if (QAccessible::isActive()) {
        // The flags set here name which states changed, not their new values; those come from the
        // node's state(), so the property is stored first.
        QAccessible::State changed;
        changed.expanded = true;
        changed.collapsed = true;
        QAccessibleStateChangeEvent event(widget, changed);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace lectorio
