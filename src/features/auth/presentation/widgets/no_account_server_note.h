#pragma once

// Says, where an account would be used, that this copy has no account server.

#include <QWidget>

namespace lectorio {

class KitText;

class NoAccountServerNote final : public QWidget {
    Q_OBJECT

public:
    explicit NoAccountServerNote(QWidget *parent = nullptr);

    [[nodiscard]] QString text() const;

private:
    KitText *_text = nullptr;
};

} // namespace lectorio
