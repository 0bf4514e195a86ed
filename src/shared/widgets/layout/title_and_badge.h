#pragma once

// A title with a badge (a tradition pill) at its top right. When the title
// would be cut in the room the badge leaves it, the badge goes under the
// title and the title takes the whole width: a card never cuts its title
// beside a badge while it has room below.

#include <QWidget>

namespace lectorio {

class KitText;

class TitleAndBadge final : public QWidget {
    Q_OBJECT
public:
    TitleAndBadge(KitText *title, QWidget *badge, QWidget *parent = nullptr);

    [[nodiscard]] KitText *title() const { return _title; }
    [[nodiscard]] QWidget *badge() const { return _badge; }
    // Whether the badge stands beside the title at a width.
    [[nodiscard]] bool badgeBesideAt(int width) const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void place();

    KitText *_title;
    QWidget *_badge;
};

} // namespace lectorio
