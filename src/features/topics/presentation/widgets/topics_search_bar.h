#pragma once

// The topics page's search pill: the field, its clear button, and a spinner
// in place of the search glyph while a search is pending.

#include <QWidget>

#include <functional>

class QLineEdit;

namespace lectorio {

class TopicsSearchBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kRadius = 28;
    static constexpr int kShadowRoom = 18;

    TopicsSearchBar(std::function<void(const QString &)> onChanged, bool busy, QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *field() const { return _field; }
    [[nodiscard]] bool isBusy() const { return _busy; }
    void setBusy(bool busy);

private:
    QLineEdit *_field;
    QWidget *_spinner;
    QWidget *_glyph;
    bool _busy = false;
};

} // namespace lectorio
