/*
 * Removes a text edit's frame, field styling and scroll bars; the view's own style sheet overrides
 * the application's for the properties it sets.
 */
#include "shared/widgets/text/text_view_look.h"

#include <QTextEdit>

namespace lectorio {

void lookLikeText(QTextEdit &view)
{
    view.setFrameShape(QFrame::NoFrame);
    view.setStyleSheet(QStringLiteral("QTextEdit { background: transparent; border: none; padding: 0; }"));
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.viewport()->setAutoFillBackground(false);
}

} // namespace lectorio
