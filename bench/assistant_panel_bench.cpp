// The assistant panel's drawing: one reveal tick of a 4 KB streaming reply
// (directive cleaning, Markdown runs and paint), opening a conversation of
// 200 messages, one frame of the launcher's aura, one recomputation of the
// sermon suggestions and the first build of a reply's insight chips.

#include "bench_figures.h"
#include "features/ai_chat/application/sermon_suggestions.h"
#include "features/ai_chat/application/topic_mentions.h"
#include "features/ai_chat/presentation/widgets/ai_chat_insight_chips.h"
#include "features/ai_chat/presentation/widgets/ai_chat_message_list.h"
#include "features/ai_chat/presentation/widgets/ai_chat_streaming_bubble.h"
#include "features/ai_chat/presentation/widgets/assistant_voice_visualizer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <chrono>

using namespace lectorio;

namespace {

// Repeats one paragraph until the text has at least 4000 characters, so it may run over by less
// than a paragraph. The directive is added after that and forms the last 53 characters, inside the
// 200 that the streaming benchmark reveals bit by bit.
QString fourKilobyteReply()
{
    const QString paragraph = QStringLiteral(
        "## Grace\nThe Father **gives** the Son (John 3:16), and the *world* is its field.\n"
        "- Paul sets it against our weakness: Romans 5:8.\n1. Read Ephesians 2:8-9 slowly.\n\n");
    QString reply;
    while (reply.size() < 4000)
        reply += paragraph;
    return reply + QStringLiteral("[[RESOURCES]][{\"label\":\"x\",\"url\":\"https://ccel.org\"}]");
}

// Calls `run` once per iteration and takes the time around the whole call, so destroying the
// objects `run` creates is counted too. The benchmarks here leave the iteration count to the
// library, which may enter a benchmark function several times; their set-up must therefore not
// rely on an earlier call.
template <typename Run> void timeMilliseconds(benchmark::State &state, const char *figure, Run run)
{
    std::vector<double> samples;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        run();
        samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    }
    bench::reportFigure(figure, bench::median(samples), "ms");
}

void BM_StreamingBubbleFrame(benchmark::State &state)
{
    const QString reply = fourKilobyteReply();
    AiChatStreamingBubble bubble({.text = reply.left(reply.size() - 200)});
    bubble.resize(340, 2000);
    QImage canvas(340, 2000, QImage::Format_ARGB32_Premultiplied);
    std::chrono::microseconds at{1000};
    // The first tick comes before the timing and gives the bubble its starting time, so every
    // measured tick has one before it.
    bubble._onTick(at);
    int grow = 0;
    timeMilliseconds(state, "streaming bubble frame 4 KB", [&] {
        // The text grows by one character a run, so no run repeats the text of the last. `grow` at
        // 148 shows the first character of the directive and 199 all but its last; at 200 the
        // remainder is 0 and the reply starts again from its short form.
        bubble.setInputs({.text = reply.left(reply.size() - 200 + (++grow % 200))});
        bubble._onTick(at += std::chrono::microseconds(16000));
        // Delivers the posted events without a running loop. `render` then paints into the image
        // at once, so the drawing falls inside the sample.
        QCoreApplication::sendPostedEvents();
        bubble.render(&canvas);
    });
}
BENCHMARK(BM_StreamingBubbleFrame)->Unit(benchmark::kMillisecond);

void BM_MessageListOpen(benchmark::State &state)
{
    QList<AiChatMessage> messages;
    for (int i = 0; i < 200; ++i)
        messages.push_back(i % 2 ? AiChatMessage::assistant(QStringLiteral("A reply with **bold** text, number %1.").arg(i))
                                 : AiChatMessage::user(QStringLiteral("Question %1?").arg(i)));
    timeMilliseconds(state, "message list open 200 messages", [&] {
        // A new list is made each run, so the figure covers construction, filling, showing and
        // destruction. The messages themselves are built once, outside.
        AiChatMessageList list({}, {});
        list.resize(380, 700);
        list.setMessages(messages);
        list.show();
        QCoreApplication::sendPostedEvents();
    });
}
BENCHMARK(BM_MessageListOpen)->Unit(benchmark::kMillisecond);

