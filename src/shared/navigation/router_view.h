#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace lectorio {

class PageStack;
class Router;

// Hosts the router's current pages: top-level pages over the whole window,
// shell routes inside their shell frames, each with its own navigator. Paints
// the palette's background (or gradient) behind everything.
class RouterView final : public QWidget {
    Q_OBJECT
public:
    explicit RouterView(Router &router, QWidget *parent = nullptr);

    [[nodiscard]] PageStack *rootNavigator() const { return _root; }
    // The page widget of the router's top match.
    [[nodiscard]] QWidget *currentPage() const;
    // Off when a backdrop behind this view draws the palette's gradient;
    // the plain background is still painted for palettes without one.
    void setPaintsGradient(bool paints);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();

    Router &_router;
    PageStack *_root = nullptr;
    QHash<QString, QPointer<PageStack>> _navigators; // by shell page key
    QPointer<QWidget> _current;
    bool _paintsGradient = true;
};

} // namespace lectorio
