#pragma once

// A long stored note (5,000 words, 20 verse embeds, a bold phrase every 50
// words) whose operations are as the editor stores them: neighbouring words
// of the same formatting share one insert.

#include "services/study/notes/note_document.h"

namespace lectorio::bench {

inline constexpr int kWords = 5000;
inline constexpr int kEmbeds = 20;

inline QString longNote()
{
    static const QStringList vocabulary{QStringLiteral("grace"), QStringLiteral("covenant"), QStringLiteral("mercy"),
                                        QStringLiteral("the"), QStringLiteral("promise"), QStringLiteral("of"),
                                        QStringLiteral("faith"), QStringLiteral("shepherd")};
    NoteDocument document;
    const int wordsPerRun = kWords / (kEmbeds + 1);
    int word = 0;
    for (int run = 0; run <= kEmbeds; ++run) {
        Json ops = Json::array();
        QString text = run == 0 ? QString() : QStringLiteral("\n");
        if (run > 0)
            ops.push_back(Json{{"insert", "\n"}});
        QString plain;
        for (int i = 0; i < wordsPerRun && word < kWords; ++i, ++word) {
            const QString piece = vocabulary[word % vocabulary.size()] + QLatin1Char(' ');
            text += piece;
            if (word % 50 == 0) {
                if (!plain.isEmpty())
                    ops.push_back(Json{{"insert", plain}});
                plain.clear();
                ops.push_back(Json{{"insert", piece}, {"attributes", {{"bold", true}}}});
            } else {
                plain += piece;
            }
        }
        text += QLatin1Char('\n');
        ops.push_back(Json{{"insert", plain + QLatin1Char('\n')}});
        NoteBlock block = NoteBlock::textBlock(text);
        block.ops = std::move(ops);
        document.blocks.push_back(std::move(block));
        if (run == kEmbeds)
            break;
        NoteBlock embed;
        embed.isEmbed = true;
        embed.ref = Json{{"bookId", "john"}, {"chapter", 3}, {"verseStart", run + 1}, {"verseEnd", run + 1},
                         {"translationId", "kjv"}};
        embed.label = QStringLiteral("John 3:%1 (KJV)").arg(run + 1);
        embed.snapshot = QStringLiteral("For God so loved the world, that he gave his only begotten Son");
        document.blocks.push_back(std::move(embed));
    }
    return document.encode();
}

} // namespace lectorio::bench
