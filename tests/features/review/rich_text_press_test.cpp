/*
 * Clicks with the mouse on rich-text labels inside tappable widgets and expects the surrounding
 * surface to report one tap for each click. Each data row supplies a factory that builds one
 * widget around a given callback; a single test places it in a real window, waits for its rich
 * labels to appear and clicks them in turn. The window has to be exposed before any click, because
 * the clicks are sent to its native handle.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_suggestions.h"
#include "features/review/presentation/widgets/quiz_why_sections.h"
#include "support/test_registry.h"
#include "utils/async.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <memory>

using namespace lectorio;

namespace {

using Surface = std::function<QWidget *(std::function<void()> onTap)>;

// The matched term also occurs in the snippet, with a different capital. The box's callback passes
// the chosen item, which is dropped here because only the tap is counted.
QWidget *assistantSuggestion(std::function<void()> onTap)
{
    const AssistantSearchItem item{.kind = AssistantResultKind::letter,
                                   .title = QStringLiteral("To the Romans"),
                                   .subtitle = QStringLiteral("Ignatius"),
                                   .snippet = QStringLiteral("Grace and peace from God the Father."),
                                   .matchedTerm = QStringLiteral("grace")};
    return new AiChatSuggestionBox(QStringLiteral("Letters"), QStringLiteral("mail_outline"), {item},
                                   [onTap](const AssistantSearchItem &) { onTap(); });
}

// Awaits nothing, so the voices are ready without any loading or network.
QCoro::Task<QuizWhyVoices> settledVoices()
{
    CommentaryEntry entry{.id = QStringLiteral("mhc-romans-8-28-1"),
                          .author = QStringLiteral("Matthew Henry"),
                          .text = QStringLiteral("All things work together for good.")};
    co_return QuizWhyVoices{.ref = QuizVerseRef{.book = QStringLiteral("romans"), .chapter = 8, .verse = 28, .endVerse = 28},
                            .voices = {CommentaryVoice{.author = QStringLiteral("Matthew Henry"),
                                                       .period = QStringLiteral("1662–1714"),
                                                       .entries = {entry}}}};
}

QWidget *quizWhyCommentator(std::function<void()> onTap)
{
    // The widget takes its voices from a shared task, so its commentator rows may appear after
    // construction; the test therefore polls for labels.
    return new QuizWhyTheologians(std::make_shared<SharedTask<QuizWhyVoices>>(settledVoices()),
                                  [onTap](const QuizVerseRef &, const CommentaryVoice &) { onTap(); });
}

} // namespace

// Lets a factory be stored in a test data column and fetched again by QFETCH. The macro has to
// stand at global scope, outside the namespace above.
Q_DECLARE_METATYPE(Surface)

// A rich-text label inside a card or row that opens something: a press and
// release on its words opens what the surface opens, as on any other part.
class RichTextPressTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aPressOnRichTextOpensItsSurface_data()
    {
        QTest::addColumn<Surface>("surface");
        QTest::newRow("assistant suggestion snippet") << Surface(&assistantSuggestion);
        QTest::newRow("quiz why commentator name") << Surface(&quizWhyCommentator);
    }
    void aPressOnRichTextOpensItsSurface()
    {
        QFETCH(Surface, surface);
        // Declared before the window, so the counter outlives the widgets whose callback refers to
        // it.
        int taps = 0;
        QWidget window;
        window.resize(480, 320);
        auto *column = new QVBoxLayout(&window);
        column->addWidget(surface([&taps] { ++taps; }));
        // The stretch takes the spare height, so the widget is not pulled out to fill the window.
        column->addStretch(1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Searches afresh on each call, so repeated calls see labels that were added or shown
        // later. Labels left at automatic text format are not counted, even if they hold markup.
        const auto richLabels = [&window] {
            QList<QLabel *> found;
            for (QLabel *label : window.findChildren<QLabel *>())
                if (label->isVisible() && label->textFormat() == Qt::RichText)
                    found.push_back(label);
            return found;
        };
        // Also guards the loop below, which would pass without a single click if there were no
        // labels.
        QTRY_VERIFY(!richLabels().isEmpty());
        for (QLabel *label : richLabels()) {
            const int before = taps;
            // On the first words of the label, where its text is drawn.
            const QPoint onText = label->mapTo(&window, label->contentsRect().topLeft() + QPoint(6, label->height() / 2));
            // The click enters at the window, so Qt picks the widget under the point as it does
            // for a real mouse; that is why the point is mapped to window coordinates.
            QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, onText);
            // Counting from the value before this click lets several labels share one counter. The
            // check retries for a tap that arrives late.
            QTRY_VERIFY2(taps == before + 1, qPrintable(label->text()));
        }
    }
};

LECTORIO_TEST(RichTextPressTest)

#include "rich_text_press_test.moc"
