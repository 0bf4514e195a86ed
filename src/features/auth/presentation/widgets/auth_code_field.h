#pragma once

// The field of a mailed code: large, bold, widely spaced, centred digits;
// every other character is dropped as it is typed or pasted, and no more than
// ten digits are kept.

#include <QLineEdit>

namespace lectorio {

class KitText;

class AuthCodeField final : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int kMaxDigits = 10;
    static constexpr int kMinDigits = 6;

    explicit AuthCodeField(const QString &label, QWidget *parent = nullptr);

    // The field under its label, as the other account fields stand: the placeholder
    // goes with the first digit, the label stays.
    [[nodiscard]] QWidget *withLabel();
    // The label over the field; none until withLabel.
    [[nodiscard]] KitText *label() const { return _label; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void spaceDigitsOnly(const QString &digits);
    QString _accepted;
    KitText *_label = nullptr;
};

} // namespace lectorio