void BM_AuraFrame(benchmark::State &state)
{
    QImage canvas(46, 46, QImage::Format_ARGB32_Premultiplied);
    double time = 0;
    timeMilliseconds(state, "aura frame", [&] {
        // The image is used again for each frame, so it is cleared first; otherwise each aura
        // would be drawn over the last.
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        // The time moves on before it is passed, so the first frame is drawn at 0.05 and no two
        // runs draw the same moment.
        paintAssistantAura(painter, QRectF(0, 0, 46, 46), time += 0.05, 0.6);
    });
}
BENCHMARK(BM_AuraFrame)->Unit(benchmark::kMillisecond);

void BM_SermonSuggestions(benchmark::State &state)
{
    const QStringList books{"Romans", "John", "Genesis", "Psalm", "Isaiah", "Acts", "Hebrews", "Matthew"};
    QList<SuggestedSermon> pool;
    // Each sermon has its own number, padded to 11 digits, while book, chapter and channel go
    // round in cycles of 8, 20 and 7. Sermon 42 is on Genesis 3:1-10 in channel 0.
    for (int i = 0; i < 500; ++i)
        pool << SuggestedSermon{.url = QStringLiteral("https://youtu.be/%1").arg(i, 11, 10, QLatin1Char('0')),
                                .title = QStringLiteral("Sermon %1 on hope and grace").arg(i),
                                .speaker = QStringLiteral("Speaker"),
                                .source = QStringLiteral("Channel %1").arg(i % 7),
                                .passage = QStringLiteral("%1 %2:1-10").arg(books.at(i % books.size())).arg(i % 20 + 1),
                                .kind = QStringLiteral("sermon")};
    QList<AiChatMessage> messages;
    // Questions and replies alternate and name different verses: message 4 asks about Romans 5,
    // message 5 answers with Romans 8:6.
    for (int i = 0; i < 40; ++i)
        messages << (i % 2 ? AiChatMessage::assistant(QStringLiteral("Consider Romans 8:%1 and John 3:16.").arg(i + 1))
                           : AiChatMessage::user(QStringLiteral("What does redemption mean in Romans %1?").arg(i % 16 + 1)));
    quint32 seed = 1;
    timeMilliseconds(state, "sermon suggestions 500 sermons", [&] {
        // The seed changes with each run, so no call repeats the arguments of another.
        // `DoNotOptimize` makes the result count as used, or the compiler could drop the call.
        benchmark::DoNotOptimize(suggestSermonsForConversation(std::nullopt, {}, {}, messages, pool, ++seed));
    });
}
BENCHMARK(BM_SermonSuggestions)->Unit(benchmark::kMillisecond);

void BM_InsightChips(benchmark::State &state)
{
    QList<Topic> topics;
    // None of these 300 names occurs in the reply, and the one that does is added last, so a
    // search in list order goes through every miss before it finds a match.
    for (int i = 0; i < 300; ++i)
        topics << Topic{.id = QStringLiteral("t%1").arg(i), .name = QStringLiteral("Topic number %1").arg(i),
                        .color = QStringLiteral("#336699")};
    topics << Topic{.id = QStringLiteral("grace"), .name = QStringLiteral("Grace"), .color = QStringLiteral("#336699")};
    const QString reply = QStringLiteral("By grace you are saved (Ephesians 2:8); see Romans 3:24, Titus 2:11 and "
                                         "John 1:16. Grace reigns through righteousness (Romans 5:21).");
    timeMilliseconds(state, "insight chips 300 topics", [&] {
        // The search for topics and the building of the chips are timed together as one sample.
        // The chips are not given the topics found here.
        benchmark::DoNotOptimize(topicsMentionedIn(reply, topics));
        AiChatInsightChips chips(reply, {}, {}, {});
        chips.resize(340, 300);
        QCoreApplication::sendPostedEvents();
    });
}
BENCHMARK(BM_InsightChips)->Unit(benchmark::kMillisecond);

} // namespace
