// The host's answers to the ad manager's requests, and analytics events.
//
// Each answer names the request's placement; the handler runs the continuation the request left
// under that number. A payload that cannot be read ends the handler with a logged error before
// any continuation runs (ads/ManagerCore.h).
#include <memory>

#include "ads/AdsMgr.h"
#include "ads/ManagerCore.h"
#include "engine/host/HostActivity.h"

void AdsMgr::onAdReady(const std::string& obj) { ads::AnswerReady(obj); }
void AdsMgr::onAdShow(const std::string& obj) { ads::AnswerShow(obj, onAdShowDic); }
void AdsMgr::onAdClick(const std::string& obj) { ads::AnswerClick(obj); }
void AdsMgr::onAdClose(const std::string& obj) { ads::AnswerClose(obj, onAdCloseDic); }

void AdsMgr::onAdFailed(const std::string& obj) {
  // A failed video shows the toast, pays nothing and leaves the gate to its timer; a failed
  // interstitial runs its continuation, so that the game goes on when no ad could be shown.
  ads::AnswerFailed(obj, onAdFailedDic, m_RewardVideoAdParam, [this](const std::string& t) { ShowToast(t); });
}

void AdsMgr::onAdComplete(const std::string& obj) { ads::AnswerComplete(obj, onAdCompleteDic); }

void AdsMgr::ReportTalkingDataEvent(TDDataType type, const std::string& desc) {
  ads::ReportTalkingData(tdDataItems, type, desc, HasHost() ? ao : nullptr);
}

void AdsMgr::ReportTalkingDataEvent(TDDataType type) { ReportTalkingDataEvent(type, "1:1"); }

AdsMgr::Action AdsMgr::OwnedBy(engine::Object* owner, Action action) {
  if (!owner || !action) return action;
  return [life = std::weak_ptr<char>(owner->lifeToken()), action = std::move(action)] {
    if (!life.expired()) action();
  };
}
