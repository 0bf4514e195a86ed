/*
 * Fills a backend in two steps around its start: tables, kinds, replies and sample data first,
 * then a build record whose download link is put together from the address the backend reports.
 */
#include "hand_run_setup.h"

#include "analysis_kinds.h"
#include "local_backend.h"
#include "sample_assistant_replies.h"
#include "screen_chat_kind.h"
#include "topic_scan_kinds.h"

namespace lectorio::local {

void prepareHandRunServer(LocalBackend &backend, const QString &assetsDir)
{
    registerDefaultSchema(backend);
    registerAnalysisKinds(backend);
    registerTopicScanKinds(backend, assetsDir);
    // The replies go to the kind that the inner call returns, so that kind is registered first.
    registerSampleAssistantReplies(*registerScreenChatKind(backend));
    seedSampleAssetPacks(backend);
    seedSampleTaggedText(backend);
    seedSampleCrossReferences(backend);
    seedSampleSermons(backend);
}

void publishThisBuild(LocalBackend &backend)
{
    const qint64 build = LECTORIO_BUILD_NUMBER;
    const QString url = backend.url().toString() + QStringLiteral("/storage/v1/object/public/desktop-builds/lectorio-%1").arg(build);
    backend.publishDesktopBuild(build, QStringLiteral(LECTORIO_VERSION), url, QByteArray());
}

} // namespace lectorio::local
