/*
 * Declares the receiver for the SDK's download callbacks. It keeps the main-thread queue only to
 * ask which thread a callback came on.
 */
#pragma once
// Logs the progress of an application download started from an advert; it forwards nothing.
#include <memory>
#include <string>

#include "economy/AdsMainThreadQueue.h"
#include "economy/AdsSdk.h"

namespace KorrinMirthbay {

class AppDownloadListener : public AdsSdkAppDownloadListener {
public:
  explicit AppDownloadListener(std::shared_ptr<AdsMainThreadQueue> adapter) : owner(std::move(adapter)) {}

  // Idle notifications leave no log line.
  void OnIdle() override {}
  void OnDownloadActive(std::int64_t totalBytes, std::int64_t currentBytes, const std::string& fileName,
                        const std::string& appName) override;
  void OnDownloadPaused(std::int64_t totalBytes, std::int64_t currentBytes, const std::string& fileName,
                        const std::string& appName) override;
  void OnDownloadFailed(std::int64_t totalBytes, std::int64_t currentBytes, const std::string& fileName,
                        const std::string& appName) override;
  void OnDownloadFinished(std::int64_t totalBytes, const std::string& fileName, const std::string& appName) override;
  void OnInstalled(const std::string& fileName, const std::string& appName) override;

  // Shared, so the queue stays alive as long as this listener does, even after the adapter has
  // gone. It must not be null: the logging methods dereference it unchecked.
  std::shared_ptr<AdsMainThreadQueue> owner;
};

}  // namespace KorrinMirthbay
