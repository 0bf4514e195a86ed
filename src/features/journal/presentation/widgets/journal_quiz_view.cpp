/*
 * Takes the quiz tab from a stored entry to a score. The outer view decodes the entry's quiz and
 * shows either a player or a message; generating sends the transcript to the ingest service,
 * stores the encoded reply and reads the entry back. The player keeps the state of play in its
 * round: pick, next and retake change the round first, then the content is rebuilt from it. A
 * rebuild often starts in the tap callback of a widget inside the content being replaced, so old
 * content goes through hideAndDeleteLater instead of a direct delete.
 */
#include "features/journal/presentation/widgets/journal_quiz_view.h"

#include "features/journal/application/journal_ingest_service.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/presentation/widgets/journal_state_views.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/hide_and_delete_later.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/layout/show_now.h"
#include "shared/widgets/shell/foldable_state.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"
#include "utils/state_error.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace lectorio {

namespace {

constexpr int kOptionPadding = 14;

QFont quizOptionFont() { return kitFont(15, 500); }

// Rethrows the stored exception to sort it by type, so it must not be null. Rejected content and
// state errors show their own wording; whatever else was thrown gets the general sentence, without
// its details.
QString journalQuizFailureText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const JournalContentRejected &rejected) {
        return rejected.reason();
    } catch (const StateError &error) {
        return error.message();
    } catch (...) {
    }
    return QStringLiteral("Something went wrong. Please try again.");
}

} // namespace

