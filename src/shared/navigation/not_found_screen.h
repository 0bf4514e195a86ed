#pragma once

#include <QWidget>

namespace lectorio {

class Router;

// Shown for a location no route matches (or whose redirects fail), with a
// way back to the reader.
class NotFoundScreen final : public QWidget {
    Q_OBJECT
public:
    NotFoundScreen(Router &router, const QString &location, const QString &error, QWidget *parent = nullptr);
};

} // namespace lectorio
