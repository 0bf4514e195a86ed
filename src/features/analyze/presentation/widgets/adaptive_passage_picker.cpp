/*
 * Turns a query state into one of two picker layouts and keeps that layout inside a switcher box.
 * Each state passes through setState, which compares the wanted key with the box's own and either
 * updates the layout in place or builds a new one. The accessors ask the box for its present
 * content, so no second record of the current shape has to be kept in step.
 */
#include "features/analyze/presentation/widgets/adaptive_passage_picker.h"

#include "shared/widgets/layout/analyze_switcher.h"
#include "shared/widgets/layout/box_layouts.h"

#include <QVBoxLayout>

namespace lectorio {

namespace {

QString pickerLayoutKeyFor(const AnalyzeQueryState &state)
{
    // Two passages give "pair" and three give "cluster"; an empty query also counts as a pair.
    return state.passages.size() < 3 ? QStringLiteral("pair") : QStringLiteral("cluster");
}

} // namespace

AdaptivePassagePicker::AdaptivePassagePicker(const AnalyzeQueryState &state, AnalyzePickerActions actions,
                                             QWidget *parent)
    : QWidget(parent), _actions(std::move(actions)),
      _box(new AnalyzeSwitcher(kSwitch, kSwitch))
{
    setObjectName(QStringLiteral("AdaptivePassagePicker"));
    auto *layout = flushColumn(this, 0);
    layout->addWidget(_box);
    setState(state);
}

void AdaptivePassagePicker::setState(const AnalyzeQueryState &state)
{
    const QString key = pickerLayoutKeyFor(state);
    // With an unchanged key the live layout takes the new state itself, so its widgets survive and
    // no switch starts.
    if (key == _box->key()) {
        if (auto *pair = pairLayout())
            pair->setState(state);
        else if (auto *cluster = clusterLayout())
            cluster->setState(state);
        return;
    }
    // Each new layout is built from _actions, which is not moved from, so it is still there for
    // the next change of shape.
    QWidget *layout = key == QStringLiteral("pair")
                          ? static_cast<QWidget *>(new AnalyzePickerPairLayout(state, _actions))
                          : static_cast<QWidget *>(new AnalyzePickerClusterLayout(state, _actions));
    _box->show(layout, key);
}

QString AdaptivePassagePicker::layoutKey() const { return _box->key(); }

AnalyzePickerPairLayout *AdaptivePassagePicker::pairLayout() const
{
    // The cast gives null while the box holds the other layout, and callers use that to tell the
    // two apart.
    return qobject_cast<AnalyzePickerPairLayout *>(_box->content());
}

AnalyzePickerClusterLayout *AdaptivePassagePicker::clusterLayout() const
{
    return qobject_cast<AnalyzePickerClusterLayout *>(_box->content());
}

QList<AnalyzeRefPill *> AdaptivePassagePicker::slotPills() const
{
    if (auto *pair = pairLayout())
        return pair->slotPills();
    if (auto *cluster = clusterLayout())
        return QList<AnalyzeRefPill *>{cluster->anchorPill()} + cluster->satellitePills();
    return {};
}

AnalyzeGhostAddPill *AdaptivePassagePicker::ghostPill() const
{
    if (auto *pair = pairLayout())
        return pair->ghostPill();
    if (auto *cluster = clusterLayout())
        return cluster->ghostPill();
    return nullptr;
}

} // namespace lectorio
