/*
 * Writes one log line per download event and ignores the byte counts and names that come with it.
 * Each line is written directly on the calling thread and ends with whether that was the main one,
 * as the shared queue answers at that moment.
 */
#include "economy/AppDownloadListener.h"

#include "economy/AdsRewardNetwork.h"
#include "economy/AdsTypes.h"
#include "engine/platform/Log.h"

namespace KorrinMirthbay {

namespace {
std::string OnMain(const AdsMainThreadQueue& queue) {
  return std::string("  on main thread: ") + FlagText(queue.OnMainThread());
}
}  // namespace

void AppDownloadListener::OnDownloadActive(std::int64_t, std::int64_t, const std::string&, const std::string&) {
  engine::Log::Info("下载中，点击下载区域暂停" + OnMain(*owner));
}

void AppDownloadListener::OnDownloadPaused(std::int64_t, std::int64_t, const std::string&, const std::string&) {
  engine::Log::Info("下载暂停，点击下载区域继续" + OnMain(*owner) + " ");
}

void AppDownloadListener::OnDownloadFailed(std::int64_t, std::int64_t, const std::string&, const std::string&) {
  // Failure alone goes to the error log; the other events are informational.
  engine::Log::Error("下载失败，点击下载区域重新下载" + OnMain(*owner));
}

void AppDownloadListener::OnDownloadFinished(std::int64_t, const std::string&, const std::string&) {
  engine::Log::Info("下载完成" + OnMain(*owner));
}

void AppDownloadListener::OnInstalled(const std::string&, const std::string&) {
  engine::Log::Info("安装完成，点击下载区域打开" + OnMain(*owner));
}

}  // namespace KorrinMirthbay
