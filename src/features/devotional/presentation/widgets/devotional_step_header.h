#pragma once

// The eyebrow tag over a step's label that titles a step card, with an
// optional piece at its right.

#include <QString>
#include <QWidget>

namespace lectorio {

class DevotionalStepHeader final : public QWidget {
    Q_OBJECT
public:
    // Takes trailing as its child when given.
    DevotionalStepHeader(QString label, QString tag, QWidget *trailing = nullptr, QWidget *parent = nullptr);
};

} // namespace lectorio
