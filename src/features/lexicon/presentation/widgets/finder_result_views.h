#pragma once

// The bodies of the lexicon finder, one per mode, and their shared rows and
// chips. They keep no state of their own (the verse grid aside): every tap
// goes back to the finder as a number to open, a reference to type, or a
// request to search the text as English.

#include "features/lexicon/application/finder_reference_step.h"
#include "features/lexicon/application/lexeme_copy.h"
#include "services/lexicon/index/lexeme_index.h"
#include "services/lexicon/index/lexicon_finder_service.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace lectorio {

using FinderOpen = std::function<void(const QString &strong)>;
using FinderPick = std::function<void(const QString &text, bool open)>;

// '"love"'.
[[nodiscard]] QString finderQuoted(const QString &text);
// "rendered \"love\" 1 time", "… 2 times".
[[nodiscard]] QString finderRenderedLine(const QString &query, int count);

// The label and usage line of a lemma: the curated copy's, else the computed usage.
struct FinderRowCopy {
    std::optional<QString> label;
    std::optional<QString> usage;
};
[[nodiscard]] FinderRowCopy finderRowCopy(const QString &strong, const LexemeIndex &index, const LexemeCopy &copy);

class FinderResultRow final : public TapSurface {
    Q_OBJECT
public:
    FinderResultRow(const FinderLemma &lemma, const FinderRowCopy &copy, std::optional<int> renderCount,
                    std::optional<QString> query, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] const FinderLemma &lemma() const { return _lemma; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FinderLemma _lemma;
};

class FinderStepChips final : public QWidget {
    Q_OBJECT
public:
    FinderStepChips(QStringList labels, std::function<void(int index)> onPick, bool grid, QWidget *parent = nullptr);
    // Columns of the grid at a width: (width + 8) / 52, held to 1..12.
    [[nodiscard]] static int columnsFor(double width);
    [[nodiscard]] static double cellWidthFor(double width);
    [[nodiscard]] const QStringList &labels() const { return _labels; }
    [[nodiscard]] QList<QWidget *> chips() const { return _chips; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();
    QStringList _labels;
    bool _grid;
    QList<QWidget *> _chips;
};

class FinderEnglishView final : public QWidget {
    Q_OBJECT
public:
    FinderEnglishView(const FinderEnglishResult &result, const LexemeIndex &index, const LexemeCopy &copy, FinderOpen open,
                      QWidget *parent = nullptr);
};

class FinderOriginalView final : public QWidget {
    Q_OBJECT
public:
    FinderOriginalView(const QString &query, const QList<FinderLemma> &results, const LexemeIndex &index,
                       const LexemeCopy &copy, std::function<void()> switchToEnglish, FinderOpen open,
                       QWidget *parent = nullptr);
    [[nodiscard]] QWidget *switchButton() const { return _switch; }

private:
    QWidget *_switch = nullptr;
};

class FinderVerseView final : public QWidget {
    Q_OBJECT
public:
    FinderVerseView(const QString &query, const std::optional<FinderVerseResult> &result, bool searched, FinderOpen open,
                    QWidget *parent = nullptr);
};

class FinderReferenceStepsView final : public QWidget {
    Q_OBJECT
public:
    FinderReferenceStepsView(const FinderReferenceStep &step, FinderPick pick, QWidget *parent = nullptr);
    [[nodiscard]] FinderStepChips *chips() const { return _chips; }
    [[nodiscard]] FinderStepChips *others() const { return _others; }

private:
    FinderStepChips *_chips = nullptr;
    FinderStepChips *_others = nullptr;
};

} // namespace lectorio
