#pragma once

// The frame of every auth page: one scrolling column at most 480 wide,
// centred, under a header row of a back (or close) button and the title.

#include <QScrollArea>

#include <functional>

class QVBoxLayout;

namespace lectorio {

class Router;

class AuthPageFrame final : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kMaxColumnWidth = 480;

    struct HeaderButton {
        QString icon;
        QString tooltip;
        std::function<void()> onTap;
    };
    // No header button when `button` has no action.
    AuthPageFrame(const QString &title, HeaderButton button, QWidget *parent = nullptr);
    // A back arrow that pops, only when the router has a page to go back to.
    [[nodiscard]] static HeaderButton backWhenPoppable(Router &router);

    [[nodiscard]] QVBoxLayout *column() const { return _column; }
    [[nodiscard]] QWidget *headerButton() const { return _headerButton; }

private:
    QVBoxLayout *_column;
    QWidget *_headerButton = nullptr;
};

} // namespace lectorio
