/*
 * Keeps the factories in one hash keyed by step kind, created on first use so that registering
 * works at any point of start-up.
 */
#include "features/devotional/presentation/widgets/devotional_step_views.h"

#include <QHash>

namespace lectorio {
namespace {

QHash<int, DevotionalStepViewFactory> &registeredStepViews()
{
    static QHash<int, DevotionalStepViewFactory> views;
    return views;
}

} // namespace

void setDevotionalStepView(DevotionalStepKind kind, DevotionalStepViewFactory factory)
{
    if (factory)
        registeredStepViews().insert(int(kind), std::move(factory));
    else
        registeredStepViews().remove(int(kind));
}

// Returns a copy, empty for an unregistered kind; test it before calling.
DevotionalStepViewFactory devotionalStepView(DevotionalStepKind kind)
{
    return registeredStepViews().value(int(kind));
}

} // namespace lectorio
