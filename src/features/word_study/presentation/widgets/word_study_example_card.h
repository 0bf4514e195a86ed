#pragma once

// One verse of a word study as a card: the reference above the verse, the
// word's forms in bold. The card paints its face and reference and places
// the verse itself, without a layout: a list of many lays each verse out
// only at the widths it is shown at.

#include "models/word_study/word_study_occurrence.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>

namespace lectorio {

class WordStudyVerseText;

class WordStudyExampleCard final : public TapSurface {
    Q_OBJECT
public:
    // `runs`: the verse cut into runs, each marked when it is one of the word's forms.
    WordStudyExampleCard(const WordStudyOccurrence &occurrence, const QList<std::pair<QString, bool>> &runs,
                         std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &reference() const { return _reference; }
    [[nodiscard]] const WordStudyVerseText &verse() const { return *_verse; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    // One line of verse at the widest the verse asks for: the list gives the
    // card its width, and heightForWidth its height.
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] int _verseTop() const;

    QString _reference;
    WordStudyVerseText *_verse;
};

} // namespace lectorio