JournalQuizOptionTile::JournalQuizOptionTile(QString text, Mark mark, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _text(std::move(text)), _mark(mark)
{
    setObjectName(QStringLiteral("JournalQuizOptionTile"));
    // The text is painted by hand and not held in a label, so assistive tools get it from this
    // name.
    setAccessibleName(_text);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Colours the text of the tile and, once marked, its border and tint as well. An unmarked tile has
// the plain text colour here, and paintEvent picks the ordinary border colour for it.
QColor JournalQuizOptionTile::tone() const
{
    switch (_mark) {
    case Mark::right:
        return kJournalQuizRight;
    case Mark::wrong:
        return kJournalQuizWrong;
    case Mark::none:
        break;
    }
    return AppColors::text();
}

int JournalQuizOptionTile::heightForWidth(int width) const
{
    // The text is measured at the width left between the paddings, then both paddings are added
    // back: a width of 360 leaves 332 for text, and the height is the text's plus 28. Font, line
    // height and padding must match those in paintEvent.
    return KitText::heightFor(_text, {.font = quizOptionFont(), .lineHeight = 1.35}, width - 2 * kOptionPadding)
           + 2 * kOptionPadding;
}

QSize JournalQuizOptionTile::sizeHint() const { return {360, heightForWidth(360)}; }

void JournalQuizOptionTile::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor border = _mark == Mark::none ? AppColors::border() : tone();
    painter.setPen(QPen(border, 1.5));
    QColor face = AppColors::surface();
    // The tint is blended onto the surface colour, so the face does not let the background
    // through. A mark takes precedence over the pressed look.
    if (_mark != Mark::none)
        face = compositeOver(withAlpha(tone(), 0.08), face);
    else if (isPressed())
        face = lerpColor(face, AppColors::primary(), 0.08);
    painter.setBrush(face);
    // Insetting by half the pen width of 1.5 keeps the whole stroke inside the widget, where it
    // would otherwise be clipped.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 12, 12);
    KitText::paint(painter, _text, {.font = quizOptionFont(), .colour = [this] { return tone(); }, .lineHeight = 1.35},
                   QRectF(rect()).adjusted(kOptionPadding, kOptionPadding, -kOptionPadding, -kOptionPadding));
}

JournalQuizWhyPanel::JournalQuizWhyPanel(const JournalQuizQuestion &question, bool right, QWidget *parent)
    : QWidget(parent), _hue(right ? kJournalQuizRight : kJournalQuizWrong)
{
    setObjectName(QStringLiteral("JournalQuizWhyPanel"));
    auto *column = paddedColumn(this, QMargins(14, 12, 14, 12), 8);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    const QColor hue = _hue;
    head->addWidget(new KitIcon(right ? QStringLiteral("check_circle") : QStringLiteral("cancel"), 18, [hue] { return hue; }));
    const QString verdict = right ? QStringLiteral("Correct") : QStringLiteral("Not quite");
    head->addWidget(new KitText(verdict, {.font = kitFont(15, 700), .colour = [hue] { return hue; }, .wrap = false}), 1);
    column->addLayout(head);
    // _texts records each text as it is added, so shownTexts() matches the panel: an empty
    // explanation or reference adds neither a row nor an entry.
    _texts << verdict;
    if (!question.explanation.isEmpty()) {
        column->addWidget(new KitText(question.explanation, {.font = kitFont(14), .colour = &AppColors::text, .lineHeight = 1.45}));
        _texts << question.explanation;
    }
    if (!question.ref.isEmpty()) {
        column->addWidget(new KitText(question.ref, {.font = kitFont(13, 700), .colour = &AppColors::primary}));
        _texts << question.ref;
    }
}

void JournalQuizWhyPanel::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(QPen(withAlpha(_hue, 0.7), 1));
    painter.setBrush(compositeOver(withAlpha(_hue, 0.08), AppColors::surface()));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

JournalQuizResults::JournalQuizResults(int score, int questions, std::function<void()> onRetake, QWidget *parent)
    : QWidget(parent), _score(QStringLiteral("%1 / %2").arg(score).arg(questions)),
      _line(journalQuizResultLine(score, questions))
{
    setObjectName(QStringLiteral("JournalQuizResults"));
    auto *column = paddedColumn(this, QMargins(32, 0, 32, 0), 0);
    column->addStretch(1);
    column->addWidget(new KitText(_score, {.font = kitFont(40, 800), .colour = &AppColors::text, .alignment = Qt::AlignHCenter}));
    column->addSpacing(8);
    column->addWidget(new KitText(_line, {.font = kitFont(14), .colour = &AppColors::textSecondary,
                                          .alignment = Qt::AlignHCenter}));
    column->addSpacing(18);
    _retake = new JournalStateButton(QStringLiteral("Retake quiz"), std::nullopt, true, std::move(onRetake));
    column->addWidget(_retake, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

JournalQuizPlayer::JournalQuizPlayer(JournalQuiz quiz, QWidget *parent) : QWidget(parent), _round(std::move(quiz))
{
    setObjectName(QStringLiteral("JournalQuizPlayer"));
    // The layout has to exist before build(), because buildRound() adds the content through
    // layout().
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 4, 20, 16);
    build();
}

QString JournalQuizPlayer::headerText() const { return _header; }

void JournalQuizPlayer::build()
{
    // Must be read before buildRound() drops the content in which the focus place is looked up.
    const int focus = focusPlaceWithin(_content);
    buildRound();
    showNowWithFocus(_content, focus);
    // A picked option takes no more taps: the keys go on to Next.
    if (focus >= 0 && _next)
        _next->setFocus(Qt::OtherFocusReason);
}

void JournalQuizPlayer::buildRound()
{
    hideAndDeleteLater(std::exchange(_content, nullptr));
    // These pointers lead into the content just given up, so they are reset before anything new is
    // built. Whatever this round state does not create then stays null or empty for the accessors.
    _tiles.clear();
    _why = nullptr;
    _next = nullptr;
    _results = nullptr;
    _header.clear();
    _content = new QWidget;
    auto *column = flushColumn(_content, 0);
    layout()->addWidget(_content);
    // A finished round returns early, before question(), picked() or order() is consulted, and
    // leaves the header and the tiles empty.
    if (_round.finished()) {
        _results = new JournalQuizResults(_round.score(), int(_round.quiz().questions.size()), [this] {
            _round.retake();
            build();
        });
        column->addWidget(_results, 1);
        return;
    }
    _header = _round.header();
    column->addWidget(new KitText(_header, {.font = kitFont(13, 700), .colour = &AppColors::textSecondary, .wrap = false}));
    column->addSpacing(12);

    auto *single = new QWidget;
    auto *body = flushColumn(single, 0);
    auto *scroll = new QScrollArea;
    makePlainVerticalScroll(*scroll);
    auto *page = new QWidget;
    auto *list = paddedColumn(page, QMargins(0, 0, 0, 8), 0);
    const JournalQuizQuestion &question = _round.question();
    list->addWidget(new KitText(question.question, {.font = kitFont(16, 600), .colour = &AppColors::text, .lineHeight = 1.5}));
    list->addSpacing(16);
    const std::optional<int> picked = _round.picked();
    const QList<int> &order = _round.order();
    for (int place = 0; place < order.size(); ++place) {
        // The place is where the tile appears, the option is its index in the stored question.
        // With order 2, 0, 1 and answer 0, the tile numbered 2 is the right one, and tapping it
        // picks option 0.
        const int option = order[place];
        JournalQuizOptionTile::Mark mark = JournalQuizOptionTile::Mark::none;
        // Nothing is marked before a pick. Afterwards the answer is marked right whichever option
        // was taken: with answer 0 and pick 2, option 0 is right, 2 is wrong and 1 stays plain.
        // Testing the answer first keeps a correct pick from being marked wrong.
        if (picked && option == question.answer)
            mark = JournalQuizOptionTile::Mark::right;
        else if (picked && option == *picked)
            mark = JournalQuizOptionTile::Mark::wrong;
        std::function<void()> tap;
        // After a pick the tiles get an empty callback, so the choice cannot be changed from here.
        if (!picked)
            tap = [this, option] { pick(option); };
        auto *tile = new JournalQuizOptionTile(QStringLiteral("%1.  %2").arg(place + 1).arg(question.options.value(option)),
                                               mark, std::move(tap));
        _tiles.append(tile);
        list->addWidget(tile);
        list->addSpacing(10);
    }
    if (picked) {
        list->addSpacing(4);
        _why = new JournalQuizWhyPanel(question, *picked == question.answer);
        list->addWidget(_why);
    }
    list->addStretch(1);
    scroll->setWidget(page);
    keepPageFittedToViewport(*scroll);
    body->addWidget(scroll, 1);
    // The button goes below the scroll area, not into its page, so it stays in view however long
    // the question and explanation are. Both labels run the same handler; the rebuild then chooses
    // between a question and the results by finished().
    if (picked) {
        body->addSpacing(12);
        _next = new JournalStateButton(_round.isLast() ? QStringLiteral("See results") : QStringLiteral("Next"),
                                       std::nullopt, true, [this] {
                                           _round.next();
                                           build();
                                       });
        _next->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // As wide as the column above, which keeps the scroll bar's gutter.
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                                   scroll->verticalScrollBar()), 0);
        row->addWidget(_next);
        body->addLayout(row);
    }
    column->addWidget(new DuoFoldSplit(single, nullptr, nullptr), 1);
}

