#pragma once

// The heading between chapters in continuous reading: the book in capitals
// and the chapter number, or only a 28-high gap when chapter drop caps mark
// each chapter's start. Follows the reading preferences.

#include <QWidget>

namespace lectorio {

class KitText;
class ReadingPreferencesStore;

class BibleChapterDivider final : public QWidget {
    Q_OBJECT
public:
    BibleChapterDivider(QString bookName, int chapter, ReadingPreferencesStore &preferences, QWidget *parent = nullptr);

    // Empty while drop caps are on.
    [[nodiscard]] QString shownText() const;
    [[nodiscard]] QFont shownFont() const;

    [[nodiscard]] QSize sizeHint() const override;

private:
    void rebuild();

    QString _bookName;
    int _chapter;
    ReadingPreferencesStore &_preferences;
    KitText *_text = nullptr;
};

} // namespace lectorio
