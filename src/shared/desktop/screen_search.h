#pragma once

// The search a screen has of its own, which the window's Find key opens
// while the screen is shown; the Bible's search answers only elsewhere.

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace lectorio {

// Find focuses the field and selects its text, as a click in it and Ctrl+A would.
void markScreenSearch(QLineEdit &field);
// The newest marked search the window shows (a sheet's over its screen's),
// opened; false when it shows none.
bool openShownScreenSearch(QWidget &window);
// What is typed while `screen` itself holds the keys, as on its arrival, goes into `field`, which
// takes them from then on: a page whose landing shows only while its field is unfocused is still
// searched by typing.
void typeIntoScreenSearch(QWidget &screen, QLineEdit &field);

// Whether a screen's search field holds the keys to be searched: taken by a click, Find or typing,
// not by a Tab passing through it to the controls beyond, so that a page drawn otherwise while its
// field is searched is not built again under that Tab. A menu over the field, or the window going
// to the back, changes nothing. Owned by the screen, which deletes it before its field loses the
// focus as the screen goes.
class SearchIntent final : public QObject {
public:
    SearchIntent(QLineEdit &field, QObject &owner, std::function<void()> changed = {});
    [[nodiscard]] bool opened() const { return _opened; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QLineEdit> _field;
    std::function<void()> _changed;
    bool _opened = false;
    // The focus left for a menu or another window, and comes back as it was.
    bool _away = false;
};

} // namespace lectorio
