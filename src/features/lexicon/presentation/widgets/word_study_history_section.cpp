#include "features/lexicon/presentation/widgets/word_study_history_section.h"

#include "services/lexicon/index/lexeme_index.h"
#include "features/lexicon/application/lexeme_insight_digests.h"
#include "services/lexicon/index/lexeme_stats.h"
#include "features/lexicon/application/lexicon_provider_values.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/presentation/widgets/lexeme_insight_panels.h"
#include "utils/async.h"

#include <QVBoxLayout>

namespace lectorio {

WordStudyHistorySection::WordStudyHistorySection(QString strong, QString headword, VerseActionsServices actions,
                                                 QWidget *parent)
    : QWidget(parent), _strong(std::move(strong)), _headword(std::move(headword)), _actions(std::move(actions))
{
    setObjectName(QStringLiteral("WordStudyHistorySection"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    hide();
    startDetached(_load(this));
}

QCoro::Task<> WordStudyHistorySection::_load(QPointer<WordStudyHistorySection> section)
{
    if (!section)
        co_return;
    const QString strong = section->_strong;
    LexemeIndexPtr index;
    LexiconBookNames names;
    try {
        QCoro::Task<LexemeIndexPtr> loading = LexemeIndex::load();
        index = co_await std::move(loading);
        QCoro::Task<LexiconBookNames> naming = lexiconBookNamesValue();
        names = co_await std::move(naming);
    } catch (...) {
        // A failed load leaves the section empty; the study around it stands.
        co_return;
    }
    if (!section || !index)
        co_return;
    const LexemeCorpus *corpus = index->corpusFor(strong);
    const LexemeRecord *record = corpus ? corpus->record(strong) : nullptr;
    if (!record)
        co_return;
    const LexemeStats stats = LexemeStats::from(*corpus, *record);
    auto *panel = new LexemeHistoryPanel(LexemeHistoryPanelInputs{strong, section->_headword, true,
                                                                  [stats, names] { return historyRows(stats, names); },
                                                                  section->_actions},
                                         section);
    panel->setObjectName(QStringLiteral("wsh-") + strong);
    section->_panel = panel;
    section->layout()->addWidget(panel);
    section->show();
}

} // namespace lectorio
