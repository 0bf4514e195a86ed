#pragma once

// A labelled text field of the auth pages, and the e-mail and password pair.

#include <QWidget>

class QLineEdit;

namespace lectorio {

class KitText;

// The label over an auth page's field, in one look for every field.
[[nodiscard]] KitText *authFieldLabel(const QString &text, QWidget *parent = nullptr);
// The label over `field`, the two in one column as a labelled text field stands.
[[nodiscard]] QWidget *labelledAuthField(const QString &label, QWidget *field);

class AuthTextField final : public QWidget {
    Q_OBJECT
public:
    enum class Kind { plain, email, password };
    AuthTextField(const QString &label, Kind kind, QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *edit() const { return _edit; }
    [[nodiscard]] QString label() const;
    [[nodiscard]] QString text() const;
    void setText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KitText *_label;
    QLineEdit *_edit;
};

class AuthEmailFields final : public QWidget {
    Q_OBJECT
public:
    explicit AuthEmailFields(QWidget *parent = nullptr);

    [[nodiscard]] AuthTextField *email() const { return _email; }
    [[nodiscard]] AuthTextField *password() const { return _password; }

private:
    AuthTextField *_email;
    AuthTextField *_password;
};

} // namespace lectorio
