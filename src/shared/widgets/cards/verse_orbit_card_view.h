#pragma once

// The verse's topic orbit at the top of the verse sheet's topics tab. The
// orbit feature draws it; the sheet keeps one across its rebuilds and hands
// it the verse again.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace lectorio {

struct VerseOrbitCardInputs {
    QString bookId;
    QString bookLabel;
    int chapter = 1;
    int verse = 1;
    QString translation;       // of the verse text in node cards
    QStringList topicIds;      // the user's topics on the verse, in the sheet's order
    bool tall = false;         // the sheet is expanded
    std::function<void()> onInteract; // after the user turns, taps or zooms the map
};

class VerseOrbitCardView : public QWidget {
public:
    using QWidget::QWidget;
    // Loads again only for another verse or other topic ids.
    virtual void setInputs(VerseOrbitCardInputs inputs) = 0;
    // False while it has nothing to show; it then stays hidden.
    [[nodiscard]] virtual bool showsAnything() const = 0;
};

} // namespace lectorio
