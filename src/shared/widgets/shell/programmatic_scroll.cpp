/*
 * Counts the open scopes in a dynamic property on the scroll bar itself, so isUnderway needs
 * nothing but the bar.
 */
#include "shared/widgets/shell/programmatic_scroll.h"

#include <QScrollBar>
#include <QVariant>

namespace lectorio {
namespace {

constexpr const char *kDepth = "lectorioProgrammaticScrollDepth";

// A property not yet set reads as 0, so the first scope needs no setup.
void addDepth(QScrollBar *bar, int by) { bar->setProperty(kDepth, bar->property(kDepth).toInt() + by); }

} // namespace

ProgrammaticScroll::ProgrammaticScroll(QScrollBar *bar) : _bar(bar) { addDepth(_bar, 1); }

ProgrammaticScroll::~ProgrammaticScroll() { addDepth(_bar, -1); }

bool ProgrammaticScroll::isUnderway(const QScrollBar *bar) { return bar && bar->property(kDepth).toInt() > 0; }

} // namespace lectorio
