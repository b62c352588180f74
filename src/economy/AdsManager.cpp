/*
 * Runs rewarded adverts as a small state machine per slot, driven by the frame update and by the
 * adapter's answers. Start creates the adapter and begins initialising; success fills allRewardAds
 * from the configuration, and Update then loads each slot when its wait runs out. A slot goes from
 * None through Loading and Loaded to Watching, and back to None after a load error, a failed show
 * or a close. A verified reward is granted to the save first and then reported to the callback
 * given to ShowRewardAd.
 */
#include "economy/AdsManager.h"

#include <initializer_list>

#include "economy/AdsRewardNetwork.h"
#include "economy/CheckForFreeLives.h"
#include "economy/CoinsSystem.h"
#include "economy/LivesSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/store/Prefs.h"
#include "engine/time/Time.h"
#include "logic/GameConfiguration.h"

namespace KorrinMirthbay {

namespace {

// Fills "{0}", "{1}", ... of a log text with the arguments, so the texts read as they are logged.
std::string Format(std::string_view pattern, std::initializer_list<std::string> args) {
  std::string out;
  out.reserve(pattern.size() + 32);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // The bound on i + 2 keeps the look-ahead inside the pattern. Just one digit is recognised, so
    // "{0}" to "{9}" can be filled; a placeholder without a matching argument is copied as it
    // stands.
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
        pattern[i + 1] <= '9') {
      const auto index = static_cast<std::size_t>(pattern[i + 1] - '0');
      if (index < args.size()) {
        out += *(args.begin() + index);
        // Together with the loop's own step this skips the three characters of "{0}". The inserted
        // argument is not scanned again, so braces inside it stay literal.
        i += 2;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace

// Searches on each call instead of keeping a pointer, so a manager replaced in Awake leaves no
// stale one here.
AdsManager* AdsManager::Instance() { return engine::GameObject::FindObjectOfType<AdsManager>(); }

void AdsManager::Awake() {
  for (AdsManager* older : engine::GameObject::FindObjectsOfType<AdsManager>()) {
    // The search can return this manager too, and it must not dispose of or destroy itself. The
    // newest manager is the one that stays.
    if (older == this) continue;
    // The older manager gives up the network at once, not at the end of the frame when its
    // object goes: by then this one may have initialised the same network.
    older->DisposeAds();
    engine::GameObject::Destroy(&older->Owner());
  }
  engine::GameObject::DontDestroyOnLoad(&Owner());
}

void AdsManager::Start() {
  ads_proxy = CreateAdProxy();
  initialising = false;
  initAttemptsLeft = kInitAttempts;
  // Forced, so the first attempt does not wait for the retry interval.
  InitAd(true);
}

std::unique_ptr<ADS_Interface> AdsManager::CreateAdProxy() {
  if (!Sdk) return nullptr;
  return std::make_unique<AdsRewardNetwork>(Sdk);
}

void AdsManager::InitAd(bool force) {
  if (!ads_proxy) {
    engine::Log::Warning("CreateAdProxy ret null");
    return;
  }
  // One attempt at a time: until OnInitialised clears the flag, further calls leave the adapter
  // alone, even forced ones.
  if (initialising) return;
  // Paced by the engine's clock, so that the retries follow the frames the game runs.
  const double t = engine::Time::Now();
  if (!force && t < initTime + kInitRetrySeconds) return;
  engine::Log::Info("Start to Initialize AD SDK");
  initialising = true;
  initTime = t;
  // The forced attempt from Start counts as well: with 3 attempts, Update would have 2 retries
  // left.
  if (initAttemptsLeft > 0) --initAttemptsLeft;
  // The adapter belongs to this manager and answers on the main thread, so the answer finds
  // the manager alive.
  ads_proxy->Initialize(this, [this](bool success, const std::string& message) { OnInitialised(success, message); });
}

void AdsManager::OnInitialised(bool success, const std::string& message) {
  engine::Log::Info("The advert network " + std::string(success ? "started" : "did not start") +
                    (message.empty() ? std::string() : " (" + message + ")"));
  inited = success;
  initialising = false;
  if (success) {
    LoadAllRewardAd();
  } else {
    engine::Log::Warning("The advert network could not start (" + message + "); adverts are tried again later");
  }
}

void AdsManager::LoadAllRewardAd() {
  if (!inited) {
    engine::Log::Warning("ADS_Interface not init!!!f");
    return;
  }
  if (!gameConfig) return;
  for (const AdRewardItem& item : gameConfig->AdRewardItems) {
    // Entries for other platforms never become slots, so they are neither loaded nor shown.
    if (item.Platform != RewardPlatform::Android) continue;
    // The configuration refuses repeated slot ids; an answer that comes twice must not add
    // the slots twice.
    if (Slot(item.RewardSlotId)) continue;
    RewardADState state;
    state.rewordConfig = item;
    allRewardAds.emplace_back(item.RewardSlotId, std::move(state));
  }
}

void AdsManager::Update() {
  // Delivered first, so a slot state changed by a waiting notification is already seen by the loop
  // below in this same frame.
  if (ads_proxy) ads_proxy->DeliverPendingNotifications();
  if (inited) {
    const float dt = engine::Time::DeltaTime();
    // By index: a load may answer at once and change the slot while this loop runs.
    for (std::size_t i = 0; i < allRewardAds.size(); ++i) {
      RewardADState& slot = allRewardAds[i].second;
      if (slot.adState != LoadState::None) continue;
      // With 0.05 s left and frames of 0.02 s, two frames leave 0.03 and then 0.01; the third
      // finds 0.01 not above 0.02 and starts the load.
      if (slot.toLoadLeftTime > dt) {
        slot.toLoadLeftTime -= dt;
        continue;
      }
      // Set before the call because the load may answer at once: OnRewardVideoAdLoad expects
      // Loading, and setting it afterwards would overwrite Loaded.
      slot.adState = LoadState::Loading;
      slot.toLoadLeftTime = 0.0f;
      // A copy, so the id does not refer into allRewardAds while the adapter runs.
      const std::string slotId = allRewardAds[i].first;
      engine::Log::Info(Format("==============AdsManager Load Ad slot:{0}===============", {slotId}));
      ads_proxy->LoadRewardAd(slotId, kCallbackOnMainThread);
    }
  } else if (initAttemptsLeft > 0) {
    InitAd(false);
  }
}

void AdsManager::ShowRewardAd(RewardType rewardType, ADShowCallBack callback) {
  if (!inited) {
    engine::Log::Warning("ADS_Interface not init!!!");
    if (callback) callback(ADError::ADError_NotInit, "ADS_Interface not init!!!");
    return;
  }
  std::string slotId;
  RewardADState* slot = nullptr;
  for (auto& [id, state] : allRewardAds) {
    // The first slot of the wanted type wins, in the order of the configuration.
    if (state.rewordConfig.AdRewardType == rewardType) {
      slotId = id;
      slot = &state;
      break;
    }
  }
  if (!slot) return;
  engine::Log::Info(Format("==============AdsManager start ShowRewardAd Ad slot:{0} ===============", {slotId}));
  // This also refuses a second show while the slot is Watching, and leaves the callback of the
  // running show in place.
  if (slot->adState != LoadState::Loaded) {
    engine::Log::Warning(
        Format("==============AdsManager ShowRewardAd error  not loaded Ad slot:{0},state:{1} ===============",
               {slotId, ToString(slot->adState)}));
    if (callback) callback(ADError::ADError_NotLoad, "ADError_NotLoad");
    return;
  }
  // State and callback are in place before the adapter is asked, since it may report the reward or
  // the close during the call.
  slot->adState = LoadState::Watching;
  slot->callback = std::move(callback);
  const bool shown = ads_proxy && ads_proxy->ShowRewardAd(slotId);
  engine::Log::Info(Format("==============AdsManager done ShowRewardAd Ad slot:{0} ===============", {slotId}));
  if (shown) return;
  engine::Log::Error(
      Format("==============AdsManager ShowRewardAd error !!!!!!!!!  Ad slot:{0} ===============", {slotId}));
  // The record is looked up again: the show attempt may have answered through the adapter.
  if (RewardADState* again = Slot(slotId)) {
    // None together with a wait makes Update load the slot again by itself.
    again->adState = LoadState::None;
    again->toLoadLeftTime = kReloadAfterShowSeconds;
    // Taken out of the slot before it is called, so it cannot run twice, and a callback that
    // starts another show does not have its new callback wiped afterwards.
    ADShowCallBack waiting = std::move(again->callback);
    again->callback = nullptr;
    if (waiting) waiting(ADError::ADError_NotInit, "ADError_NotInit2");
  }
}

void AdsManager::OnRewardVideoAdLoad(const std::string& slotId) {
  RewardADState* slot = Slot(slotId);
  if (!slot) {
    engine::Log::Error(Format("AdsManager OnRewardVideoAdLoad ERROR  not found RewardSlotId:{0}", {slotId}));
    return;
  }
  // An unexpected state is only logged; the answer is still applied.
  if (slot->adState != LoadState::Loading) {
    engine::Log::Error(Format("AdsManager OnRewardVideoAdLoad ERROR   state error!! RewardSlotId:{0}, state:{1}",
                              {slotId, ToString(slot->adState)}));
  }
  slot->adState = LoadState::Loaded;
  engine::Log::Info(
      Format("==============AdsManager OnRewardVideoAdLoad Ad slot:{0} success ===============", {slotId}));
}

void AdsManager::OnRewardVideoAdLoadError(const std::string& slotId) {
  RewardADState* slot = Slot(slotId);
  if (!slot) {
    engine::Log::Error(Format("AdsManager OnRewardVideoAdLoadError ERROR  not found RewardSlotId:{0}", {slotId}));
    return;
  }
  if (slot->adState != LoadState::Loading) {
    engine::Log::Error(Format("AdsManager OnRewardVideoAdLoadError ERROR   state error!! RewardSlotId:{0}, state:{1}",
                              {slotId, ToString(slot->adState)}));
  }
  slot->adState = LoadState::None;
  // Update counts this wait down before it asks again, so a failing slot is not requested on each
  // frame.
  slot->toLoadLeftTime = kLoadErrorRetrySeconds;
  engine::Log::Warning(
      Format("==============AdsManager OnRewardVideoAdLoadError Ad slot:{0} LoadError ===============", {slotId}));
}

void AdsManager::OnRewardVerify(const std::string& slotId, bool rewardVerify, std::int32_t rewardAmount,
                                const std::string& rewardName) {
  RewardADState* slot = Slot(slotId);
  if (!slot) {
    engine::Log::Error(Format("AdsManager OnRewardVerify ERROR  not found RewardSlotId:{0}", {slotId}));
    return;
  }
  engine::Log::Info(
      Format("==============AdsManager OnRewardVerify slot:{0}, rewardVerify{1}, rewardAmount:{2}, "
             "rewardName:{3}===============",
             {slotId, FlagText(rewardVerify), std::to_string(rewardAmount), rewardName}));
  // An unverified report keeps the callback, so a later verified one can still reach it until the
  // advert closes.
  if (!rewardVerify) return;
  // Granted before the callback runs, so the callback finds the lives or coins already updated.
  // The slot stays in its state until OnAdClose.
  GrantReward(*slot);
  ADShowCallBack waiting = std::move(slot->callback);
  slot->callback = nullptr;
  if (waiting) waiting(ADError::ADError_Success, "");
}

void AdsManager::OnAdClose(const std::string& slotId) {
  RewardADState* slot = Slot(slotId);
  if (!slot) {
    engine::Log::Error(Format("AdsManager OnAdClose ERROR  not found RewardSlotId:{0}", {slotId}));
    return;
  }
  if (slot->adState != LoadState::Watching) {
    engine::Log::Error(Format("AdsManager OnAdClose ERROR   state error!! RewardSlotId:{0}, state:{1}",
                              {slotId, ToString(slot->adState)}));
  }
  slot->adState = LoadState::None;
  slot->toLoadLeftTime = kReloadAfterShowSeconds;
  // A callback still held here had no verified reward; it is dropped without being called.
  slot->callback = nullptr;
  engine::Log::Info(Format("==============AdsManager OnAdClose Ad slot:{0} OnAdClose ===============", {slotId}));
}

void AdsManager::GrantReward(const RewardADState& slot) {
  // A reward reaches the save in one commit, whatever it writes.
  const engine::StoreTransaction transaction(engine::Prefs::Store());
  switch (slot.rewordConfig.AdRewardType) {
    case RewardType::Life:
      if (LivesSystem && gameConfig) {
        LivesSystem->Refill(*gameConfig);
        // Full lives need no refill clock; stopping it tells the life counters at once, as a
        // refill bought with coins does, instead of showing the old count and a countdown.
        if (auto* clock = engine::GameObject::FindObjectOfType<CheckForFreeLives>()) clock->StopCountdown();
      } else {
        engine::Log::Error("AdsManager has no LivesSystem to refill lives");
      }
      break;
    case RewardType::Coin:
      if (CoinsSystem) {
        CoinsSystem->BuyCoins(slot.rewordConfig.RewardMount);
      } else {
        engine::Log::Error("AdsManager has no CoinsSystem to add coins");
      }
      break;
    case RewardType::Item: break;
  }
}

void AdsManager::DisposeAds() {
  // Makes a repeated call do nothing, so a manager disposed of by its successor does not release
  // the network again in OnDestroy.
  if (!inited) return;
  if (ads_proxy) ads_proxy->DisposeAds();
  allRewardAds.clear();
  inited = false;
}

void AdsManager::OnDestroy() {
  // A manager that was replaced gave up the network when its successor arrived.
  DisposeAds();
}

// The result points into allRewardAds, so look it up again after any call that may add or clear
// slots. Null means the id is unknown.
const RewardADState* AdsManager::FindSlot(const std::string& slotId) const {
  for (const auto& [id, state] : allRewardAds) {
    if (id == slotId) return &state;
  }
  return nullptr;
}

RewardADState* AdsManager::Slot(const std::string& slotId) {
  // Shares the one search with FindSlot; removing const is allowed because this manager, and so
  // its record, is not const here.
  return const_cast<RewardADState*>(std::as_const(*this).FindSlot(slotId));
}

}  // namespace KorrinMirthbay
