#pragma once

// The reading aids over the confession reader's text: the contents entries
// of the visible sections, the "Contents" button that lists them and the
// back-to-top button.

#include "models/confessions/confession_document.h"

#include <QList>
#include <QPointer>
#include <QString>

#include "shared/widgets/gestures/tap_surface.h"

#include <functional>

class QPainter;
class QRectF;
class QScrollArea;

namespace lectorio {

struct ConfessionAnchor {
    QString sectionId;
    QString label;
    // The entry opens a chapter and the section has no title of its own.
    bool groupStart = false;
};

// One entry per visible section; the chapter title is offered to the first
// entry of each chapter only.
[[nodiscard]] QList<ConfessionAnchor> buildConfessionAnchors(const ConfessionDocument &document,
                                                             const QList<ConfessionSection> &visible, bool modern);

// The raised surface capsule of the floating aids, inside the rect, with its shadow.
void paintConfessionAidCapsule(QPainter &painter, const QRectF &rect);

// A capsule with a list icon and "Contents"; a tap lists the entries.
class ConfessionContentsButton final : public TapSurface {
    Q_OBJECT
public:
    static constexpr int kWidth = 120;
    ConfessionContentsButton(QList<ConfessionAnchor> anchors, std::function<void(const QString &sectionId)> onPick,
                             QWidget *parent = nullptr);
    [[nodiscard]] const QList<ConfessionAnchor> &anchors() const { return _anchors; }
    void pick(const QString &sectionId);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showList();
    QList<ConfessionAnchor> _anchors;
    std::function<void(const QString &)> _onPick;
};

} // namespace lectorio
