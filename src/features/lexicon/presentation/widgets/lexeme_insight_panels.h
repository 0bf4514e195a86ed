#pragma once

// The AI readings of the word-study page and the reader's word study: the
// word's history (full or compact), the reading of one chart and what
// separates compared words. Each shows a reading made before at once, else
// the one stored on the device once read (a ring while it is read), else its
// invitation; a generation streams in and is kept; a panel holding a reading
// offers no second one.
// The services go on when a panel closes: the next one finds the reading.

#include "shared/widgets/sheets/verse_actions_sheet.h"
#include "features/lexeme_analysis/application/lexeme_insight.h"
#include "features/lexicon/application/root_family.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace lectorio {

// What a panel holds: the finished reading, the partial one while it streams,
// and the last failure's text.
template <typename Model> struct LexemeInsightState {
    std::optional<Model> result;
    std::optional<Model> partial;
    bool loading = false;
    std::optional<QString> error;

    // The reading to draw: the result, else the partial while loading.
    [[nodiscard]] std::optional<Model> shown() const { return result ? result : loading ? partial : std::nullopt; }
    [[nodiscard]] bool streaming() const { return !result && loading && partial.has_value(); }
};

// The content swap of the three panels.
class LexemeInsightPanelFrame : public QWidget {
    Q_OBJECT
public:
    explicit LexemeInsightPanelFrame(QWidget *parent);
    // Draws the state again; a ring while the device's reading is read.
    void rebuild();
    [[nodiscard]] QWidget *content() const { return _content; }
    // Whether the device's reading was read: the panel shows what it holds.
    [[nodiscard]] bool storedReadingAnswered() const { return _storedAnswered; }
    // The device's reading answered; the panel is built with it.
    void storedReadingRead();

Q_SIGNALS:
    void storedReadingSettled();

protected:
    [[nodiscard]] virtual QWidget *make() = 0;

private:
    QVBoxLayout *_column;
    QWidget *_content = nullptr;
    bool _storedAnswered = false;
};

// A panel's reading stored on the device; an empty one asks the service.
template <typename Model> using LexemeStoredReading = std::function<QCoro::Task<std::optional<Model>>()>;

struct LexemeHistoryPanelInputs {
    QString strong;
    QString headword;
    bool compact = false;
    // Called only when a generation starts.
    std::function<QString()> digest;
    VerseActionsServices actions;
    LexemeStoredReading<LexemeHistoryInsight> stored;
};

class LexemeHistoryPanel final : public LexemeInsightPanelFrame {
    Q_OBJECT
public:
    explicit LexemeHistoryPanel(LexemeHistoryPanelInputs inputs, QWidget *parent = nullptr);
    [[nodiscard]] LexemeInsightState<LexemeHistoryInsight> &insightState() { return _state; }
    [[nodiscard]] const LexemeHistoryPanelInputs &inputs() const { return _inputs; }
    void generate();

protected:
    QWidget *make() override;

private:
    [[nodiscard]] QWidget *_idle();
    LexemeHistoryPanelInputs _inputs;
    LexemeInsightState<LexemeHistoryInsight> _state;
};

struct LexemeChartPanelInputs {
    QString chart;
    QString strong;
    std::function<QString()> digest;
    std::optional<QString> identity;
    QString invitation;
    QString actionLabel;
    QString headerTitle;
    QString progressLabel;
    VerseActionsServices actions;
    LexemeStoredReading<LexemeChartInsight> stored;

    // The texts of a chart kind ("author_share", "collocation", "canon_distribution", "root_family").
    [[nodiscard]] static LexemeChartPanelInputs forKind(const QString &chart, const QString &strong,
                                                        std::function<QString()> digest,
                                                        std::optional<QString> identity = std::nullopt);
};

class LexemeChartInsightPanel final : public LexemeInsightPanelFrame {
    Q_OBJECT
public:
    explicit LexemeChartInsightPanel(LexemeChartPanelInputs inputs, QWidget *parent = nullptr);
    [[nodiscard]] LexemeInsightState<LexemeChartInsight> &insightState() { return _state; }
    [[nodiscard]] const LexemeChartPanelInputs &inputs() const { return _inputs; }
    void generate();

protected:
    QWidget *make() override;

private:
    LexemeChartPanelInputs _inputs;
    LexemeInsightState<LexemeChartInsight> _state;
};

// The root family's reading, shared by every member through the family's
// anchor; none for a family that lists no member to anchor it.
[[nodiscard]] LexemeChartInsightPanel *makeRootFamilyInsightPanel(const RootFamily &family, VerseActionsServices actions);

class LexemeCompareInsightPanel final : public LexemeInsightPanelFrame {
    Q_OBJECT
public:
    LexemeCompareInsightPanel(QStringList strongs, VerseActionsServices actions, QWidget *parent = nullptr);
    [[nodiscard]] LexemeInsightState<LexemeCompareInsight> &insightState() { return _state; }
    [[nodiscard]] const QStringList &strongs() const { return _strongs; }
    // The key passage's line; none when it names no verse or has no note.
    [[nodiscard]] QWidget *keyPassage() const { return _keyPassage; }
    void generate();

protected:
    QWidget *make() override;

private:
    QStringList _strongs;
    VerseActionsServices _actions;
    LexemeInsightState<LexemeCompareInsight> _state;
    QPointer<QWidget> _keyPassage;
};

} // namespace lectorio
