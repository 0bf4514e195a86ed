#pragma once

// The sheet that explains a quiz answer: the answer, the caller's detail
// view, a link back to a lexicon entry, and the evidence the loader gathers
// (passages with their verses, the creeds and confessions citing them, up to
// four commentators). Every row closes the sheet before it leads on.
//
// Hosts open it with showQuizWhySheet; QuizWhySheet itself takes its loader
// and actions, so tests and other hosts can drive it from other sources.

#include "features/review/application/quiz_why_loader.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class AppServices;
class Router;

struct QuizWhySheetActions final {
    std::function<void(const QuizVerseRef &)> onOpenVerse;
    std::function<void(const QuizVerseRef &, const CommentaryVoice &)> onOpenVoice;
    std::function<void(const QString &documentId, const ConfessionSection &)> onOpenConfession;
    std::function<void(const QString &route)> onOpenLink;
};

class QuizWhySheet final : public QWidget {
    Q_OBJECT
public:
    // Starts the section, references, confessions and voices once; `detail`
    // (owned from here on) goes under the answer.
    QuizWhySheet(QString answer, QWidget *detail, QuizWhySource source, QuizWhyLoader loader,
                 QuizWhySheetActions actions, QWidget *parent = nullptr);

    // True once every pending part has settled and its view shows it.
    [[nodiscard]] bool isSettled() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static QCoro::Task<> startSection(QPointer<QuizWhySheet> self);
    void showEvidence(const std::optional<QList<QuizVerseRef>> &refs);

    QuizWhySource _source;
    QuizWhyLoader _loader;
    QuizWhySheetActions _actions;
    std::shared_ptr<SharedTask<std::optional<QuizWhySectionMatch>>> _section;
    std::shared_ptr<SharedTask<QList<QuizVerseRef>>> _refs;
    std::shared_ptr<SharedTask<QList<QuizWhyConfessionMatch>>> _confessions;
    std::shared_ptr<SharedTask<QuizWhyVoices>> _voices;
    QWidget *_scroll = nullptr;
    QWidget *_page = nullptr;
    QVBoxLayout *_column = nullptr;
    QWidget *_refsSpinner = nullptr;
};

// Where the sheet's rows lead and what it reads. Without a loader the
// program's one is built from the services (kjv and no installed
// commentaries when there are none).
struct QuizWhyHost final {
    QPointer<Router> router;
    AppServices *services = nullptr;
    std::optional<QuizWhyLoader> loader;
};

// The program's loader: the given translation, else the reading translation
// as analyses read it, else "kjv"; the passages' text and the study store's
// commentaries when the services are given.
[[nodiscard]] QuizWhyLoader quizWhyLoaderOf(AppServices *services, const std::optional<QString> &translationId);

// Opens the sheet over the context's window (as tall as it needs up to 85 %)
// and completes when it closes. A passage opens the reader at its verse, a
// commentator the reader with the commentaries drawer, a section its
// confession, the link its route, each once the sheet has closed.
QCoro::Task<> showQuizWhySheet(QPointer<QWidget> context, QuizWhyHost host, QString answer,
                               std::function<QWidget *()> detail, QuizWhySource source,
                               std::optional<QString> translationId = std::nullopt);

} // namespace lectorio
