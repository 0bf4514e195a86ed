#pragma once

// The reader's header row: the drawer toggle (the books panel's button on the
// desktop), the book title with its chapter and a chevron (a tap opens the
// passage picker), and the translation pill.

#include <QFont>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class ReaderBooksPanelButton;
class TranslationPill;

// The book's full name when it fits the offered width on one line, else its
// abbreviation; an ellipsis when even that overflows.
class AdaptiveBookTitle final : public QWidget {
    Q_OBJECT
public:
    AdaptiveBookTitle(QString name, QFont font, QWidget *parent = nullptr);

    // What shows at a width; none is unbounded.
    [[nodiscard]] static QString shownNameFor(const QString &name, const QFont &font, std::optional<double> width);
    [[nodiscard]] QString shownName() const { return shownNameFor(_name, _font, width()); }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _name;
    QFont _font;
};

class BibleChapterHeader final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> openPassagePicker;
        std::function<void(QWidget *pill)> openTranslationPicker;
    };

    BibleChapterHeader(const QString &bookName, int chapter, const QString &translationId,
                       std::optional<QString> secondTranslationId, Actions actions, QWidget *parent = nullptr);

    [[nodiscard]] AdaptiveBookTitle *title() const { return _title; }
    [[nodiscard]] QString chapterText() const;
    [[nodiscard]] TranslationPill *pill() const { return _pill; }
    [[nodiscard]] ReaderBooksPanelButton *booksButton() const { return _booksButton; }
    [[nodiscard]] QWidget *titleTarget() const { return _target; }
    [[nodiscard]] static QFont titleFont();

protected:
    bool event(QEvent *event) override;

private:
    // The translation pill stays clear of the assistant's orb, which narrow windows show at the top right.
    void keepClearOfAssistantOrb();

    class QHBoxLayout *_row;
    AdaptiveBookTitle *_title;
    class KitText *_chapter;
    QWidget *_target;
    TranslationPill *_pill;
    ReaderBooksPanelButton *_booksButton;
};

} // namespace lectorio
