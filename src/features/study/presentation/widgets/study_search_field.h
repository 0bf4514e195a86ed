#pragma once

// A search row of the study views: a rounded frame with a search icon, the
// text field and the kit's clear button, which shows while there is text.

#include "shared/widgets/text/kit_text.h"

#include <QWidget>

#include <functional>

class QLineEdit;

namespace lectorio {

class StudySearchField final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 44;

    // The studies' look by default; other lists set a denser one.
    struct Look {
        int height = kHeight;
        double textSize = 15;
        int iconSize = 20;
        int clearSize = 18;
        double focusedWidth = 1.5;
        ColourRole fill;     // surfaceLight when empty
        ColourRole iconInk;  // textMuted when empty
    };

    // `onChanged` hears every change of the text, the clear button's included.
    StudySearchField(const QString &hint, std::function<void(const QString &text)> onChanged,
                     QWidget *parent = nullptr);
    StudySearchField(const QString &hint, std::function<void(const QString &text)> onChanged, Look look,
                     QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *field() const { return _field; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Look _look;
    QLineEdit *_field;
};

} // namespace lectorio
