#pragma once

#include "services/lexicon/index/lexeme_stats.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class PreferenceStore;

enum class LexiconDepth { reader, scholar };

// "Reader" or "Scholar".
[[nodiscard]] QString lexiconDepthLabel(LexiconDepth depth);

// What the user chose on the word-study page of one lexeme: depth and measure
// (kept per user), the concordance filters, the pinned comparison and how
// many concordance rows show (kept until the next lexeme opens).
class LexiconViewState final : public QObject {
    Q_OBJECT
public:
    static constexpr int kRowStep = 15;
    static constexpr int kMaxPinned = 4;
    // Per-user key bases.
    static inline const QString kDepthKey = QStringLiteral("lexicon_depth");
    static inline const QString kMeasureKey = QStringLiteral("lexicon_measure");

    // No store means the boot's preference store, looked up when first needed.
    explicit LexiconViewState(PreferenceStore *preferences = nullptr, QObject *parent = nullptr);

    [[nodiscard]] LexiconDepth depth() const { return _depth; }
    [[nodiscard]] LexemeMeasure chosenMeasure() const { return _chosenMeasure; }
    // The chosen measure at scholar depth, else always the rate.
    [[nodiscard]] LexemeMeasure measure() const;
    [[nodiscard]] const std::optional<QString> &bookFilter() const { return _bookFilter; }
    [[nodiscard]] const std::optional<QString> &cellFilter() const { return _cellFilter; }
    [[nodiscard]] const std::optional<QString> &renderingFilter() const { return _renderingFilter; }
    [[nodiscard]] QStringList pinned() const { return _pinned; }
    [[nodiscard]] bool isPinned(const QString &strong) const { return _pinned.contains(strong); }
    [[nodiscard]] bool comparisonEdited() const { return _comparisonEdited; }
    [[nodiscard]] int concordanceLimit() const { return _concordanceLimit; }

    // Restores the stored depth and measure, then notifies once.
    QCoro::Task<> initialize();
    QCoro::Task<> setDepth(LexiconDepth depth);
    QCoro::Task<> setMeasure(LexemeMeasure measure);
    void toggleBookFilter(const QString &bookId);
    void toggleCellFilter(const QString &cellKey);
    void setRenderingFilter(const std::optional<QString> &word);
    void clearBookFilter();
    void clearCellFilter();
    void clearRenderingFilter();
    // Pins or unpins; a fifth pin is refused without a notification.
    void togglePinned(const QString &strong);
    // The comparison's numbers become the pins, without the page's own lexeme.
    void adoptComparison(const QStringList &strongs, const QString &current);
    // Fifteen more rows unless the limit already reaches the total.
    bool showMoreConcordance(int total);
    // Clears filters and pins for the next lexeme, keeping depth and measure; silent.
    void resetForNewLemma();

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] PreferenceStore *_store() const;
    void _storeName(const QString &baseKey, const QString &name) const;
    void _toggleFilter(std::optional<QString> &filter, const QString &value);
    void _clearFilter(std::optional<QString> &filter);

    PreferenceStore *_preferences;
    LexiconDepth _depth = LexiconDepth::scholar;
    LexemeMeasure _chosenMeasure = LexemeMeasure::ratePerThousand;
    std::optional<QString> _bookFilter;
    std::optional<QString> _cellFilter;
    std::optional<QString> _renderingFilter;
    QStringList _pinned;
    bool _comparisonEdited = false;
    int _concordanceLimit = kRowStep;
};

} // namespace lectorio
