#pragma once

// A book name in the drawer's two columns: one line, shrunk to fit its cell
// and never enlarged, aligned towards the middle; full strength while its
// book is open, half otherwise.

#include "shared/widgets/gestures/tap_surface.h"

namespace lectorio {

class DrawerBookButton final : public TapSurface {
    Q_OBJECT
public:
    static constexpr int kHeight = 38;
    static constexpr double kFontSize = 15;

    DrawerBookButton(QString bookId, QString name, Qt::Alignment alignment, std::function<void()> onTap,
                     QWidget *parent = nullptr);

    [[nodiscard]] const QString &bookId() const { return _bookId; }
    [[nodiscard]] const QString &name() const { return _name; }
    [[nodiscard]] bool expanded() const { return _expanded; }
    void setExpanded(bool expanded);
    // The font size the name is drawn at in the current width.
    [[nodiscard]] double shownFontSize() const;

    [[nodiscard]] QSize sizeHint() const override { return {120, kHeight}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, kHeight}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _bookId;
    QString _name;
    Qt::Alignment _alignment;
    bool _expanded = false;
};

} // namespace lectorio
