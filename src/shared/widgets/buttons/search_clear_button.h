#pragma once

// The clear button at the end of a search field: absent while the field is
// empty; a press empties it, then tells the caller.

#include <QPointer>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace lectorio {

class SearchClearButton final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 40;

    SearchClearButton(QLineEdit *field, std::function<void()> onCleared = {}, double iconSize = 18,
                      QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void clear();

    QPointer<QLineEdit> _field;
    std::function<void()> _onCleared;
    double _iconSize;
};

} // namespace lectorio
