// The assistant panel's drawing: one reveal tick of a 4 KB streaming reply
// (directive cleaning, Markdown runs and paint), opening a conversation of
// 200 messages, and one frame of the launcher's aura.

#include "bench_figures.h"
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
    bubble._onTick(at);
    int grow = 0;
    timeMilliseconds(state, "streaming bubble frame 4 KB", [&] {
        bubble.setInputs({.text = reply.left(reply.size() - 200 + (++grow % 200))});
        bubble._onTick(at += std::chrono::microseconds(16000));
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
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        paintAssistantAura(painter, QRectF(0, 0, 46, 46), time += 0.05, 0.6);
    });
}
BENCHMARK(BM_AuraFrame)->Unit(benchmark::kMillisecond);

} // namespace
