#pragma once

// The small cream label of the library's accent cards, its text in the
// accent darkened for reading on cream.

#include <QColor>
#include <QWidget>

namespace lectorio {

class KitText;

class AccentPill final : public QWidget {
    Q_OBJECT
public:
    AccentPill(const QString &text, const QColor &accent, QWidget *parent = nullptr);
    [[nodiscard]] QString text() const;

private:
    KitText *_label;
};

} // namespace lectorio
