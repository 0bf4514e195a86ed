#pragma once

// How a translation renders one original-language word: a donut of the six
// most frequent renderings and one wedge for the others, the word and its
// total in the middle, and a bar row per rendering. A first tap on a row
// highlights its wedge and arms the row; a second tap opens it, in the
// Lexicon page of the Strong's number or in the host's own action.

#include "features/lexicon_text/application/rendering_wedges.h"
#include "models/word_study/word_study_result.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class AnimatedHeightBox;
class Router;

struct WordRenderingsGraphInputs {
    QList<WordRenderingStat> renderings;
    QString headword;
    std::optional<QString> strong;
    std::optional<QString> transliteration;
    QString title = QStringLiteral("Top Renderings");
    std::optional<QString> occurrencesSuffix;
    // How often the word is tagged, for the centre: one English rendering may
    // carry several words of a tag, so the renderings' counts do not add up to it.
    std::optional<int> occurrences;
    bool framed = true;
    bool lexiconLink = true;
    std::function<void(const QString &rendering)> renderingAction;
    Router *router = nullptr; // where the Lexicon page is pushed
};

class RenderingsDonut final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 180;
    static constexpr double kStroke = 22;
    static constexpr double kHighlightStroke = 30;
    static constexpr double kDimmedOpacity = 0.32;

    RenderingsDonut(QList<RenderingWedge> wedges, int total, QString headword, std::optional<QString> strong,
                    std::optional<QString> suffix, QWidget *parent = nullptr);

    void setHighlighted(const std::optional<QString> &rendering);
    [[nodiscard]] QString occurrencesText() const;
    [[nodiscard]] int total() const { return _total; }
    [[nodiscard]] const std::optional<QString> &strong() const { return _strong; }
    // A wedge's stroke width and opacity as painted now.
    [[nodiscard]] double strokeOf(int wedge) const;
    [[nodiscard]] double opacityOf(int wedge) const;
    [[nodiscard]] QSize sizeHint() const override { return {kSide, kSide}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<RenderingWedge> _wedges;
    int _total;
    QString _headword;
    std::optional<QString> _strong;
    std::optional<QString> _suffix;
    std::optional<QString> _highlighted;
};

class RenderingBarRow final : public TapSurface {
    Q_OBJECT
public:
    struct Look {
        bool highlighted = false;
        bool anyHighlighted = false;
        std::optional<bool> expanded; // the others row only
        bool armed = false;
        QString where;
    };
    RenderingBarRow(RenderingWedge wedge, int total, QString headword, QString transliteration, Look look,
                    std::function<void(RenderingBarRow *)> onTap, std::function<void(QWidget *)> opener,
                    QWidget *parent = nullptr);

    [[nodiscard]] const RenderingWedge &wedge() const { return _wedge; }
    [[nodiscard]] const Look &look() const { return _look; }
    [[nodiscard]] bool isDimmed() const { return _look.anyHighlighted && !_look.highlighted; }
    [[nodiscard]] QWidget *openChip() const { return _chip; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] QRectF _barRect() const;

    RenderingWedge _wedge;
    int _total;
    QString _headword;
    QString _transliteration;
    Look _look;
    QWidget *_chip = nullptr;
};

class WordRenderingsGraph final : public QWidget {
    Q_OBJECT
public:
    explicit WordRenderingsGraph(WordRenderingsGraphInputs inputs, QWidget *parent = nullptr);
    // The graph of a word study's renderings, led by its lemma.
    [[nodiscard]] static WordRenderingsGraph *fromWordStudy(const WordStudyResult &result, Router *router,
                                                            QString title = QStringLiteral("Top Renderings"),
                                                            bool framed = true, QWidget *parent = nullptr);

    [[nodiscard]] RenderingsDonut *donut() const { return _donut; }
    [[nodiscard]] QList<RenderingBarRow *> rows() const;
    [[nodiscard]] const std::optional<QString> &armedRow() const { return _armed; }
    [[nodiscard]] const std::optional<QString> &highlighted() const { return _highlighted; }
    [[nodiscard]] bool tailOpen() const { return _tailOpen; }
    // The others' rows, unfolding under the others row.
    [[nodiscard]] AnimatedHeightBox *tailBox() const { return _tailBox; }
    [[nodiscard]] const QList<RenderingWedge> &wedges() const { return _wedges; }

    // The tap rules, public for the host's tests.
    [[nodiscard]] std::optional<QString> _lexiconStrong() const;
    [[nodiscard]] bool _opens() const;
    [[nodiscard]] QString _openWhere() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] std::function<void(QWidget *)> _openerFor(const QString &label) const;
    void _rowTap(QWidget *row, const QString &key, bool toggles, const std::function<void(QWidget *)> &opener);
    void _openLexicon(QWidget *row, const QString &strong) const;
    void _rebuildRows();

    WordRenderingsGraphInputs _inputs;
    QList<RenderingWedge> _wedges;
    QList<RenderingWedge> _tail;
    int _total = 0;
    std::optional<QString> _armed;
    std::optional<QString> _highlighted;
    bool _tailOpen = false;
    RenderingsDonut *_donut = nullptr;
    QVBoxLayout *_rows = nullptr;
    QWidget *_rowsHost = nullptr;
    AnimatedHeightBox *_tailBox = nullptr;
};

// The plain card with a border and corner radius 12, painted on a widget's rect.
void paintWordRenderingsCard(QPainter &painter, const QRectF &rect);

} // namespace lectorio
