#pragma once

// A search row of the study views: a rounded frame with a search icon, the
// text field and the kit's clear button, which shows while there is text.

#include <QWidget>

#include <functional>

class QLineEdit;

namespace lectorio {

class StudySearchField final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 44;

    // `onChanged` hears every change of the text, the clear button's included.
    StudySearchField(const QString &hint, std::function<void(const QString &text)> onChanged,
                     QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *field() const { return _field; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *_field;
};

} // namespace lectorio
