/*
 * Loads a fixed table of prompt words and sample replies into a ScreenChatReplies. The replies are
 * kept in table order and the search there stops at the first match, so the order of the array is
 * the priority of the entries.
 */
#include "sample_assistant_replies.h"

#include "screen_chat_kind.h"

namespace lectorio::local {
namespace {

// match is looked for anywhere in the question, so "note" is also found inside "notes". reply is
// readable text followed by one JSON object between the PROPOSAL tags; its inner quotes must stay
// escaped for both C++ and JSON.
struct SampleReply {
    const char *match;
    const char *reply;
};

// First match wins: the longer subjects come before "topic" and "link".
constexpr SampleReply kSampleReplies[] = {
    {"sermon",
     "A sermon on the passage can be summarised into your journal."
     "[[PROPOSAL]]{\"kind\": \"journal_ingest\", \"url\": \"https://www.youtube.com/watch?v=lecSample03\", "
     "\"title\": \"Sample: Saved through faith\", \"reason\": \"A sample video of the local server; its page opens "
     "nothing on the web.\"}[[/PROPOSAL]]"},
    {"scan",
     "A topic of your own can be built from a scan of the Bible, the letters and the hymns."
     "[[PROPOSAL]]{\"kind\": \"topic_scan\", \"name\": \"Lifted Up\", \"definition\": \"The Son of Man lifted up on "
     "the cross, as the serpent was lifted up in the wilderness, that whoever looks to him may live.\", "
     "\"reason\": \"A sample topic of the local server.\"}[[/PROPOSAL]]"},
    {"note",
     "Jesus ties his cross to the bronze serpent: John 3:14 looks back to Numbers 21:9."
     "[[PROPOSAL]]{\"from\": \"John 3:14\", \"to\": \"Numbers 21:9\", \"reference_type\": \"typology\", "
     "\"reason\": \"The serpent lifted up\", \"note_title\": \"Lifted up\", "
     "\"note_content\": \"Look and live: the sign in the wilderness points to the cross.\"}[[/PROPOSAL]]"},
    {"topic",
     "Paul's confession and his \"by grace through faith\" belong together: Romans 10:9 with Ephesians 2:8."
     "[[PROPOSAL]]{\"from\": \"Romans 10:9\", \"to\": \"Ephesians 2:8\", \"reference_type\": \"support\", "
     "\"reason\": \"Saved by believing\", \"topics\": [\"Faith\", \"Grace\"]}[[/PROPOSAL]]"},
    {"link",
     "Abraham's word on Moriah is answered at the Jordan: Genesis 22:8 with John 1:29."
     "[[PROPOSAL]]{\"from\": \"Genesis 22:8\", \"to\": \"John 1:29\", \"reference_type\": \"fulfillment\", "
     "\"reason\": \"God will provide himself a lamb\"}[[/PROPOSAL]]"},
};

} // namespace

// A question such as "link these and add a topic" contains two of the words and gets the "topic"
// reply, because that entry is registered before "link". No options are passed, so these replies
// use status 200, without tool events or a broken connection.
void registerSampleAssistantReplies(ScreenChatReplies &replies)
{
    for (const SampleReply &sample : kSampleReplies)
        replies.registerScreenChatReply(QString::fromLatin1(sample.match), kSampleReplyMark + QString::fromUtf8(sample.reply));
}

} // namespace lectorio::local
