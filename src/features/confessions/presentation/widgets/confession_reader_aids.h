#pragma once

// The reading aids over the confession reader's text: the contents entries
// of the visible sections (for the shared quick scroller and contents
// button) and the capsule the confession's own floating aids are drawn in.

#include "models/confessions/confession_document.h"
#include "shared/widgets/navigation/contents/letter_anchor_ref.h"

#include <QList>
#include <QString>

#include <functional>

class QPainter;
class QRectF;

namespace lectorio {

// One entry per visible section, pointing at the view `viewFor` gives it and
// running `onTap` with the section when chosen; the chapter title is offered
// to the first entry of each chapter only.
[[nodiscard]] QList<LetterAnchorRef> buildConfessionAnchors(const ConfessionDocument &document,
                                                            const QList<ConfessionSection> &visible, bool modern,
                                                            const std::function<QWidget *(const QString &)> &viewFor,
                                                            const std::function<void(const ConfessionSection &)> &onTap);

// The raised surface capsule of the floating aids, inside the rect, with its shadow.
void paintConfessionAidCapsule(QPainter &painter, const QRectF &rect);

} // namespace lectorio
