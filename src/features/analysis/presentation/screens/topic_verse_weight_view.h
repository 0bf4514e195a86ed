#pragma once

// How strongly one verse carries each of its topics: the verse and topics
// while the answer streams, then the verse tinted by topic with a focus
// filter, the shares as a bar and one row per topic, with saving into Studies.

#include "features/analysis/application/topic_verse_weight_parts.h"
#include "features/analysis/presentation/screens/reference_weight_view.h"
#include "features/analysis/presentation/widgets/analysis_focus_chip.h"
#include "features/analysis/presentation/widgets/analysis_save.h"
#include "models/analysis/topic_verse_weight.h"

#include <QWidget>

#include <optional>

namespace lectorio {

class AnalysisSpanText;

// The shares as one bar of topic colours; nothing when they add up to less than 1.
class TopicWeightBar final : public QWidget {
    Q_OBJECT
public:
    explicit TopicWeightBar(QList<TopicWeight> topics, QWidget *parent = nullptr);
    [[nodiscard]] QList<double> segmentWidths(double width) const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<TopicWeight> _topics;
    QHash<QString, quint32> _colours;
};

class TopicFocusChip final : public AnalysisFocusChip {
    Q_OBJECT
public:
    TopicFocusChip(QString label, QColor colour, bool selected, bool dot, std::function<void()> onTap,
                   QWidget *parent = nullptr);
};

// The verse tinted by topic, with "Highlight by" and a focus chip per topic.
class TopicVerseCard final : public QWidget {
    Q_OBJECT
public:
    TopicVerseCard(QString referenceLabel, QString text, TopicVerseWeight result, QWidget *parent = nullptr);
    void setFocusTopic(std::optional<QString> name);
    [[nodiscard]] const std::optional<QString> &focusTopic() const { return _focus; }
    [[nodiscard]] QList<TopicFocusChip *> chips() const;
    [[nodiscard]] AnalysisSpanText *textView() const { return _text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuildChips();

    QString _verse;
    TopicVerseWeight _result;
    std::optional<QString> _focus;
    AnalysisSpanText *_text;
    QWidget *_chipRow;
};

class TopicVerseWeightView final : public QWidget {
    Q_OBJECT
public:
    TopicVerseWeightView(TopicVerseRequest request, AnalysisViewServices services, std::function<void()> onClose,
                         QWidget *parent = nullptr);

    [[nodiscard]] const TopicVerseRequest &request() const { return _request; }
    [[nodiscard]] bool isLoading() const { return _loading; }
    [[nodiscard]] const std::optional<TopicVerseWeight> &result() const { return _result; }
    [[nodiscard]] const std::optional<QString> &error() const { return _error; }
    [[nodiscard]] bool isSaved() const { return _saved; }
    [[nodiscard]] QWidget *saveButton() const { return _saveButton; }
    [[nodiscard]] TopicVerseCard *verseCard() const;
    void save();
    void retry();
    void takePartial(const TopicVerseWeight &partial);

    friend QCoro::Task<> runTopicVerseWeight(QPointer<TopicVerseWeightView> view);
    friend QCoro::Task<> saveTopicVerseWeight(QPointer<TopicVerseWeightView> view);

private:
    void rebuild();
    [[nodiscard]] QWidget *buildHeader();
    [[nodiscard]] QWidget *buildLoadingBody();
    [[nodiscard]] QWidget *buildResultBody();
    [[nodiscard]] QList<NoteBlock> savedBlocks() const;
    [[nodiscard]] AnalysisSaveTarget saveTarget() const;

    TopicVerseRequest _request;
    AnalysisViewServices _services;
    std::function<void()> _onClose;
    bool _loading = true;
    bool _done = false;
    std::optional<QString> _error;
    std::optional<TopicVerseWeight> _partial;
    std::optional<TopicVerseWeight> _result;
    QString _verseText;
    QString _analysisTranslation;
    bool _saving = false;
    bool _saved = false;
    QWidget *_header = nullptr;
    QWidget *_body = nullptr;
    QWidget *_saveButton = nullptr;
    QVBoxLayout *_column;
};

// Opens the view in a bottom sheet, or inline through the presenter.
QCoro::Task<> showTopicVerseWeightSheet(QPointer<QWidget> context, TopicVerseRequest request,
                                        AnalysisViewServices services, AnalysisInlinePresenter present = {});

} // namespace lectorio
