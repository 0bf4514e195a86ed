#pragma once

// The empty page of a library feature with nothing installed: an icon
// tile, a title, a message and a button that opens the library.

#include <QString>
#include <QWidget>

#include <functional>

namespace lectorio {

struct InstallRequiredEmptyStateOptions {
    QString icon;
    QString title;
    QString message;
    QString buttonLabel = QStringLiteral("Open Library");
    std::function<void()> onPressed;
};

class InstallRequiredEmptyState final : public QWidget {
    Q_OBJECT
public:
    explicit InstallRequiredEmptyState(InstallRequiredEmptyStateOptions options, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *button() const { return _button; }

private:
    QWidget *_button;
};

} // namespace lectorio
