#pragma once

// What other widgets paint onto a widget's own paint: beneath its own
// painting (the shadows of the widget itself when it is a window), over it
// (the shadows cast onto it) and then the cards painted onto it, all beneath
// its children.

#include <QObject>
#include <QPointer>
#include <QRegion>

#include <functional>
#include <vector>

class QPainter;
class QWidget;

namespace lectorio {

class GroundLayer final : public QObject {
    Q_OBJECT
public:
    enum class Pass { beneathOwnPaint, shadows, cards };
    using Paint = std::function<void(QPainter &painter, const QRegion &region)>;

    // The layer of the widget, made on first use.
    [[nodiscard]] static GroundLayer &of(QWidget &host);

    // Paints for as long as the owner lives or until it leaves.
    void add(QObject &owner, Pass pass, Paint paint);
    void remove(const QObject &owner);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit GroundLayer(QWidget &host);
    [[nodiscard]] bool paints(Pass pass) const;
    void run(Pass pass, QWidget &host, const QRegion &region);

    struct Entry {
        QPointer<QObject> owner;
        Pass pass;
        Paint paint;
    };
    std::vector<Entry> _entries;
};

} // namespace lectorio
