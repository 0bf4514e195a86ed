#pragma once

// The header of a catalogue screen: a back arrow that pops the route, then
// the title over the subtitle, each one line cut with an ellipsis.

#include <QPointer>
#include <QString>
#include <QWidget>

namespace lectorio {

class KitText;
class PaintedIconButton;
class Router;

class CatalogBrowseHeader final : public QWidget {
    Q_OBJECT
public:
    CatalogBrowseHeader(QString title, QString subtitle, Router *router, QWidget *parent = nullptr);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;
    void setSubtitle(const QString &subtitle);
    [[nodiscard]] PaintedIconButton *backButton() const { return _back; }

private:
    QPointer<Router> _router;
    PaintedIconButton *_back;
    KitText *_title;
    KitText *_subtitle;
};

} // namespace lectorio
