#pragma once

// The cards of the letters library: the letter of the day, the row of the
// All list, the "Recently Viewed"/"Featured" list and one rail per
// tradition. Each opens its letter through the given action.

#include "models/letters/letter.h"
#include "models/letters/letter_library.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QList>
#include <QWidget>

class QPainter;

#include <functional>

namespace lectorio {

class LetterMark;
class LottiePicture;

// The letter, and the avatar its row shows (none for rows without one), from which its portrait flies.
using OpenLetter = std::function<void(const QString &letterId, const LetterMark *avatar)>;

// The author's portrait, or the author's initial on a disc of the
// tradition colour while none may be read or none has loaded.
class LetterMark final : public QWidget {
    Q_OBJECT
public:
    LetterMark(const Letter &letter, int size, bool circular, const std::optional<QString> &portrait = std::nullopt,
               QWidget *parent = nullptr);

    [[nodiscard]] bool showsPortrait() const { return !_portrait.isNull(); }
    [[nodiscard]] const QImage &portraitImage() const { return _portrait; }
    [[nodiscard]] const QString &portraitPath() const { return _portraitPath; }
    [[nodiscard]] bool isCircular() const { return _circular; }
    // An animation drawn instead of the initial while no portrait shows; none when it cannot play.
    void setPlaceholder(const QString &assetPath);
    [[nodiscard]] LottiePicture *placeholder() const { return _placeholder; }
    [[nodiscard]] bool showsPlaceholder() const;
    // The mark as it looks, in a box of the painter's: a row that paints itself draws its mark here.
    void paintMark(QPainter &painter, const QRectF &box) const;

signals:
    void portraitShown();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showPortrait(const QImage &image);

    QString _initial;
    QString _author;
    QColor _accent;
    bool _circular;
    QString _portraitPath;
    QImage _portrait;
    LottiePicture *_placeholder = nullptr;
};

// The author's initial on a square of the tradition colour, as a mark with no
// portrait shows it: for rows that paint their mark without one.
[[nodiscard]] QString letterInitialOf(const Letter &letter);
void paintLetterInitial(QPainter &painter, const QRectF &box, const QString &initial, const QColor &accent,
                        bool circular);


[[nodiscard]] QWidget *letterOfTheDayCard(const Letter &letter, const LetterLibrary &library, const OpenLetter &open);
// "Author  ·  Circa 107", or the author alone without a year.
[[nodiscard]] QString letterAuthorLine(const Letter &letter);
// Up to `maxChips` of the letter's topics (the All list 2, the timeline 3 with the "+N" pill).
[[nodiscard]] QWidget *letterArticleRow(const Letter &letter, const LetterLibrary &library, const OpenLetter &open,
                                        int maxChips = 2, bool overflow = false);
// "Recently Viewed" when the letters are the user's recent ones, else "Featured".
[[nodiscard]] QWidget *recentlyViewedLettersList(const QList<Letter> &letters, bool recent,
                                                const LetterLibrary &library, const OpenLetter &open);
// The same letters as one large and up to two small accent cards.
[[nodiscard]] QWidget *recentlyViewedLettersGrid(const QList<Letter> &letters, bool recent,
                                                const LetterLibrary &library, const OpenLetter &open);
// One rail per tradition (none below two traditions); "See All" selects it.
[[nodiscard]] QWidget *lettersTraditionRows(const QList<Letter> &letters, const QStringList &traditionOrder,
                                            const LetterLibrary &library, const OpenLetter &open,
                                            const std::function<void(const QString &)> &seeAll);

// The tile at the end of a paged list while more letters remain.
[[nodiscard]] QWidget *lettersLoadingTile();

} // namespace lectorio
