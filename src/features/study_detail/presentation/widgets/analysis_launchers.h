#pragma once

// The synthesis and topic-weight modes: launch pads for the AI analyses of
// the study's passage. Synthesis lists the connected passages and runs a pair
// analysis or a deep or quick synthesis, above the reference and synthesis
// analyses saved in the study's note; topic weight lists up to six topics
// (the study's, then the verse's backbone topics) and weighs the first verse.

#include "features/study/application/study_detail_model.h"
#include "features/study_detail/presentation/widgets/study_detail_services.h"
#include "models/study/topic.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace lectorio {

class AiSynthButton;
class StoredAnalysisMapCard;

inline constexpr int kSynthesisLimit = 6;
inline constexpr int kTopicWeightLimit = 6;
inline const QString kNoSynthesisReferences =
    QStringLiteral("No references yet.\nAdd references above, then synthesize them here.");
inline const QString kNoWeighableTopics =
    QStringLiteral("No topics linked to this passage yet.\nUse \"Add topics\" to assign one, then weigh the verse against it.");

// The study's links whose far passage is stored, with that passage.
[[nodiscard]] QList<LinkTarget> synthesisRecords(const BibleStudyStore &store, const QString &passageId);
// The note's saved reference and synthesis analyses, in document order: the
// newest of each analysis, so copies from earlier saves show as one card.
[[nodiscard]] QList<NoteBlock> savedMapBlocks(const BibleStudyStore &store, const QString &passageId);
// The passage's topics, then the store's topics among the backbone ids; six at most.
[[nodiscard]] QList<Topic> weighableTopics(const BibleStudyStore &store, const QString &passageId,
                                           const QSet<QString> &backboneIds);
// The topic-verse request of the whole passage.
[[nodiscard]] TopicVerseRequest topicWeightRequest(const BiblePassage &passage, const QList<Topic> &topics,
                                                   const QString &translationId);

class SavedAnalysesSection final : public QWidget {
    Q_OBJECT
public:
    SavedAnalysesSection(const BibleStudyStore &store, const QString &passageId, QPointer<Router> router,
                         QWidget *parent = nullptr);
    [[nodiscard]] const QList<StoredAnalysisMapCard *> &cards() const { return _cards; }

private:
    QList<StoredAnalysisMapCard *> _cards;
};

class SynthesisLaunchView final : public QWidget {
    Q_OBJECT
public:
    SynthesisLaunchView(QString passageId, StudyDetailServices services, QWidget *parent = nullptr);

    [[nodiscard]] QStringList rowLabels() const { return _rowLabels; }
    [[nodiscard]] QString countLine() const { return _countLine; }
    [[nodiscard]] QList<AiSynthButton *> buttons() const { return _buttons; }
    [[nodiscard]] QStringList buttonLabels() const { return _buttonLabels; }
    [[nodiscard]] QString emptyMessage() const { return _emptyMessage; }
    [[nodiscard]] SavedAnalysesSection *savedAnalyses() const { return _saved; }
    // As the button with that label does.
    void run(const QString &label);

private:
    void rebuild();

    QString _passageId;
    StudyDetailServices _services;
    QVBoxLayout *_column;
    QStringList _rowLabels;
    QString _countLine;
    QList<AiSynthButton *> _buttons;
    QStringList _buttonLabels;
    QList<std::function<void()>> _actions;
    QString _emptyMessage;
    SavedAnalysesSection *_saved = nullptr;
};

using BackboneFetch = std::function<QCoro::Task<QSet<QString>>(QString bookId, int chapter, int verse)>;
// The topic data's authoritative topics of a verse; empty on failure.
[[nodiscard]] BackboneFetch authoritativeBackbone();

class TopicWeightLaunchView final : public QWidget {
    Q_OBJECT
public:
    TopicWeightLaunchView(QString passageId, StudyDetailServices services, BackboneFetch backbone, QWidget *parent = nullptr);

    [[nodiscard]] const QList<Topic> &topics() const { return _topics; }
    [[nodiscard]] bool backboneArrived() const { return _backboneArrived; }
    [[nodiscard]] QString emptyMessage() const { return _emptyMessage; }
    [[nodiscard]] AiSynthButton *runButton() const { return _run; }
    // What "Run Topic Weight" does; completes when the sheet closes.
    QCoro::Task<> runAnalysis();

    friend QCoro::Task<> fetchTopicBackbone(QPointer<TopicWeightLaunchView> view, BackboneFetch backbone);

private:
    void rebuild();

    QString _passageId;
    StudyDetailServices _services;
    QSet<QString> _backboneIds;
    bool _backboneArrived = false;
    QVBoxLayout *_column;
    QList<Topic> _topics;
    QString _emptyMessage;
    AiSynthButton *_run = nullptr;
};

} // namespace lectorio
