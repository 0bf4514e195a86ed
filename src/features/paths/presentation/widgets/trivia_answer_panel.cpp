/*
 * Builds the answer box and runs the one-way load of its verses. A click on Read moves the state
 * from notRequested to loading and starts _load, which hands its result to _showVerses; that
 * settles the state as loaded or failed and emits versesSettled. Nothing leads back to
 * notRequested, so a failed load stays failed for the life of the panel.
 */
#include "features/paths/presentation/widgets/trivia_answer_panel.h"

#include "features/paths/presentation/widgets/paths_styles.h"
#include "shared/widgets/buttons/book_text_button.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr QRgb kTriviaWrongRed = 0xFFE5484D;
const QString kVersesFailed = QStringLiteral("The verses could not be loaded.");

// Joins the verses into one run of rich text, each behind its small muted number. The text is
// escaped so that a "<" or "&" in a verse shows as itself, and the three values go in through a
// single arg call, so a "%1" inside a verse is left alone.
QString versesParagraph(const TriviaVerses &verses)
{
    const QString muted = AppColors::textMuted().name();
    QString html;
    for (const auto &[number, text] : verses)
        html += QStringLiteral("<span style=\"font-size:11px; font-weight:700; color:%1\">%2</span> %3 ")
                        .arg(muted, QString::number(number), text.toHtmlEscaped());
    return html.trimmed();
}

} // namespace

TriviaAnswerPanel::TriviaAnswerPanel(Content content, QWidget *parent)
    : QWidget(parent), _content(std::move(content)), _read(new BookTextButton(QStringLiteral("menu_book"), [] { return AppColors::primary(); }, this))
{
    // paintEvent picks the frame colour by the same test, so a change here belongs there too.
    const QColor edge = QColor::fromRgba(_content.correct ? kPathsDoneGreen : kTriviaWrongRed);
    auto *column = paddedColumn(this, QMargins(14, 12, 14, 10), 8);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(new KitIcon(_content.correct ? QStringLiteral("check_circle") : QStringLiteral("cancel"), 18,
                                [edge] { return edge; }, this));
    KitTextStyle headStyle;
    headStyle.font = kitFont(15, QFont::Black);
    headStyle.colour = [edge] { return edge; };
    head->addWidget(new KitText(headline(), headStyle, this), 1);
    column->addLayout(head);
    // A blank explanation, spaces alone included, gets no widget, and _explanation stays null,
    // which is what showsExplanation reports.
    if (!_content.explanation.trimmed().isEmpty()) {
        KitTextStyle body;
        body.font = kitFont(14);
        body.lineHeight = 1.4;
        body.colour = &AppColors::textSecondary;
        _explanation = new KitText(_content.explanation, body, this);
        column->addWidget(_explanation);
    }
    _read->setText(_content.reference + QStringLiteral(" · Read"));
    connect(_read, &QAbstractButton::clicked, this, &TriviaAnswerPanel::_requestVerses);
    column->addWidget(_read, 0, Qt::AlignLeft);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QString TriviaAnswerPanel::headline() const
{
    return _content.correct ? QStringLiteral("Correct") : QStringLiteral("Answer: ") + _content.answer;
}

QString TriviaAnswerPanel::versesText() const
{
    // The label is made only when the load has ended, so the text is empty during loading as well.
    if (!_verses)
        return {};
    // A loaded label holds HTML, so its markup is stripped here; the failure text is plain
    // already.
    return _state == VerseState::failed ? kVersesFailed : QTextDocumentFragment::fromHtml(_verses->text()).toPlainText();
}

void TriviaAnswerPanel::_requestVerses()
{
    if (_state != VerseState::notRequested)
        return;
    // State, button and spinner are all set before _load is called, because a QCoro task runs at
    // once up to its first wait. A loader that has its verses ready can reach _showVerses inside
    // that call, and a spinner made afterwards would never be removed.
    _state = VerseState::loading;
    _read->setText(_content.reference);
    _read->setEnabled(false);
    _spinner = new LoadingRing(this, 18, 2);
    layout()->addWidget(_spinner);
    startDetached(_load(this, _content.loadVerses));
}

// Static, with a guarded pointer and its own copy of the loader, because the panel may be deleted
// while the verses are on their way. The copy also keeps the loader's captures alive across the
// wait.
QCoro::Task<> TriviaAnswerPanel::_load(QPointer<TriviaAnswerPanel> self, TriviaVerseLoader loader)
{
    std::optional<TriviaVerses> verses;
    try {
        // With no loader the optional stays empty and the panel shows the failure text.
        if (loader)
            verses = co_await loader();
    } catch (...) {
        // An exception ends here as "no verses"; the task is detached, so no caller is waiting to
        // catch it.
        verses.reset();
    }
    if (self)
        self->_showVerses(std::move(verses));
}

void TriviaAnswerPanel::_showVerses(std::optional<TriviaVerses> verses)
{
    if (_spinner) {
        // Hidden first, since deleteLater acts only when control returns to the event loop, and a
        // hidden widget takes no room in the layout.
        _spinner->hide();
        _spinner->deleteLater();
        _spinner = nullptr;
    }
    // An empty list counts as failed too, so loaded means at least one verse.
    const bool failed = !verses || verses->isEmpty();
    _state = failed ? VerseState::failed : VerseState::loaded;
    _verses = new QLabel(this);
    _verses->setWordWrap(true);
    _verses->setFont(kitFont(14.5));
    if (failed) {
        _verses->setTextFormat(Qt::PlainText);
        _verses->setText(kVersesFailed);
        _verses->setStyleSheet(QStringLiteral("color:%1").arg(AppColors::textSecondary().name()));
    } else {
        _verses->setTextFormat(Qt::RichText);
        _verses->setText(QStringLiteral("<div style=\"line-height:140%; color:%1\">").arg(AppColors::text().name())
                         + versesParagraph(*verses) + QStringLiteral("</div>"));
    }
    layout()->addWidget(_verses);
    // Emitted last, so a listener already finds the final state and text.
    Q_EMIT versesSettled();
}

void TriviaAnswerPanel::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(QPen(QColor::fromRgba(_content.correct ? kPathsDoneGreen : kTriviaWrongRed), 1));
    painter.setBrush(AppColors::surface());
    // A 1 px pen is centred on its path; the half-pixel inset keeps the whole stroke inside the
    // widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace lectorio
