#pragma once

// Says, where an account would be used, that this copy has no account server.

#include <QWidget>

namespace lectorio {

class NoAccountServerNote final : public QWidget {
    Q_OBJECT

public:
    explicit NoAccountServerNote(QWidget *parent = nullptr);
};

} // namespace lectorio