void JournalQuizPlayer::pick(int option)
{
    // The light tap the design gives here has no desktop counterpart.
    if (_round.pick(option))
        build();
}

JournalQuizView::JournalQuizView(QPointer<JournalStore> store, JournalEntry entry, QWidget *parent)
    : QWidget(parent), _store(std::move(store)), _entry(std::move(entry))
{
    setObjectName(QStringLiteral("JournalQuizView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    build();
}

void JournalQuizView::setEntry(const JournalEntry &entry)
{
    // Compared before _entry is overwritten. A change to another field, such as the notes, is
    // still taken over but does not rebuild the tab.
    const bool same = entry.quiz == _entry.quiz && entry.transcript == _entry.transcript && entry.id == _entry.id;
    _entry = entry;
    if (!same)
        build();
}

void JournalQuizView::build()
{
    // A stored quiz that does not decode is treated like none, so the tab falls back to one of the
    // messages.
    const std::optional<JournalQuiz> quiz = JournalQuiz::decode(_entry.quiz);
    // The player keeps its round while the same quiz stays stored.
    if (quiz && _player && _shownQuiz == _entry.quiz)
        return;
    // Taken while the old content still exists, so that focus can be handed to its replacement.
    const int focus = focusPlaceWithin(_content);
    hideAndDeleteLater(std::exchange(_content, nullptr));
    _generate = nullptr;
    _player = nullptr;
    _title.clear();
    _shownQuiz.reset();
    // The order of the cases matters. A stored quiz plays even without a transcript; without a
    // quiz, a missing or blank transcript rules out generating; only then does a running request
    // decide between the waiting message and the offer.
    if (quiz) {
        _player = new JournalQuizPlayer(*quiz);
        _player->setObjectName(QStringLiteral("journal-quiz-") + _entry.id);
        _shownQuiz = _entry.quiz;
        _content = _player;
    } else if (_entry.transcript.value_or(QString()).trimmed().isEmpty()) {
        _content = buildMessage(QStringLiteral("devices"), QStringLiteral("Quiz unavailable here"),
                                QStringLiteral("The transcript for this entry is stored on the device that recorded it, "
                                               "so a quiz can only be generated there."),
                                false);
    } else if (_generating) {
        _content = buildMessage({}, QStringLiteral("Writing your quiz\u2026"),
                                QStringLiteral("Reading the transcript and drafting questions."), false);
    } else {
        _content = buildMessage(QStringLiteral("quiz"), QStringLiteral("Quiz yourself"),
                                QStringLiteral("Turn this message into a short multiple-choice quiz to test what you "
                                               "remember of it."),
                                true);
    }
    layout()->addWidget(_content);
    showNowWithFocus(_content, focus);
}

QWidget *JournalQuizView::buildMessage(const QString &icon, const QString &title, const QString &text, bool action)
{
    // build() clears the title beforehand, so it stays empty while a player is shown.
    _title = title;
    auto *message = new QWidget;
    message->setObjectName(QStringLiteral("JournalQuizMessage"));
    auto *column = paddedColumn(message, QMargins(32, 0, 32, 0), 0);
    column->addStretch(1);
    // An empty icon name stands for work in progress and puts a spinning ring in the icon's place.
    if (icon.isEmpty()) {
        auto *ring = new LoadingRing(nullptr, 28, 3);
        column->addWidget(ring, 0, Qt::AlignHCenter);
    } else {
        column->addWidget(new KitIcon(icon, 40, &AppColors::textMuted), 0, Qt::AlignHCenter);
    }
    column->addSpacing(14);
    column->addWidget(new KitText(title, {.font = kitFont(16, 700), .colour = &AppColors::text, .alignment = Qt::AlignHCenter}));
    column->addSpacing(8);
    column->addWidget(new KitText(text, {.font = kitFont(13.5), .colour = &AppColors::textSecondary, .lineHeight = 1.5,
                                         .alignment = Qt::AlignHCenter}));
    // An error appears only beside the button that lets the user try again; the waiting and
    // unavailable messages leave it out.
    if (_error && action) {
        column->addSpacing(12);
        auto *error = new KitText(*_error, {.font = kitFont(13), .colour = [] { return kJournalQuizWrong; },
                                            .alignment = Qt::AlignHCenter});
        error->setObjectName(QStringLiteral("journal-quiz-error"));
        column->addWidget(error);
    }
    if (action) {
        column->addSpacing(18);
        QPointer<JournalQuizView> self(this);
        _generate = new JournalStateButton(QStringLiteral("Generate quiz"), std::nullopt, true, [self] {
            // The guard keeps a second tap from starting another request while one is running.
            // generate() does not check this itself, so other callers should look at
            // isGenerating() first.
            if (self && !self->_generating)
                startDetached(self->generate());
        });
        column->addWidget(_generate, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    return message;
}

QCoro::Task<> JournalQuizView::generate()
{
    // The view may be destroyed during either wait. What is needed afterwards is therefore copied
    // into locals, which live as long as the coroutine, and the view is reached through the
    // guarded pointer from then on.
    QPointer<JournalQuizView> self(this);
    const QString id = _entry.id;
    const QString transcript = _entry.transcript.value_or(QString());
    QPointer<JournalStore> store = _store;
    // Set before build(), which reads the flag to choose the waiting message. Clearing the old
    // error keeps it from returning with the next offer.
    _generating = true;
    _error.reset();
    build();
    std::optional<QString> failure;
    try {
        QCoro::Task<JournalQuiz> asking = JournalIngestService::instance().quiz(transcript);
        const JournalQuiz quiz = co_await std::move(asking);
        // The entry as stored when the reply comes, so changes made meanwhile stay.
        if (store) {
            // If the entry was deleted during the request, the reply is dropped without an error.
            if (std::optional<JournalEntry> stored = store->byId(id)) {
                stored->quiz = quiz.encode();
                QCoro::Task<> saving = store->updateEntry(*stored);
                co_await std::move(saving);
            }
        }
    } catch (...) {
        // Catches a failed save as well as a failed request, so both end up as text under the
        // offer.
        failure = journalQuizFailureText(std::current_exception());
    }
    // When the tab was closed meanwhile, a successful reply has already been stored; only the
    // update of the view is skipped.
    if (!self)
        co_return;
    // The flag and the error must be settled before build(), or the waiting message would stay up.
    self->_generating = false;
    self->_error = failure;
    if (store)
        if (std::optional<JournalEntry> stored = store->byId(id))
            self->_entry = *stored;
    // A setEntry() call during the save may already have put up the player, and then there is no
    // message left to replace. A failure asks for a rebuild in any case, to show its text.
    if (!self->_player || failure)
        self->build();
}

} // namespace lectorio
