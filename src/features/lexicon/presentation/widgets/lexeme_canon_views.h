#pragma once

// Where a lexeme lives in its corpus: the strip of book cells shaded by the
// measure (wide windows) and the list of books with bars, canonical or
// ranked (narrow ones). Both are stateless: their owner keeps the filter and
// the sort and builds them again.

#include "services/lexicon/index/lexeme_stats.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexeme_analysis/presentation/widgets/lexicon_scale.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

enum class CanonListSort { canonical, ranked };

struct LexemeCanonInputs {
    LexemeStats stats;
    LexemeMeasure measure = LexemeMeasure::ratePerThousand;
    LexiconBookNames names;
    std::optional<QString> selectedBook;
    std::function<void(const QString &bookId)> onBook;
};

// One book of the strip.
class LexemeCanonCell final : public TapSurface {
    Q_OBJECT
public:
    LexemeCanonCell(LexemeBookStat book, QString name, double value, double maximum, bool rate, bool selected,
                    std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &bookId() const { return _book.bookId; }
    [[nodiscard]] QString abbreviation() const;
    // The value as drawn, "—" for a book without the word.
    [[nodiscard]] QString valueText() const;
    [[nodiscard]] bool isSelected() const { return _selected; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LexemeBookStat _book;
    QString _name;
    double _value;
    double _maximum;
    bool _rate;
    bool _selected;
};

class LexemeCanonStrip final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCellHeight = 56;
    static constexpr int kGap = 2;

    explicit LexemeCanonStrip(LexemeCanonInputs inputs, QWidget *parent = nullptr);

    [[nodiscard]] const QList<LexemeCanonCell *> &cells() const { return _cells; }
    [[nodiscard]] double cellWidth() const;
    [[nodiscard]] int lineCount() const;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] int _cellsHeightAt(int width) const;
    void _arrange();

    QList<LexemeCanonCell *> _cells;
    QWidget *_legends = nullptr;
};

// One book of the list.
class LexemeCanonRow final : public TapSurface {
    Q_OBJECT
public:
    LexemeCanonRow(QString name, double value, double maximum, bool rate, bool attested, bool selected,
                   std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &name() const { return _name; }
    // The bar's share of the track: at least 2 % for a book with the word, 0 without.
    [[nodiscard]] double barFraction() const;
    [[nodiscard]] QString valueText() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _name;
    double _value;
    double _maximum;
    bool _rate;
    bool _attested;
    bool _selected;
};

class LexemeCanonList final : public QWidget {
    Q_OBJECT
public:
    LexemeCanonList(LexemeCanonInputs inputs, CanonListSort sort, std::function<void(CanonListSort)> onSort,
                    QWidget *parent = nullptr);

    [[nodiscard]] const QList<LexemeCanonRow *> &rows() const { return _rows; }
    [[nodiscard]] QStringList headers() const { return _headers; }
    [[nodiscard]] QList<TapSurface *> sortSegments() const { return _segments; }

private:
    QList<LexemeCanonRow *> _rows;
    QStringList _headers;
    QList<TapSurface *> _segments;
};

} // namespace lectorio
