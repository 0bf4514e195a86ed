#pragma once

#include <QList>
#include <QPair>
#include <QWidget>

class QLabel;

namespace lectorio {

// The large centred title of a stand-in page.
[[nodiscard]] QLabel *pageTitleLabel(const QString &text, QWidget *parent);

using RouteArguments = QList<QPair<QString, QString>>;

// Stands in for a screen that is not built yet: named after that screen and
// listing what the route hands it.
class PlaceholderScreen final : public QWidget {
    Q_OBJECT
public:
    PlaceholderScreen(const QString &screenName, RouteArguments arguments, QWidget *parent = nullptr);

    [[nodiscard]] const RouteArguments &arguments() const { return _arguments; }
    [[nodiscard]] QString argument(const QString &name) const;

private:
    RouteArguments _arguments;
};

} // namespace lectorio
